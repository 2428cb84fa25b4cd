/*
 * Checks the typing rules for signs: how the sign-groups setting is parsed into a table of up to
 * five groups, each a set of signs tied to one rule, how a character's rule is found in that
 * table, and how the dialog's five lists are written back as the same setting. It also checks how
 * each rule rewrites the line around a typed sign, moves the caret and sets the capital and glued
 * flags.
 */
#include "typing/sign_rules.h"

#include <gtest/gtest.h>

#include "settings/param_table.h"

using namespace tarvil;

namespace {

// The setting is a run of segments, each ended by '0': a rule digit, a '.', then the signs, so
// "01..!?" gives ".!?" to rule 1, the sentence end. Valid segments fill positions 1 to 5 in the
// order they come, and the trailing space adds no group.
constexpr const char* kDefault = "01..!?02.,:;03.-+=04.<{([05.>])}0 ";

constexpr SignAction kNone = SignAction::kNone;
constexpr SignAction kSentenceEnd = SignAction::kSentenceEnd;
constexpr SignAction kSpaceAfter = SignAction::kSpaceAfter;
constexpr SignAction kSpacesAround = SignAction::kSpacesAround;
constexpr SignAction kOpeningSign = SignAction::kOpeningSign;
constexpr SignAction kClosingSign = SignAction::kClosingSign;

// One typed sign: the line and the caret column just after the sign go in; the rewritten line, the
// new column and both flags must come out.
struct RuleCase {
  const char* name;
  const char* line;
  SignAction action;
  int column;
  const char* expected;
  int expectedColumn;
  // In the table below, only the sentence end sets capital and only the opening sign sets glued.
  bool capital, glued;
};

}  // namespace

TEST(SignGroups, DefaultValue) {
  SignGroupTable SignGroups{};
  ParseSignGroups(kDefault, SignGroups);
  // The parser never fills position 0; groups are counted from 1.
  EXPECT_EQ(SignGroups[0], TSignGroup());
  const TSignGroup expected[] = {{".!?", kSentenceEnd},
                                 {",:;", kSpaceAfter},
                                 {"-+=", kSpacesAround},
                                 {"<{([", kOpeningSign},
                                 {">])}", kClosingSign}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SignGroups[i + 1], expected[i]) << i;
  EXPECT_EQ(SignActionOf(SignGroups, '.'), kSentenceEnd);
  EXPECT_EQ(SignActionOf(SignGroups, '('), kOpeningSign);
  EXPECT_EQ(SignActionOf(SignGroups, 'a'), kNone);
}

TEST(SignGroups, OddValues) {
  struct Case {
    const char* value;
    std::array<TSignGroup, 6> groups;
  } cases[] = {
      // A character in two groups takes the lower position's action.
      {"02.,-03.-0", {{{}, {",-", kSpaceAfter}, {"-", kSpacesAround}, {}, {}, {}}}},
      // Empty and non-digit segments are skipped.
      {"000x.;02.,0", {{{}, {",", kSpaceAfter}, {}, {}, {}, {}}}},
      // Groups after the fifth are dropped.
      {"01.a02.b03.c04.d05.e06.f0",
       {{{},
         {"a", kSentenceEnd},
         {"b", kSpaceAfter},
         {"c", kSpacesAround},
         {"d", kOpeningSign},
         {"e", kClosingSign}}}},
      // Signs are cut to 20; a group of a digit that names no rule (6 to 9)
      // takes its place but makes no signs.
      {"01.abcdefghijklmnopqrstuvwxyz07.!0",
       {{{}, {"abcdefghijklmnopqrst", kSentenceEnd}, {"!", kNone}, {}, {}, {}}}},
      {"06.a09.b01.c0", {{{}, {"a", kNone}, {"b", kNone}, {"c", kSentenceEnd}, {}, {}}}},
  };
  // Each value is parsed into a fresh table, so earlier cases cannot leak into later ones.
  for (const auto& c : cases) {
    SignGroupTable SignGroups{};
    ParseSignGroups(c.value, SignGroups);
    EXPECT_EQ(SignGroups, c.groups) << c.value;
  }
  // From here on one table is reused, so each parse shows what it replaces.
  SignGroupTable SignGroups{};
  ParseSignGroups("02.,-03.-0", SignGroups);
  EXPECT_EQ(SignActionOf(SignGroups, '-'), kSpaceAfter);
  ParseSignGroups("no zero at all", SignGroups);  // keeps what was there
  EXPECT_EQ(SignActionOf(SignGroups, '-'), kSpaceAfter);
  // Digit 7 names no rule, so its group takes position 2 with kNone.
  ParseSignGroups("01.!07.?0", SignGroups);
  EXPECT_EQ(SignActionOf(SignGroups, '?'), kNone);  // not a sign
  // Position 1 is the kNone group and position 2 also holds '?'; the lookup stops at position 1.
  ParseSignGroups("07.?01.?0", SignGroups);
  EXPECT_EQ(SignActionOf(SignGroups, '?'), kNone);  // the first group holding it decides
  // A space and a carriage return never get a rule, even when they are written into a group's
  // signs by hand.
  SignGroups[1].Signs = " \r";
  EXPECT_EQ(SignActionOf(SignGroups, ' '), kNone);
  EXPECT_EQ(SignActionOf(SignGroups, '\r'), kNone);
}

