// Words typed in the wrong keyboard layout, typed key by key through the
// typing engine with the real-size Russian word forms and Debian's English
// word list: what is turned, what never is, the hot key and undo.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_list.h"
#include "fix_word_lists.h"
#include "shared_data.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "typing/keyboard_layout.h"
#include "typing/layout_fix.h"
#include "typing/sign_rules.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "word_list_check.h"
#include "session_words.h"

using namespace tarvil;

namespace {

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& bytes) { return cp1251::ToUtf8(bytes); }

// Typing with dictionary mode off: the Russian words come from the checker.
struct Typist {
  DictionarySession session;
  TypingEngine engine{session};
  TextAreaModel area{engine};
  test::WordListCheck forms{*test::Forms()};
  RussianWords russian{session, &forms};
  LayoutFix fix{russian, *test::English()};

  Typist() {
    fix.setEnabled(true);
    engine.setLayoutFix(&fix);
  }
  // Dictionary mode on with a few words and the usual sign groups; the other
  // Russian words come from the checker as before.
  void dictionaryModeOn() {
    test::UseWords(session, "мир\nпривет\nбыл\nдома\n");
    test::UseDefaultSignGroups(session);
  }
  // Characters as they stand, "|" Enter, "{Y}" undo, "{P}" the hot key.
  void run(const std::string& script) {
    const std::string bytes = W(script);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes.compare(i, 3, "{Y}") == 0) {
        area.undo();
        i += 2;
      } else if (bytes.compare(i, 3, "{P}") == 0) {
        hotKey();
        i += 2;
      } else {
        area.type(std::string(1, bytes[i] == '|' ? '\r' : bytes[i]));
      }
    }
  }
  // The window applies the hot key's line as one edit; pasting the line over
  // itself is not possible here, so the text is set and the caret put back.
  void hotKey() {
    const Caret caret = area.caret();
    const std::optional<LineEdit> edit = engine.turnWord(area, caret);
    if (!edit) return;
    std::string text;
    for (int i = 0; i < area.lineCount(); ++i)
      text += (i ? "\n" : "") + (i == edit->line ? edit->text : area.line(i));
    area.setText(text);
    area.moveCaret(caret);
  }
  std::string text() const { return U(area.text()); }
};

struct Case {
  const char* typed;
  const char* text;
};

void RunTable(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    Typist typist;
    typist.run(c->typed);
    EXPECT_EQ(typist.text(), c->text) << "typed: " << c->typed;
  }
}

}  // namespace

TEST(KeyboardLayout, KeysOfBothLayouts) {
  EXPECT_EQ(U(layout::ToRussianKeys("ghbdtn Ghbdtn GHBDTN")), "привет Привет ПРИВЕТ");
  EXPECT_EQ(U(layout::ToRussianKeys(";',.[]`")), "жэбюхъё");
  EXPECT_EQ(U(layout::ToRussianKeys(":\"<>{}~")), "ЖЭБЮХЪЁ");
  EXPECT_EQ(U(layout::ToRussianKeys("/?!@#$%^&*()-_=+|")), ".,!\"№;%:?*()-_=+/");
  EXPECT_EQ(U(layout::ToRussianKeys("1234567890 ")), "1234567890 ");
  // Every key back where it came from.
  const std::string keys = "qwertyuiop[]asdfghjkl;'zxcvbnm,./`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?~@#$^&|";
  EXPECT_EQ(layout::ToLatinKeys(layout::ToRussianKeys(keys)), keys);
  EXPECT_EQ(U(layout::SwitchLayout(W("руддщ, цщкдв"))), "hello? world");
  EXPECT_EQ(U(layout::SwitchLayout("j,sxyj")), "обычно");
}

TEST(LayoutFix, WordsTypedInTheLatinLayout) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"ghbdtn ", "привет "},
      {"Ghbdtn ", "Привет "},
      {"GHBDTN ", "ПРИВЕТ "},
      {"ghbdtn|", "привет\n"},
      {"ghbdtn\t", "привет\t"},
      // Keys of Russian letters that are punctuation in Latin: «б», «ю», «ж», «э», «ё».
      {"j,sxyj ", "обычно "},
      {"pyf.n ", "знают "},
      {"'nj ", "это "},
      {"to` ", "ещё "},  // "to" is English, "to`" is not,
      {"gj;fkeqcnf ", "пожалуйста "},
      // The comma key is «б»: the word goes on until a blank shows where it ends...
      {"ghbdtn, vbh ", "привет, мир "},
      {"ltkf; ", "дела; "},
      // ...and the keys of Russian punctuation end it at once, turned with it.
      {"ghbdtn/", "привет."},
      {"ghbdtn?", "привет,"},
      {"ghbdtn&", "привет?"},
      {"ghbdtn!", "привет!"},
      {"ghbdtn^ ", "привет: "},
      {"@ghbdtn@ ", "\"привет\" "},
      {"(ghbdtn) ", "(привет) "},
      // The short words every sentence has.
      {"z d ljvt b yt ", "я в доме и не "},
      // Mixed with Russian typed right.
      {"мир ghbdtn ", "мир привет "},
      // Hyphenated words: the forms list holds their parts.
      {"rfr-nj ", "как-то "},
      // Punctuation typed on after a word its first key already ended.
      {"cnhfiyj///", "страшно..."},
      {"xtuj!@ ", "чего!\" "},
      // Initials and a name.
      {"K/Y/Njkcnjq ", "Л.Н.Толстой "},
      {"Y/ ", "Н. "},
      // Beside a word typed in the wrong layout, words that alone would stay:
      // a capital at the sentence's start, an English word, a name.
      {"D ljvt ", "В доме "},
      {"ghbdtn vs ", "привет мы "},
      {"ghbdtn Rfottd ", "привет Кащеев "},
  };
  RunTable(std::begin(cases), std::end(cases));
}

