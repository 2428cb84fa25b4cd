// The measure of the typing_fidelity benchmark: which differences the
// comparison folds back and which it counts, and the typing of a small text
// through the same code the benchmark runs.

#include <gtest/gtest.h>

#include <string>

#include "dictionaries/word_list.h"
#include "not_tested.h"
#include "shared_data.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "typed_text_folding.h"
#include "typing/layout_fix.h"
#include "typing_fidelity.h"

using namespace tarvil;
using namespace tarvil::test;

namespace {

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }

const WordList* Forms() {
  static const WordList* forms = [] {
    const std::string path = FormsListPath();
    if (path.empty()) return static_cast<WordList*>(nullptr);
    auto* words = new WordList;
    words->loadFromBytes(ReadFile(path));
    words->sort();
    return words;
  }();
  return forms;
}

EnglishWords& English() {
  static EnglishWords english = [] {
    EnglishWords words;
    if (!words.load()) words.loadText("hello\nworld\nsome\nhouse\nwhat\nthe\n");
    return words;
  }();
  return english;
}

}  // namespace

TEST(TypingFidelity, FoldsTheDocumentedConversionsOnly) {
  struct Case {
    const char* typed;
    const char* came;
    bool same;
  } cases[] = {
      {"Он сказал: \"Стой!\" и ушёл.", "Он сказал: «Стой!» и ушёл.", true},
      {"\"Это \"книга\"\"", "«Это „книга“»", true},
      {"Жизнь - это движение", "Жизнь\u00a0— это движение", true},
      {"Жизнь -это движение", "Жизнь - это движение", true},
      {"Жизнь – это", "Жизнь - это", true},
      {"Ну...", "Ну…", true},
      {"Да , нет . (так )", "Да, нет. (так)", true},
      {"«Стой »", "«Стой»", true},
      {"слово  \t", "слово", true},
      {"\t\t-- Ларошфуко", "\t\t-- Ларошфуко", true},
      // Counted: a capital put in, a hyphen of numbers spaced, blanks elsewhere.
      {"1990-2000", "1990 - 2000", false},
      {"при -5 градусах", "при — 5 градусах", false},
      {"при - 5 градусах", "при -5 градусах", false},
      {"т. е.", "т. Е.", false},
      {"Ну... ладно", "Ну… Ладно", false},
      {"а  б", "а б", false},
      {"слово(а)", "слово (а)", false},
      {"C++", "C ++", false},
      {"- Кто там?", "-Кто там?", false},  // no blank beside that hyphen
      {"www.ya.ru", "www. Ya. Ru", false},
      {"1,5", "1, 5", false},
      {"10:30", "10: 30", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SameAfterFolding(W(c.typed), W(c.came)), c.same)
        << c.typed << " / " << c.came << ": «" << cp1251::ToUtf8(FoldedConversions(W(c.typed))) << "» and «"
        << cp1251::ToUtf8(FoldedConversions(W(c.came))) << "»";
}

// A differing line is summed up by the words that changed, so that lines
// showing the same fault count together.
TEST(TypingFidelity, NamesTheWordsThatChanged) {
  struct Case {
    const char* typed;
    const char* came;
    const char* change;
  } cases[] = {
      {"Он, т. е. друг, пришёл", "Он, т. Е. друг, пришёл", "«е.» → «Е.»"},
      {"\t\t-- Ларошфуко", "\t\t  — — Ларошфуко", "«--» → «- -»"},
      {"В 1990-2000 годах", "В 1990 — 2000 годах", "«1990-2000» → «1990 - 2000»"},
      {"Ну... ладно", "Ну… Ладно", "«ладно» → «Ладно»"},
      {"конец", "конец.", "«конец» → «конец.»"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeOf({1, W(c.typed), W(c.came)}), c.change) << c.typed;
}

// The fixture holds lines of each kind: prose, quotes, dashes, the
// ellipsis, numbers, abbreviations, addresses, Latin words, a character code
// page 1251 lacks, an attribution behind Tabs, a dialogue line, an empty line;
// most kinds twice.
TEST(TypingFidelity, TypesAFixtureTextAsTheBenchmarkDoes) {
  const WordList* forms = Forms();
  if (!forms) TARVIL_NOT_TESTED("the forms dictionary " + FormsListExpected() + " is missing");
  const std::string text = ReadFile(TARVIL_TYPING_FIXTURE);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';

  // With every rule off the harness itself must give back each line exactly.
  const FidelityResult plain = TypeText(text, *forms, English(), {false, false, false});
  EXPECT_EQ(plain.lines, lines);
  EXPECT_EQ(plain.linesCameBack, lines + 1);
  EXPECT_EQ(plain.withoutCode, 1u);
  EXPECT_EQ(plain.identical, lines);
  for (const DifferingLine& d : plain.differing)
    ADD_FAILURE() << "line " << d.number << ": «" << cp1251::ToUtf8(d.result) << "»";

  // With the rules on every line is typed, every Enter stays, and each line
  // counts once, as identical or as differing.
  const FidelityResult ruled = TypeText(text, *forms, English());
  EXPECT_EQ(ruled.lines, lines);
  EXPECT_EQ(ruled.linesCameBack, lines + 1);
  EXPECT_EQ(ruled.identical + ruled.differing.size(), lines);
  // Plain prose, an em dash made of a spaced hyphen and an empty line come back.
  for (const DifferingLine& d : ruled.differing)
    EXPECT_TRUE(d.number != 1 && d.number != 3 && d.number != 6)
        << "line " << d.number << ": «" << cp1251::ToUtf8(d.result) << "»";

  const std::string report = FidelityReport("fixture", ruled, 2, 3, 99.5);
  const std::string figure =
      "lines as typed, fixture: " + std::to_string(ruled.identical) + " of " + std::to_string(lines) + ", ";
  EXPECT_NE(report.find(figure), std::string::npos) << report;
  EXPECT_NE(report.find(FidelityMet(ruled, 99.5) ? "(target >= 99.5%) ok\n" : "(target >= 99.5%) OVER\n"),
            std::string::npos)
      << report;
  if (ruled.differing.size() > 2) {
    EXPECT_NE(report.find("... and " + std::to_string(ruled.differing.size() - 2) + " more line"),
              std::string::npos)
        << report;
  }
}
