// The typing rules driven without any widget: whole sentences typed key by key
// into a plain text area, keys pressed and released in the orders fast typists
// use, and the dictionary state shared by dictionary mode and the editor.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dictionaries/dictionary_mode_control.h"
#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_files.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "typing/completion.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "session_words.h"

using namespace tarvil;

namespace {

constexpr std::uint16_t kEnter = 13, kEsc = 27;

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& bytes) { return cp1251::ToUtf8(bytes); }

struct Typist {
  DictionarySession session;
  TypingEngine engine{session};
  DictionaryModeControl dictionaryMode{session};
  TextAreaModel area{engine};

  Typist() {
    test::UseWords(session, "мама\nпривет\nпример\nприрода\nстрока\nтема\nутро\nфраза\nцвет\nчас\n");
    test::UseDefaultSignGroups(session);
  }

  // Types a script: characters as they stand, "|" a line break, {D} the Down
  // arrow, {E} Enter in the list, {X} Esc in the list, {Z} Esc in the text, {A}
  // the add key, {U} the Up arrow, {0}..{9} a click before that character of
  // the caret's line, {a}..{h} Alt+1 ... Alt+8, {Y} undo of the last edit.
  void run(const std::string& script) {
    const std::string bytes = W(script);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '{' && i + 2 < bytes.size() && bytes[i + 2] == '}') {
        switch (bytes[i + 1]) {
          case 'D': area.down(); break;
          case 'E': area.listKey(kEnter); break;
          case 'X': area.listKey(kEsc); break;
          case 'A': area.addKey(dictionaryMode); break;
          case 'U': area.moveCaret({area.caret().column, area.caret().line - 1}); break;
          case 'Z': area.escape(); break;
          case 'Y': area.undo(); break;
          default:
            if (bytes[i + 1] >= '0' && bytes[i + 1] <= '9')
              area.moveCaret({bytes[i + 1] - '0', area.caret().line});
            else if (bytes[i + 1] >= 'a' && bytes[i + 1] <= 'h')
              area.quickPick(bytes[i + 1] - 'a');  // Alt+1 ... Alt+8
        }
        i += 2;
      } else {
        area.type(std::string(1, bytes[i] == '|' ? '\r' : bytes[i]));
      }
    }
  }
  std::string text() const { return U(area.text()); }
  std::vector<std::string> list() const {
    std::vector<std::string> out;
    if (engine.listVisible())
      for (const std::string& line : engine.listLines()) out.push_back(U(line));
    return out;
  }
};

}  // namespace

TEST(TypingEngine, SentencesTypedKeyByKey) {
  struct Case {
    const char* typed;
    const char* text;  // lines joined by '\n'
  } cases[] = {
      // The first letter, a full stop and the capital after it.
      {"мама мыла раму. там", "Мама мыла раму. Там"},
      {"раз. два", "Раз. Два"},    // a space typed after the rule's own is absorbed
      {"раз.  два", "Раз.  Два"},  // a second one is the user's
      {"лесу, и дом. там", "Лесу, и дом. Там"},
      {"парк .там", "Парк. Там"},
      {"да!|нет", "Да!\nНет"},   // no space is left at the line's end
      {"да |нет", "Да \nнет"},   // the user's own space stays
      {"да., нет", "Да., нет"},  // a sign after the stop takes the capital away
      // Each action, after a letter and after a space.
      {"да,нет", "Да, нет"},
      {"да ,нет", "Да, нет"},
      {"а + б", "А + б"},
      {"а - б", "А - б"},
      // A sign glued to what follows it, as typed, stays glued (a+b, -m, т.е.);
      // between Russian words a comma or «!» never is, and gets its space.
      {"а+б", "А+б"},
      {"а -б", "А -б"},
      {"т.е.", "Т.е. "},
      {"да!нет", "Да! Нет"},
      // A hyphen right behind a letter is part of the word.
      {"что-то из-за кто-нибудь Ростов-на-Дону", "Что-то из-за кто-нибудь Ростов-на-Дону"},
      {"а-б", "А-б"},
      {"так,- да", "Так, - да"},
      {"ну(да", "Ну(да"},
      {"ну )да", "Ну) да"},
      // First in a line.
      {"а|.", "А\n. "},
      {"а|-", "А\n- "},
      {"а|(", "А\n("},  // a bracket beginning a line needs no space in front
      {"(да", "(Да"},
      // Completion: Down, Enter; the typed case goes over; a bracket stays.
      {"ну при{D}{E}и", "Ну привет и"},
      {"ну при{D}{D}{E}", "Ну пример "},
      {"при{D}{E}", "Привет "},
      {"ну (при{D}{E}", "Ну (привет "},
      {"ну ПРИ{D}{E}", "Ну ПРИвет "},
      // Esc leaves the list and the letters typed after go into the text.
      {"ну при{D}{X}", "Ну при"},
      // The add key: the typed word and a space.
      {"ну жжж{A}да", "Ну жжж да"},
      // Alt+digit takes that line as Enter would; Esc in the text closes the list.
      {"ну при{b}и", "Ну пример и"},
      {"ну тем{h}", "Ну тем"},  // the list has five lines
      {"ну при{Z}{D}{E}", "Ну при"},
      {"ну при{Z}{a}", "Ну при"},
  };
  for (const Case& c : cases) {
    Typist t;
    t.run(c.typed);
    EXPECT_EQ(t.text(), c.text) << c.typed;
  }
}