TEST(LayoutFix, WordsTypedInTheRussianLayout) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"руддщ ", "hello "},
      {"Руддщ ", "Hello "},
      {"цщкдв|", "world\n"},
      {"Вуишфт ", "Debian "},
      {"вщтэе ", "don't "},
      {"ыщьу ", "some "},
      {"руддщ цщкдв ", "hello world "},
  };
  RunTable(std::begin(cases), std::end(cases));
}

TEST(LayoutFix, RealWordsAreNeverTouched) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      // English, names and commands, whatever their keys make in Russian.
      {"hello world ", "hello world "},
      {"Debian dpkg apt-get sudo ls vim ", "Debian dpkg apt-get sudo ls vim "},
      {"cd rd ", "cd rd "},  // «св», «кв»: abbreviations in the word forms
      {"a I ", "a I "},
      // Addresses, paths, options, numbers, code.
      {"http://ghbdtn.ru ", "http://ghbdtn.ru "},
      {"www.ghbdtn.ru ", "www.ghbdtn.ru "},
      {"ghbdtn@mail.ru ", "ghbdtn@mail.ru "},
      {"/ghbdtn/vbh ", "/ghbdtn/vbh "},
      {"--ghbdtn ", "--ghbdtn "},
      {"ghbdtn2 ", "ghbdtn2 "},
      {"ghbdtn_vbh ", "ghbdtn_vbh "},
      {"`ghbdtn` ", "`ghbdtn` "},
      {"`apt install ghbdtn` ", "`apt install ghbdtn` "},
      {"I/O C D ", "I/O C D "},
      {"ghbdtn GTK wget ", "привет GTK wget "},  // right behind a fix too
      // Both alphabets in one word: not clear what was meant.
      {"ghbвет ", "ghbвет "},
      // Case no one types.
      {"gHbDtN ", "gHbDtN "},
      // Russian words, and Cyrillic letters that make no English word.
      {"привет мир ", "привет мир "},
      {"ф ш ", "ф ш "},
  };
  RunTable(std::begin(cases), std::end(cases));
}

TEST(LayoutFix, UndoGivesBackWhatWasTypedAndKeepsIt) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"ghbdtn {Y}", "ghbdtn "},                // one step back: as typed
      {"ghbdtn {Y}ghbdtn ", "ghbdtn ghbdtn "},  // and the same word is left alone after
      {"ghbdtn {Y}vbh ", "ghbdtn мир "},        // other words are still turned
      {"руддщ {Y}руддщ ", "руддщ руддщ "},
      {"ghbdtn {Y}{Y}", "ghbdtn"},  // the next step takes the space
  };
  RunTable(std::begin(cases), std::end(cases));
}

// The text around the last turn goes away (deleted, undone, cut): typing on
// goes on as usual.
TEST(LayoutFix, TextGoneFromUnderTheLastTurn) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"ghbdtn vbh \b\b\b\b\b\b\b\b\b\b\ba ", "a "},
      {"ghbdtn vbh {Y}{Y}{Y}{Y}{Y}{Y}{Y}{Y}{Y}{Y}{Y}{Y}{Y}ab ", "ab "},
      {"ghbdtn vbh \b\b\b\b\b\b\b\b\b\b\b{P}", ""},
  };
  RunTable(std::begin(cases), std::end(cases));
}

