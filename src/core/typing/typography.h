#pragma once
// Russian typography of typed text, code page 1251: a straight double quote
// becomes « or » („ and “ inside «…»), a hyphen between spaces an em dash with
// a no-break space before it, three dots an ellipsis. Latin words, web and mail
// addresses and code in backquotes keep what was typed.

#include <optional>
#include <string>
#include <string_view>

namespace tarvil {

namespace typography {
inline constexpr unsigned char kOpenQuote = 0xAB;        // «
inline constexpr unsigned char kCloseQuote = 0xBB;       // »
inline constexpr unsigned char kOpenInnerQuote = 0x84;   // „
inline constexpr unsigned char kCloseInnerQuote = 0x93;  // “
inline constexpr unsigned char kEmDash = 0x97;           // —
inline constexpr unsigned char kEllipsis = 0x85;         // …
inline constexpr unsigned char kNoBreakSpace = 0xA0;
}  // namespace typography

struct TypographyChange {
  std::string line;
  int column = 0;  // the caret in the changed line
};

// Whether typing `typed` may ever call for a change.
bool TypographyMayChange(unsigned char typed);

// `typed` has just gone into `line` and the typing rules have had their say;
// the caret stands at `column`. The line as Russian typography wants it, or
// nothing when it stays as it is.
std::optional<TypographyChange> RussianTypography(std::string_view line, int column, unsigned char typed);

}  // namespace tarvil