// Everyday editing never damages what was typed.
TEST(TypingEngine, EverydayEditing) {
  struct Case {
    const char* typed;
    const char* text;
    int column;  // the caret afterwards, in its line
  } cases[] = {
      // A picked word replaces exactly the letters of the word being typed.
      {"мама «при{D}{E}", "Мама «привет ", 13},
      {"мама \"при{D}{E}", "Мама \"привет ", 13},
      {"мама *при{D}{E}", "Мама *привет ", 13},
      {"мама (при{D}{E}", "Мама (привет ", 13},
      {"мама|\tПри{D}{E}", "Мама\n\tПривет ", 8},
      // The list belongs to the word at the caret: a click elsewhere hides it,
      // and Down then moves the caret as always.
      {"мама мыла раму|при{U}{6}{D}{E}", "Мама мыла раму\nпри", 3},
      {"мама мыла раму|утро{U}{D}жжж", "Мама мыла раму\nутрожжж", 7},
      // The note is no line to take: Down, Enter and Alt+1 add nothing and type nothing.
      {"мама жжж{D}{E}", "Мама жжж", 8},
      {"мама жжж{a}", "Мама жжж", 8},
      // A sign typed inside a line acts around itself, not at the line's end.
      {"мама мыла раму{5}-", "Мама - мыла раму", 7},
      {"мама мыла раму{4}+", "Мама+ мыла раму", 6},  // «GTK+»: the blank in front is the writer's
      {"мама мыла раму{4}-", "Мама- мыла раму", 5},
      {"мама мыла раму{4},", "Мама, мыла раму", 6},
      {"мама мыла раму{4}.", "Мама. мыла раму", 6},
      {"мама мыла раму{4}(", "Мама ( мыла раму", 6},
      {"мама мыла раму{5}-{0}", "Мама - мыла раму", 0},
      // The same signs at the end of the line.
      {"мама -", "Мама - ", 7},
      {"мама-", "Мама-", 5},
      {"мама,", "Мама, ", 6},
      {"мама(", "Мама (", 6},
      // The add key inside a line puts its space at the caret.
      {"мама раму{4}ж{A}", "Мамаж  раму", 6},
      // It adds the word the caret is in as typed: after an undo, or with the
      // caret gone to another word, nothing.
      {"ну жжж{Y}{A}", "Ну жж", 5},
      {"ну жжж мама{4}{A}", "Ну жжж мама", 4},
  };
  for (const Case& c : cases) {
    Typist t;
    t.run(c.typed);
    EXPECT_EQ(t.text(), c.text) << c.typed;
    EXPECT_EQ(t.area.caret().column, c.column) << c.typed;
  }
  Typist note;
  note.run("мама жжж{D}{E}{a}");
  EXPECT_EQ(note.session.ClovarChangeCount(), 0);
  EXPECT_EQ(note.session.ClovarWords().indexOf(W("жжж")), WordList::npos);
}

