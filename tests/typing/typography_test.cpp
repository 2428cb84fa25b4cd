// Russian quotes, dashes and the ellipsis typed key by key through the typing
// engine, with dictionary mode on and off, and their undo steps.

#include <gtest/gtest.h>

#include <string>

#include "dictionaries/dictionary_session.h"
#include "text/cp1251.h"
#include "typing/sign_rules.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "typing/typography.h"
#include "session_words.h"

using namespace tarvil;

namespace {

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& bytes) { return cp1251::ToUtf8(bytes); }

struct Typist {
  DictionarySession session;
  TypingEngine engine{session};
  TextAreaModel area{engine};

  explicit Typist(bool mode) {
    engine.setTypography(true);
    test::UseDefaultSignGroups(session);
    if (mode) test::UseWords(session, "мама\nпривет\nтема\n");
  }
  // Types `script`; "{Y}" is Ctrl+Z.
  void run(const std::string& script) {
    const std::string bytes = W(script);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes.compare(i, 3, "{Y}") == 0) {
        area.undo();
        i += 2;
      } else {
        area.type(std::string(1, bytes[i]));
      }
    }
  }
};

struct Case {
  const char* typed;
  const char* text;
  int column;  // the caret afterwards
};

void Check(bool mode, const Case& c) {
  Typist t(mode);
  t.run(c.typed);
  EXPECT_EQ(U(t.area.text()), c.text) << (mode ? "mode on: " : "mode off: ") << c.typed;
  EXPECT_EQ(t.area.caret().column, c.column) << (mode ? "mode on: " : "mode off: ") << c.typed;
}

}  // namespace

TEST(Typography, ModeOff) {
  const Case cases[] = {
      // Quotes: opening after a blank, a bracket or a quote; closing otherwise.
      {"он сказал \"привет\"", "он сказал «привет»", 18},
      {"\"да\"", "«да»", 4},
      {"(\"да\")", "(«да»)", 6},
      {"\"книга \"слово\" тут\"", "«книга „слово“ тут»", 19},
      {"\"\"да\"\"", "«„да“»", 6},
      {"\"Debian\" и \"apt\"", "«Debian» и «apt»", 16},
      // Dash: a hyphen between spaces; a hyphen in a word or before a letter stays.
      {"да - нет", "да\u00A0— нет", 8},
      {"что-то из-за", "что-то из-за", 12},
      {"ключ -v", "ключ -v", 7},
      {"- нет", "- нет", 5},
      // Ellipsis: three dots, not two nor four.
      {"ну...", "ну…", 3},
      {"ну.. да", "ну.. да", 7},
      {"ну....", "ну….", 4},
      // Latin words, addresses and code stay as typed.
      {"don\"t", "don\"t", 5},
      {"x=\"a\"", "x=\"a\"", 5},
      {"см. `echo \"a\"`", "см. `echo \"a\"`", 14},
      {"см. http://a.ru/\"x\"", "см. http://a.ru/\"x\"", 19},
      {"etc...", "etc...", 6},
      {"www.a...", "www.a...", 8},
      // One undo step gives back what was typed, the caret behind it.
      {"\"{Y}", "\"", 1},
      {"да \"нет\"{Y}", "да «нет\"", 8},
      {"да - {Y}", "да - ", 5},
      {"ну...{Y}", "ну...", 5},
  };
  for (const Case& c : cases) Check(false, c);
}

TEST(Typography, ModeOnWithTheSignRules) {
  const Case cases[] = {
      {"он сказал \"привет\"", "Он сказал «привет»", 18},
      // The rule spaces the hyphen; the dash takes the place of both.
      {"да - нет", "Да\u00A0— нет", 8},
      {"да,- нет", "Да,\u00A0— нет", 9},
      // A hyphen glued to what follows is a minus or an option: as typed.
      {"да -нет", "Да -нет", 7},
      {"да,-нет", "Да,-нет", 7},
      {"что-то", "Что-то", 6},
      // The rule's space behind the dots stays, and a space typed after it is
      // absorbed; no capital behind an ellipsis.
      {"ну... да", "Ну… да", 6},
      {"ну...", "Ну… ", 4},
      // The rule and the typography are one undo step: back to what was typed.
      {"да -{Y}", "Да -", 4},
      {"ну...{Y}", "Ну.. .", 6},
  };
  for (const Case& c : cases) Check(true, c);
}

TEST(Typography, OffLeavesTheTextAsTyped) {
  Typist t(false);
  t.engine.setTypography(false);
  t.run("\"да\" - ну...");
  EXPECT_EQ(U(t.area.text()), "\"да\" - ну...");
}

TEST(Typography, EveryCharacterItWritesHasACodeIn1251) {
  const std::u16string typographic = u"«»„“—…\u00A0";
  EXPECT_TRUE(cp1251::CanEncode(typographic));
  const std::string bytes = cp1251::Encode(typographic);
  EXPECT_EQ(
      bytes,
      std::string({static_cast<char>(typography::kOpenQuote), static_cast<char>(typography::kCloseQuote),
                   static_cast<char>(typography::kOpenInnerQuote),
                   static_cast<char>(typography::kCloseInnerQuote), static_cast<char>(typography::kEmDash),
                   static_cast<char>(typography::kEllipsis), static_cast<char>(typography::kNoBreakSpace)}));
  EXPECT_EQ(cp1251::Decode(bytes), typographic);
}

TEST(Typography, ALineChangeOnAKeyPressIsAlwaysForeseen) {
  for (const bool mode : {false, true}) {
    Typist t(mode);
    const std::string text = W("\"мир - да\" и \"а \"б\" в\"... что-то , - ну.");
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      const bool foreseen = t.engine.mayChangeLine(c, t.area, t.area.caret());
      std::string expected = t.area.line(t.area.caret().line);
      expected.insert(static_cast<std::size_t>(t.area.caret().column), 1, ch);
      t.area.press(c);
      if (!foreseen) {
        EXPECT_EQ(U(t.area.line(t.area.caret().line)), U(expected)) << ch;
      }
      t.area.release();
    }
  }
}