// With the switch off, as the hot key works either way.
TEST(LayoutFix, HotKeyTurnsEitherWay) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"ghbdtn{P}", "привет"},
      {"ghbdtn {P}", "привет "},  // the last word, past the blank
      {"руддщ{P}", "hello"},
      {"ыщьу{P}", "some"},
      {"hello{P}", "руддщ"},         // a real word too: the user asked
      {"ghbdtn,{P}", "привет,"},     // the word the dictionaries know
      {"ghbdtn {P}{P}", "ghbdtn "},  // pressed again: back as it was
      {"привет{P}{P}", "привет"},
      {"vbh ghbdtn{P}", "vbh привет"},
      {"", ""},
      {"  ", "  "},
  };
  for (const Case& c : cases) {
    Typist typist;
    typist.fix.setEnabled(false);
    typist.run(c.typed);
    EXPECT_EQ(typist.text(), c.text) << "typed: " << c.typed;
  }
}

TEST(LayoutFix, HotKeyRightAfterAFixTurnsItBack) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"ghbdtn {P}", "ghbdtn "},
      {"ghbdtn {P}ghbdtn ", "ghbdtn ghbdtn "},  // and the word is kept as typed after
      {"ghbdtn {P}{P}", "привет "},
      {"ghbdtn vbh {P}", "привет vbh "},  // the last fix only
  };
  RunTable(std::begin(cases), std::end(cases));
}

TEST(LayoutFix, OffTypesAsTyped) {
  NEED_WORD_LISTS();
  Typist typist;
  typist.fix.setEnabled(false);
  typist.run("ghbdtn руддщ ");
  EXPECT_EQ(typist.text(), "ghbdtn руддщ ");
  typist.run("{P}");  // the hot key works with the switch off
  EXPECT_EQ(typist.text(), "ghbdtn hello ");
}

TEST(LayoutFix, WithoutWordListsNothingIsTurned) {
  DictionarySession session;
  TypingEngine engine{session};
  TextAreaModel area{engine};
  RussianWords russian{session};  // no dictionary, no spelling checker
  EnglishWords english;
  LayoutFix fix{russian, english};
  fix.setEnabled(true);
  engine.setLayoutFix(&fix);
  area.type(W("ghbdtn руддщ "));
  EXPECT_EQ(U(area.text()), "ghbdtn руддщ ");
}

TEST(LayoutFix, WithoutTheEnglishListOnlyLatinWordsAreTurned) {
  if (!test::Forms()) TARVIL_NOT_TESTED("no word forms at " + test::FormsListExpected());
  DictionarySession session;
  TypingEngine engine{session};
  TextAreaModel area{engine};
  test::WordListCheck forms{*test::Forms()};
  RussianWords russian{session, &forms};
  EnglishWords english;
  LayoutFix fix{russian, english};
  fix.setEnabled(true);
  engine.setLayoutFix(&fix);
  area.type(W("ghbdtn руддщ "));
  EXPECT_EQ(U(area.text()), "привет руддщ ");
}

// Dictionary mode on: the active dictionary decides, and the rules see the
// word as turned (the capital of the text's first letter, a sign's space).
TEST(LayoutFix, DictionaryModeOn) {
  NEED_WORD_LISTS();
  DictionarySession session;
  test::UseWords(session, "мир\nпривет\nкак\nдела\n");
  test::UseDefaultSignGroups(session);
  TypingEngine engine{session};
  TextAreaModel area{engine};
  RussianWords russian{session};
  LayoutFix fix{russian, *test::English()};
  fix.setEnabled(true);
  engine.setLayoutFix(&fix);
  area.type(W("ghbdtn vbh/ rfr ltkf&"));
  EXPECT_EQ(U(area.text()), "Привет мир. Как дела? ");
  area.undo();  // the fix of «ltkf&» with the rule's space behind the sign
  EXPECT_EQ(U(area.text()), "Привет мир. Как ltkf&");
}

// Dictionary mode on: keys of Russian letters that are signs on the Latin
// layout («б» on ',', «ю» on '.', «ж» on ';', «э» on '\'') belong to the word
// while it may be a word typed in the wrong layout; the sign rules see the
// word as it ends up, and typed right, signs are signs at once.
TEST(LayoutFix, KeysOfRussianLettersInDictionaryMode) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"z ,sk ljvf/", "Я был дома. "},
      {"vbh ,sk ljvf/", "Мир был дома. "},
      {",sk ", "Был "},
      {"vbh ,skj ", "Мир было "},
      {"vbh ghbdtn, vbh ", "Мир привет, мир "},
      {"vbh j,sxyj ", "Мир обычно "},
      {"vbh pyf.n ", "Мир знают "},
      {"vbh 'nj ", "Мир это "},
      {"vbh gj;fkeqcnf ", "Мир пожалуйста "},
      {"vbh ltkf; ", "Мир дела; "},
      {"vbh ghbdtn|", "Мир привет\n"},
      {"vbh ,sk|", "Мир был\n"},
      {"vbh ,sk? ", "Мир был, "},
      {"Привет. ,sk ", "Привет. Был "},
      // Typed right: the signs' rules at once, as ever.
      {"Привет,мир.", "Привет, мир. "},
      {"Привет, мир.", "Привет, мир. "},
      {"Привет ,мир", "Привет, мир"},
  };
  for (const Case& c : cases) {
    Typist typist;
    typist.dictionaryModeOn();
    typist.run(c.typed);
    EXPECT_EQ(typist.text(), c.text) << "typed: " << c.typed;
    EXPECT_EQ(typist.area.caret().column, static_cast<int>(typist.area.line(typist.area.caret().line).size()))
        << "typed: " << c.typed;
  }
}