// What the list offers and takes, and what typing does while it shows.
TEST(TypingEngine, ListOffersWhatTheTypedLettersBegin) {
  struct Case {
    const char* before;  // text already there, the caret at its start
    const char* typed;
    const char* text;
    std::vector<std::string> list;  // afterwards
  } cases[] = {
      // Letters and Backspace typed with the focus in the list reach the text.
      {"", "при{D}ро", "Приро", {"Природа", "Строка", "Тема", "Утро", "Фраза", "Цвет", "Час"}},
      {"", "ну тем{D}\b", "Ну те", {"тема", "утро", "фраза", "цвет", "час"}},
      {"", "ну при{D}{D} г", "Ну при г", {"Можно добавить!"}},
      // Typing at the start of a word: the list is for the letters in front of the caret.
      {"мир", "при", "примир", {"привет", "пример", "природа", "строка", "тема", "утро", "фраза", "цвет"}},
      {"мир", "при{D}{E}", "привет мир", {}},
      // A hyphen joins the word: the whole of it is looked up and replaced.
      {"", "кто-", "Кто-", {"Кто", "Кто-нибудь", "Кто-то", "Мама", "Привет", "Пример", "Природа", "Строка"}},
      {"", "ну кто-н{D}{E}", "Ну кто-нибудь ", {}},
      // No word keeps the hyphen («иззубрен» only shares the letters): the part
      // after it is completed, and a pick keeps the hyphen.
      {"", "ну из-з", "Ну из-з", {"из-зал"}},
      {"", "ну из-з{D}{E}", "Ну из-зал ", {}},
      {"", "ну из-{a}", "Ну из-", {}},
      // Spellings that differ in ё/е or case only are listed once, the ё one.
      {"", "ну ещ", "Ну ещ", {"ещё", "зал", "иззубрен", "кто", "кто-нибудь", "кто-то", "мама", "привет"}},
      {"", "ну Ещ{a}", "Ну Ещё ", {}},
      // The note is no line: it has no number to take it with.
      {"", "ну жжж{a}", "Ну жжж", {"Можно добавить!"}},
  };
  for (const Case& c : cases) {
    Typist t;
    WordList words;
    words.loadFromBytes(
        W("мама\nпривет\nпример\nприрода\nстрока\nтема\nутро\nфраза\nцвет\nчас\n"
          "кто\nкто-нибудь\nкто-то\nеще\nещё\nЕще\nЕщё\nзал\nиззубрен\n"));
    words.sort();
    t.session.SwitchOn({0, "t", "t.txt"}, std::move(words));
    t.area.setText(W(c.before));
    t.area.moveCaret({0, 0});
    t.run(c.typed);
    EXPECT_EQ(t.text(), c.text) << c.typed;
    EXPECT_EQ(t.list(), c.list) << c.typed;
    EXPECT_FALSE(t.area.listFocused()) << c.typed;
  }
}

// The first letter of the text gets its capital after anything that is not a
// word: quotes, a Tab, blank lines, a bracket.
TEST(TypingEngine, FirstLetterOfTheText) {
  struct Case {
    const char* typed;
    const char* text;
  } cases[] = {
      {"мама", "Мама"},       {"\"мама", "\"Мама"},        {"«мама", "«Мама"},   {"\tмама", "\tМама"},
      {"||мама", "\n\nМама"}, {" |\t(мама", " \n\t(Мама"}, {"1 мама", "1 мама"}, {"мама|мама", "Мама\nмама"},
  };
  for (const Case& c : cases) {
    Typist t;
    t.run(c.typed);
    EXPECT_EQ(t.text(), c.text) << c.typed;
  }
}

// Text pasted into the word: the list made for what was typed goes away, and
// Down then moves the caret.
TEST(TypingEngine, PasteIntoTheWordHidesTheList) {
  Typist t;
  t.run("ну при");
  ASSERT_FALSE(t.list().empty());
  t.area.paste(W("жжж"));
  EXPECT_TRUE(t.list().empty());
  t.run("{D}{E}");
  EXPECT_EQ(t.text(), "Ну прижжж");
  t.run("в");  // typing again looks up the word now at the caret
  EXPECT_EQ(t.list(), std::vector<std::string>{"Можно добавить!"});
}

