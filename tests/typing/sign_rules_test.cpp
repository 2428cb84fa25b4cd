#include "typing/sign_rules.h"

#include <gtest/gtest.h>

using namespace tarvil;

namespace {

constexpr const char* kDefault = "01..!?02.,:;03.-+=04.<{([05.>])}0 ";

struct RuleCase {
  const char* name;
  const char* line;
  std::uint8_t action;
  int column;
  const char* expected;
  int expectedColumn;
  bool capital, glued;
};

}  // namespace

TEST(SignGroups, DefaultValue) {
  SignGroupTable SignGroups{};
  ParseSignGroups(kDefault, SignGroups);
  EXPECT_EQ(SignGroups[0], TSignGroup());
  const TSignGroup expected[] = {{".!?", 1}, {",:;", 2}, {"-+=", 3}, {"<{([", 4}, {">])}", 5}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SignGroups[i + 1], expected[i]) << i;
  EXPECT_EQ(SignAction(SignGroups, '.'), 1);
  EXPECT_EQ(SignAction(SignGroups, '('), 4);
  EXPECT_EQ(SignAction(SignGroups, 'a'), 6);
}

TEST(SignGroups, OddValues) {
  struct Case {
    const char* value;
    std::array<TSignGroup, 6> groups;
  } cases[] = {
      // A character in two groups takes the lower position's action.
      {"02.,-03.-0", {{{}, {",-", 2}, {"-", 3}, {}, {}, {}}}},
      // Empty and non-digit segments are skipped.
      {"000x.;02.,0", {{{}, {",", 2}, {}, {}, {}, {}}}},
      // Groups after the fifth are dropped.
      {"01.a02.b03.c04.d05.e06.f0", {{{}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}}},
      // Signs are cut to 20; an action 7 group makes no signs.
      {"01.abcdefghijklmnopqrstuvwxyz07.!0", {{{}, {"abcdefghijklmnopqrst", 1}, {"!", 7}, {}, {}, {}}}},
  };
  for (const auto& c : cases) {
    SignGroupTable SignGroups{};
    ParseSignGroups(c.value, SignGroups);
    EXPECT_EQ(SignGroups, c.groups) << c.value;
  }
  SignGroupTable SignGroups{};
  ParseSignGroups("02.,-03.-0", SignGroups);
  EXPECT_EQ(SignAction(SignGroups, '-'), 2);
  ParseSignGroups("no zero at all", SignGroups);  // keeps what was there
  EXPECT_EQ(SignAction(SignGroups, '-'), 2);
  ParseSignGroups("01.!07.?0", SignGroups);
  EXPECT_EQ(SignAction(SignGroups, '?'), 7);  // not below 6: not a sign
  SignGroups[1].Signs = " \r";
  EXPECT_EQ(SignAction(SignGroups, ' '), 6);
  EXPECT_EQ(SignAction(SignGroups, '\r'), 6);
}

TEST(SignRules, EveryRowOfTheActionTable) {
  const RuleCase cases[] = {
      {"1 after space", "word .", 1, 6, "word. ", 6, true, false},
      {"1 after letter", "word.", 1, 5, "word. ", 6, true, false},
      {"2 after space", "word ,", 2, 6, "word, ", 6, false, false},
      {"2 after letter", "word,", 2, 5, "word, ", 6, false, false},
      {"3 after letter", "word-", 3, 5, "word - ", 7, false, false},
      {"3 after space", "word -", 3, 6, "word - ", 7, false, false},
      {"4 after letter", "word(", 4, 5, "word (", 6, false, true},
      {"4 after space", "word (", 4, 6, "word (", 6, false, true},
      {"5 after space", "word )", 5, 6, "word) ", 6, false, false},
      {"5 after letter", "word)", 5, 5, "word) ", 6, false, false},
      {"0 changes nothing", "word~", 0, 5, "word~", 5, false, false},
      {"1 first in line", ".", 1, 1, ". ", 2, true, false},
      {"2 first in line", ",", 2, 1, ", ", 2, false, false},
      {"3 first in line", "-", 3, 1, " - ", 3, false, false},
      {"4 first in line: no space in front", "(", 4, 1, "(", 1, false, true},
      {"5 first in line", ")", 5, 1, ") ", 2, false, false},
      {"inside a line: the end changes", "ab, cd .", 1, 3, "ab, cd. ", 3, true, false},
      {"empty line", "", 1, 0, "", 0, false, false},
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