// With Russian typography: the straight quotes around a word typed in the
// wrong layout become «ёлочки» once the word is turned.
TEST(LayoutFix, KeysOfRussianLettersWithTypography) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"vbh \"ghbdtn\" ", "Мир «привет» "},
      {"vbh \"ghbdtn vbh\" ", "Мир «привет мир» "},
      {"vbh ,sk... ", "Мир был… "},
      {"\"Привет\" ", "«Привет» "},
  };
  for (const Case& c : cases) {
    Typist typist;
    typist.dictionaryModeOn();
    typist.engine.setTypography(true);
    typist.run(c.typed);
    EXPECT_EQ(typist.text(), c.text) << "typed: " << c.typed;
  }
}

// Words that were never typed in the wrong layout: with the fix on, the text
// comes out as with the fix off.
TEST(LayoutFix, KeysOfRussianLettersLeaveOtherWordsAsTheRulesMakeThem) {
  NEED_WORD_LISTS();
  const char* const typed[] = {
      "Привет, мир.",
      "Привет ,мир. Как дела?",
      "hello, world. ",
      "hello,world ",
      "e.g. ",
      "www.example.com ",
      "ghbdtn@mail.ru ",
      "`a,b` ",
      "1,5 ",
      "qwz,xq ",
      "Вот: \"да\" ",
      "ghbdtn,мир ",
      "[1] ",
      "abc, ",
      "abc,|",
      "a;b ",
  };
  for (const char* t : typed) {
    Typist on, off;
    on.dictionaryModeOn();
    off.dictionaryModeOn();
    off.fix.setEnabled(false);
    on.run(t);
    off.run(t);
    EXPECT_EQ(on.text(), off.text()) << "typed: " << t;
    EXPECT_EQ(on.area.caret(), off.area.caret()) << "typed: " << t;
  }
}

// One Ctrl+Z after a word the fix turned gives back what was typed, the sign
// and the space too, the caret behind it.
TEST(LayoutFix, OneUndoGivesBackTheTypedWordAndItsSign) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"vbh ltkf&{Y}", "Мир ltkf&"},   {"vbh ghbdtn/{Y}", "Мир ghbdtn/"},   {"vbh ghbdtn {Y}", "Мир ghbdtn "},
      {"vbh ,sk {Y}", "Мир ,sk "},     {"vbh ghbdtn, {Y}", "Мир ghbdtn, "}, {"vbh ,sk|{Y}", "Мир ,sk\n"},
      {"vbh ltkf&{Y}{Y}", "Мир ltkf"},
  };
  for (const Case& c : cases) {
    Typist typist;
    typist.dictionaryModeOn();
    typist.run(c.typed);
    EXPECT_EQ(typist.text(), c.text) << "typed: " << c.typed;
    const Caret caret = typist.area.caret();
    EXPECT_EQ(caret.column, static_cast<int>(typist.area.line(caret.line).size())) << "typed: " << c.typed;
  }
}

// The hot key gives the turned word the capital a typed letter gets behind a
// sentence's end, as the fix does when the word ends: also for text that was
// there before (opened, pasted), where no letter was typed behind the sign.
TEST(LayoutFix, HotKeyCapitalisesAsTheFixDoes) {
  NEED_WORD_LISTS();
  struct HotKeyCase {
    const char* there;  // the text before typing, the caret at its end
    const char* typed;
    const char* text;
  };
  const HotKeyCase cases[] = {
      {"Привет. ghbdtn", "{P}", "Привет. Привет"},
      {"Привет. ghbdtn ", "{P}", "Привет. Привет "},
      {"Привет!  руддщ", "{P}", "Привет!  Hello"},
      {"Привет, ghbdtn", "{P}", "Привет, привет"},
      {"Привет. ghbdtn", "{P}{P}", "Привет. ghbdtn"},  // pressed again: as it stood
      {"Привет.", " ghbdtn{P}", "Привет. Привет"},
      {"Привет.", " ghbdtn ", "Привет. Привет "},  // the fix when the word ends
  };
  for (const HotKeyCase& c : cases) {
    Typist typist;
    typist.dictionaryModeOn();
    typist.area.setText(W(c.there));
    typist.run(c.typed);
    EXPECT_EQ(typist.text(), c.text) << "there: " << c.there << " typed: " << c.typed;
  }
}