TEST(TypingEngine, AltDigitWithoutAListIsTakenAndDoesNothing) {
  Typist t;
  t.run("кошка");
  t.run("{Z}");
  const TypingResult result = t.engine.QuickPick(0, t.area, t.area.caret());
  EXPECT_TRUE(result.consumed);
  EXPECT_TRUE(result.edits.empty());
  EXPECT_EQ(t.text(), "Кошка");
}

TEST(TypingEngine, ListIsForOneDictionaryAndOneSpelling) {
  Typist t;
  t.run("мама при");
  WordList other;
  other.loadFromBytes(W("ПРИВЕТ\nПривет\nпривет\nприз\n"));
  other.sort();
  t.session.ChooseLoaded({1, "o", "o.txt"}, std::move(other));
  t.run("{D}{E}");  // the list came from the other dictionary: nothing is inserted
  EXPECT_EQ(t.text(), "Мама при");
  t.run("в");
  EXPECT_EQ(t.list(), (std::vector<std::string>{"привет", "приз"}));  // case variants shown once
}

TEST(TypingEngine, ListFollowsTheTypedWord) {
  Typist t;
  t.run("ну при");
  EXPECT_EQ(t.list(), (std::vector<std::string>{"привет", "пример", "природа", "строка", "тема", "утро",
                                                "фраза", "цвет"}));
  // The caret back inside the word: the letters before it are another word.
  t.run("{5}");
  EXPECT_TRUE(t.list().empty());
  t.run("{6} ");
  EXPECT_TRUE(t.list().empty());
  t.run("жжж");
  EXPECT_EQ(t.list(), (std::vector<std::string>{"Можно добавить!"}));
  Typist added;
  added.run("ну жжж{A}жж");
  ASSERT_FALSE(added.list().empty());
  EXPECT_EQ(added.list()[0], "жжж");
  EXPECT_EQ(added.session.ClovarChangeCount(), 1);
}

TEST(TypingEngine, ModeOffTypesTextAsItIs) {
  Typist t;
  t.session.SwitchOff();
  t.run("мир ,при{D}");
  EXPECT_EQ(t.text(), "мир ,при");
  EXPECT_TRUE(t.list().empty());
}

// Keys as a fast typist presses them: the next key goes down before the
// previous one comes up. The text must be what the same keys give one at a time.
TEST(TypingEngine, KeyRolloverChangesNothing) {
  struct Step {
    char kind;  // 'p' press, 'r' release
    const char* key;
  };
  struct Case {
    const char* before;
    std::vector<Step> steps;
    const char* after;
    const char* text;
  } cases[] = {
      {"парк.", {{'p', "т"}, {'p', "а"}, {'r', ""}, {'r', ""}}, "м было", "Парк.там было"},
      {"ну", {{'p', "."}, {'p', " "}, {'r', ""}, {'r', ""}}, "да", "Ну. Да"},
      {"ну", {{'p', ","}, {'p', " "}, {'r', ""}, {'r', ""}}, "да", "Ну, да"},
      {"", {{'p', "п"}, {'p', "р"}, {'p', "и"}, {'r', ""}, {'r', ""}, {'r', ""}}, "", "При"},
      {"да ", {{'p', "-"}, {'p', "н"}, {'r', ""}, {'r', ""}}, "ет", "Да -нет"},
      {"да", {{'p', "-"}, {'p', "н"}, {'r', ""}, {'r', ""}}, "ет", "Да-нет"},
      {"ну ", {{'p', "("}, {'p', "п"}, {'r', ""}, {'r', ""}}, "ри", "Ну (при"},
  };
  for (const Case& c : cases) {
    Typist rolled, plain;
    rolled.run(c.before);
    plain.run(c.before);
    for (const Step& s : c.steps) {
      if (s.kind == 'p') {
        rolled.area.press(static_cast<unsigned char>(W(s.key)[0]));
        plain.run(s.key);
      } else {
        rolled.area.release();
      }
    }
    rolled.run(c.after);
    plain.run(c.after);
    EXPECT_EQ(rolled.text(), c.text) << c.before << " ... " << c.after;
    EXPECT_EQ(rolled.text(), plain.text()) << c.before << " ... " << c.after;
  }
}