// What the parameters' dialog writes is read back as the same rules, group by group.
TEST(SignGroups, DialogValueReadsBack) {
  const std::array<std::string, 5> signs = {".!?", ",:;", "-+=", "<{([", ">])}"};
  std::string problem;
  // problem stays empty when the five lists make a valid value.
  const std::string value = SignGroupValue(signs, problem);
  ASSERT_EQ(problem, "");
  // The written value is kDefault without its trailing space.
  EXPECT_EQ(value + " ", kDefault);
  SignGroupTable SignGroups{};
  ParseSignGroups(value, SignGroups);
  for (std::size_t k = 0; k < signs.size(); ++k)
    EXPECT_EQ(SignGroups[k + 1], (TSignGroup{signs[k], kSignRules[k]})) << k;
}

TEST(SignRules, EveryRowOfTheActionTable) {
  // For example, "word ." at column 6 becomes "word. ": the space in front of the sign goes, one
  // is added behind it, and the caret stays at 6. "word-" at 5 gets a space on each side, so the
  // caret moves two places to 7. In "ab, cd ." the caret at 3 lies before the sentence end; only
  // the line's end changes and the caret stays at 3. An empty line at column 0 changes nothing.
  const RuleCase cases[] = {
      {"sentence end after space", "word .", kSentenceEnd, 6, "word. ", 6, true, false},
      {"sentence end after letter", "word.", kSentenceEnd, 5, "word. ", 6, true, false},
      {"space after after space", "word ,", kSpaceAfter, 6, "word, ", 6, false, false},
      {"space after after letter", "word,", kSpaceAfter, 5, "word, ", 6, false, false},
      {"spaces around after letter", "word-", kSpacesAround, 5, "word - ", 7, false, false},
      {"spaces around after space", "word -", kSpacesAround, 6, "word - ", 7, false, false},
      {"opening sign after letter", "word(", kOpeningSign, 5, "word (", 6, false, true},
      {"opening sign after space", "word (", kOpeningSign, 6, "word (", 6, false, true},
      {"closing sign after space", "word )", kClosingSign, 6, "word) ", 6, false, false},
      {"closing sign after letter", "word)", kClosingSign, 5, "word) ", 6, false, false},
      {"no rule changes nothing", "word~", kNone, 5, "word~", 5, false, false},
      {"sentence end first in line", ".", kSentenceEnd, 1, ". ", 2, true, false},
      {"space after first in line", ",", kSpaceAfter, 1, ", ", 2, false, false},
      {"spaces around first in line: no space in front", "-", kSpacesAround, 1, "- ", 2, false, false},
      {"spaces around behind another sign", "word --", kSpacesAround, 7, "word -- ", 8, false, false},
      {"spaces around behind a Tab", "\t+", kSpacesAround, 2, "\t+ ", 3, false, false},
      {"opening sign first in line: no space in front", "(", kOpeningSign, 1, "(", 1, false, true},
      {"closing sign first in line", ")", kClosingSign, 1, ") ", 2, false, false},
      {"inside a line: the end changes", "ab, cd .", kSentenceEnd, 3, "ab, cd. ", 3, true, false},
      {"empty line", "", kSentenceEnd, 0, "", 0, false, false},
  };
  for (const auto& c : cases) {
    int column = c.column;
    bool capital = true, glued = true;  // every rule clears both first
    EXPECT_EQ(ApplySignRule(c.line, c.action, column, capital, glued), c.expected) << c.name;
    EXPECT_EQ(column, c.expectedColumn) << c.name;
    EXPECT_EQ(capital, c.capital) << c.name;
    EXPECT_EQ(glued, c.glued) << c.name;
  }
}
