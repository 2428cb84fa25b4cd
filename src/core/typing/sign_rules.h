#pragma once
// Punctuation rules: the five sign groups, what a typed character is, and how
// a rule tidies the spaces around a sign at the end of a line. Code page 1251.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvil {

// What a sign group does when one of its signs is typed: the spaces around the
// sign, and the letter after it.
// The parameter value names each by a digit (SignActionOfDigit, SignActionDigit).
enum class SignAction : std::uint8_t {
  kNone,          // no rule: the character is typed as any other
  kSentenceEnd,   // 1: no space before, one after, and the next letter a capital («. ! ?»)
  kSpaceAfter,    // 2: no space before, one after; the phrase goes on («, : ;»)
  kSpacesAround,  // 3: one space before and one after («- + =»)
  kOpeningSign,   // 4: one space before, the next word glued to it («( [ {»)
  kClosingSign,   // 5: glued to the word before, one space after («) ] }»)
};

// The rules in the order of their digits, 1 to 5.
inline constexpr std::array kSignRules{SignAction::kSentenceEnd, SignAction::kSpaceAfter,
                                       SignAction::kSpacesAround, SignAction::kOpeningSign,
                                       SignAction::kClosingSign};

// The action a digit of the parameter value names; kNone for any digit that
// names no rule ('0', '6' to '9') and for any other character.
SignAction SignActionOfDigit(char digit);
// The digit that names `action` in the parameter value ('1' to '5'; kNone has none: '0').
char SignActionDigit(SignAction action);

struct TSignGroup {
  static constexpr std::size_t kSignsCapacity = 20;
  std::string Signs;
  SignAction Action = SignAction::kNone;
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

// The action of the first group holding c, kNone when none does. A space, a
// carriage return or a line feed is never a sign.
SignAction SignActionOf(const SignGroupTable& SignGroups, unsigned char c);

// The rule of `action` for the sign at `signIndex` of `line`: the spaces before
// and after that sign are tidied, nothing else in the line changes. Moves
// `column` by what it inserts or deletes before it (and past the space after
// the sign) and sets the two flags (kSentenceEnd: capital next; kOpeningSign:
// the next word is glued to the sign).
std::string ApplySignRuleAt(std::string line, std::size_t signIndex, SignAction action, int& column,
                            bool& capitalizeNext, bool& gluedSign);
// The same for the sign at the end of `line`.
std::string ApplySignRule(std::string line, SignAction action, int& column, bool& capitalizeNext,
                          bool& gluedSign);

}  // namespace tarvil