TEST(TypingEngine, ThreeKeysHeldShowTheListForTheWholeWord) {
  Typist t;
  t.run("ну ");
  for (const char* k : {"п", "р", "и"}) t.area.press(static_cast<unsigned char>(W(k)[0]));
  for (int i = 0; i < 3; ++i) t.area.release();
  ASSERT_FALSE(t.list().empty());
  EXPECT_EQ(t.list()[0], "привет");
}

// One list per word file: the add key and the editor change the same list, a
// write holds both, and the search offers both at once.
TEST(DictionarySession, AddKeyAndEditorShareOneList) {
  test::TempProgramDir dir;
  dir.mkdir("словари");
  dir.put("словари/a.txt", W("мама\r\n"));
  const std::string file = W("словари\\a.txt");
  DictionarySession session;
  LoadedWords loaded = LoadSortedWordFile(dir.folder(), file);
  ASSERT_FALSE(loaded.error);
  session.SwitchOn({0, "a", file}, std::move(loaded.words));
  ASSERT_TRUE(session.AddWord(W("кот")));
  // The editor opens the same file: it gets the list in memory, not a second copy.
  WordList& editorWords =
      session.adopt(file, LoadSortedWordFile(dir.folder(), file).words, DictionarySession::kEditor);
  EXPECT_EQ(&editorWords, &session.ClovarWords());
  ASSERT_TRUE(session.EditorPut(file, W("пёс"), ""));
  EXPECT_NE(FindCandidates(session.ClovarWords(), W("пе")), kNoMatch);
  EXPECT_NE(FindCandidates(session.ClovarWords(), W("ко")), kNoMatch);
  EXPECT_EQ(session.unwritten(file), 2);

  session.WriteWords(dir.folder(), file);  // the editor's save
  EXPECT_EQ(dir.get("словари/a.txt"), W("кот\r\nмама\r\nпёс\r\n"));
  EXPECT_EQ(session.unwritten(file), 0);
  EXPECT_EQ(session.ClovarChangeCount(), 0);

  // Words the editor takes back leave the mode's words alone.
  session.AddWord(W("ёж"));
  session.EditorPut(file, W("лис"), W("мама"));
  session.EditorDiscard(file);
  session.WriteActiveIfChanged(dir.folder());
  EXPECT_EQ(dir.get("словари/a.txt"), W("ёж\r\nкот\r\nмама\r\nпёс\r\n"));

  // The list stays while one of the two holds it.
  session.release(file, DictionarySession::kEditor);
  EXPECT_TRUE(session.isLoaded(file));
  session.SwitchOff();
  EXPECT_FALSE(session.isLoaded(file));
}

// --- Smart suggestions --------------------------------------------------------

namespace {

struct SmartTypist : Typist {
  explicit SmartTypist(const std::string& baseUtf8 = "") {
    WordList words;
    words.loadFromBytes(W("мама\nмаска\nмастер\nмашина\nдень\nдобрый\nвечер\nпарк\nтам\n"));
    words.sort();
    session.SwitchOn({0, "s", "s.txt"}, std::move(words));
    session.setSmartSuggestions(true);
    session.suggestions().loadBase(W(baseUtf8));
  }
};

}  // namespace

TEST(SmartSuggestions, ListRankedByCountsThenInListOrder) {
  SmartTypist t("машина\t10\nмастер\t5\nмасло\t50\n");
  t.run("ну ма");
  // масло has the most counts but no dictionary holds it and the user never typed it.
  EXPECT_EQ(t.list(), (std::vector<std::string>{"машина", "мастер", "мама", "маска"}));
  t.run("с");
  EXPECT_EQ(t.list(), (std::vector<std::string>{"мастер", "маска"}));
}

TEST(SmartSuggestions, TypedAndPickedWordsRiseAndUnknownWordsAreLearned) {
  SmartTypist t("машина\t2\n");
  t.run("ну маска маска зюзя ");
  t.run("ма");
  EXPECT_EQ(t.list().front(), "маска");  // typed twice: above the base counts
  t.run("{Z}|зю");
  EXPECT_TRUE(t.list().empty() || t.list() == std::vector<std::string>{"Можно добавить!"});  // once: a slip?
  t.run("зя зю");
  EXPECT_EQ(t.list(),
            std::vector<std::string>{"зюзя"});  // twice: the user's word, though no dictionary holds it
  EXPECT_EQ(t.session.ClovarWords().indexOf(W("зюзя")), WordList::npos);  // and none does now
}

