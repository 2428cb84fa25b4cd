#pragma once
// Punctuation rules: the five sign groups, what a typed character is, and how
// a rule tidies the spaces around a sign at the end of a line. Code page 1251.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvil {

struct TSignGroup {
  static constexpr std::size_t kSignsCapacity = 20;
  std::string Signs;
  std::uint8_t Action = 0;
  bool operator==(const TSignGroup& o) const { return Signs == o.Signs && Action == o.Action; }
};

// Position 0 stays empty; positions 1 to 5 hold the groups of the parameter value.
using SignGroupTable = std::array<TSignGroup, 6>;

// Fills positions 1.. from a value such as "01..!?02.,:;03.-+=04.<{([05.>])}0 ".
// Each group is "0", an action digit, a separator and its signs; the next "0"
// closes it. A segment that is empty or does not start with a digit is skipped;
// groups after the fifth are dropped; positions the value does not reach keep
// what they held.
void ParseSignGroups(std::string_view value, SignGroupTable& SignGroups);

// The action of the first group holding c, 6 when none does. A space, a carriage
// return or a line feed is never a sign.
std::uint8_t SignAction(const SignGroupTable& SignGroups, unsigned char c);

// The rule of `action` for the sign at `signIndex` of `line`: the spaces before
// and after that sign are tidied, nothing else in the line changes. Moves
// `column` by what it inserts or deletes before it (and past the space after
// the sign) and sets the two flags (action 1: capital next; action 4: the next
// word is glued to the sign).
std::string ApplySignRuleAt(std::string line, std::size_t signIndex, std::uint8_t action, int& column,
                            bool& capitalizeNext, bool& gluedSign);
// The same for the sign at the end of `line`.
std::string ApplySignRule(std::string line, std::uint8_t action, int& column, bool& capitalizeNext,
                          bool& gluedSign);

}  // namespace tarvil