TEST(SmartSuggestions, NextWordsAfterASpaceAndAfterAPick) {
  SmartTypist t("добрый\t3\nдень\t5\nвечер\t4\nдобрый день\t7\nдобрый вечер\t3\n");
  t.run("добрый ");
  // Its followers first, then the other words by their counts, never the word itself.
  EXPECT_EQ(t.list(), (std::vector<std::string>{"день", "вечер"}));
  t.run("{b}");
  EXPECT_EQ(t.text(), "Добрый вечер ");
  // A picked word brings the next words too; a letter goes on as usual.
  t.run("|до{a}");
  EXPECT_EQ(t.text(), "Добрый вечер\nдобрый ");  // Enter took the picked word's space away
  EXPECT_EQ(t.list().front(), "день");  // one "добрый вечер" of the user's weighs one of the base
  t.run("де");
  EXPECT_EQ(t.list(), std::vector<std::string>{"день"});
  // Esc hides the next words; a line break forgets the previous word.
  t.run("{Z}");
  EXPECT_TRUE(t.list().empty());
  t.run("ень|");
  EXPECT_TRUE(t.list().empty());
}

TEST(SmartSuggestions, NextWordsOnlyWithNoLettersBeforeTheCaret) {
  SmartTypist t("там\t3\nпарк\t5\nтам парк\t5\n");
  t.run("парк{0}там ");
  EXPECT_EQ(t.text(), "там Парк");
  EXPECT_EQ(t.list(), std::vector<std::string>{"парк"});
  t.run("{8}");  // the end of the word behind the space
  EXPECT_TRUE(t.list().empty());
}

TEST(SmartSuggestions, SpaceAbsorbedOnlyBehindTheProgramsOwnSpace) {
  struct Case {
    const char* typed;
    const char* text;
  } cases[] = {
      {"мам{a} там", "Мама там"},  // behind an inserted word
      {"парк. там", "Парк. Там"},  // behind the full stop's space
      {"парк  там", "Парк  там"},  // the user's own spaces stay
      {"мам{a}{0} ", " Мама "},    // the caret went elsewhere first
  };
  for (const Case& c : cases) {
    SmartTypist t;
    t.run(c.typed);
    EXPECT_EQ(t.text(), c.text) << c.typed;
  }
}

TEST(SmartSuggestions, ModeOffListsInDictionaryOrderAndLearnsNothing) {
  SmartTypist t("машина\t10\n");
  t.session.setSmartSuggestions(false);
  t.run("маска ма");
  EXPECT_EQ(t.list(), (std::vector<std::string>{"мама", "маска", "мастер", "машина", "парк", "там"}));
  EXPECT_EQ(t.session.suggestions().userCount(W("маска")), 0);
  t.run("{a}  ");
  EXPECT_EQ(t.text(), "Маска мама  ");  // the first space is absorbed behind the picked word's
}

TEST(TypingEngine, ALineChangeOnAKeyPressIsAlwaysForeseen) {
  // The window lays a line out once for a typed character and the rule's
  // change only when it saw the change coming: a change it did not foresee
  // would be laid out twice, never lost, but the foresight must not miss.
  for (const bool smart : {false, true}) {
    Typist t;
    t.session.setSmartSuggestions(smart);
    const std::string text = W("\"мир ,да .вот-то (так )и! нет?да:да;ещё.\"цитата\" 12.3 ,,  .а");
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      const bool foreseen = t.engine.mayChangeLine(c, t.area, t.area.caret());
      const std::string before = t.area.line(t.area.caret().line);
      std::string expected = before;
      expected.insert(static_cast<std::size_t>(t.area.caret().column), 1, ch);
      t.area.press(c);
      const std::string after = t.area.line(t.area.caret().line);
      const bool absorbed = c == ' ' && after == before;  // smart: the program's space was there
      if (!foreseen && !absorbed) {
        EXPECT_EQ(U(after), U(expected)) << U(std::string(1, ch));
      }
      t.area.release();
    }
  }
}
