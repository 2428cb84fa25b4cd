/*
 * Rewrites a line just typed into its Russian typography form. RussianTypography picks a helper by
 * the character typed: Quote for a straight double quote, Dash for a hyphen or a space, Ellipsis
 * for a dot. Each helper gives back nothing, or a copy of the line with bytes replaced and the
 * caret column it now needs. Each helper also asks LeftAlone, so text after an odd number of
 * backquotes, or in a part that looks like a web or mail address, keeps what was typed.
 */
#include "typing/typography.h"

#include <vector>

namespace tarvil {
namespace {

using namespace typography;

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == kNoBreakSpace; }
bool IsLatin(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

unsigned char At(std::string_view line, std::size_t i) {
  // Past the end reads as a space, so helpers may look one byte beyond the caret without a bounds
  // check; at the line's end At(line, at + 1) is not Latin.
  return i < line.size() ? static_cast<unsigned char>(line[i]) : ' ';
}

// Code in backquotes: an odd number of them stands before `at`.
bool InCode(std::string_view line, std::size_t at) {
  std::size_t quotes = 0;
  // Example: "a `b" with at = 3 counts one backquote, which is odd, so the position is in code.
  for (std::size_t i = 0; i < at && i < line.size(); ++i) quotes += line[i] == '`';
  return quotes % 2 == 1;
}

// The characters from the last blank before `at` up to it.
std::string_view PartBefore(std::string_view line, std::size_t at) {
  std::size_t from = at;
  while (from > 0 && !IsBlank(At(line, from - 1))) --from;
  return line.substr(from, at - from);
}

bool LooksLikeAddress(std::string_view part) {
  return part.find("://") != std::string_view::npos || part.find("www.") != std::string_view::npos ||
         part.find('@') != std::string_view::npos;
}

bool HasLatin(std::string_view part) {
  for (char c : part)
    if (IsLatin(static_cast<unsigned char>(c))) return true;
  return false;
}

bool LeftAlone(std::string_view line, std::size_t at) {
  return InCode(line, at) || LooksLikeAddress(PartBefore(line, at));
}

std::optional<TypographyChange> Quote(std::string_view line, int column) {
  auto at = static_cast<std::size_t>(column - 1);
  // Example: line «"» followed by a space, with column 2: at = 1 is the space and the byte before
  // is the quote, so at becomes 0.
  if (At(line, at) == ' ' && at > 0 && At(line, at - 1) == '"') --at;  // a rule's space behind it
  if (At(line, at) != '"' || LeftAlone(line, at)) return std::nullopt;
  std::vector<unsigned char> open;  // the quotes still open before it
  // Opening quotes are pushed and a closing one pops the latest; a closing quote with nothing open
  // is skipped.
  for (std::size_t i = 0; i < at; ++i) {
    const unsigned char c = At(line, i);
    if (c == kOpenQuote || c == kOpenInnerQuote)
      open.push_back(c);
    else if ((c == kCloseQuote || c == kCloseInnerQuote) && !open.empty())
      open.pop_back();
  }
  const unsigned char before = at > 0 ? At(line, at - 1) : ' ';
  const bool opening = at == 0 || IsBlank(before) || before == '(' || before == '[' || before == '{' ||
                       before == kOpenQuote || before == kOpenInnerQuote;
  unsigned char quote = 0;
  if (opening) {
    // Nesting alternates: with « open (size 1) a new opening quote becomes „; with none or two
    // open it becomes «.
    quote = open.size() % 2 == 0 ? kOpenQuote : kOpenInnerQuote;
  } else {
    // Only a quote that closes one the line holds open is turned; one among
    // Latin letters (don"t, x="a") is not.
    if (open.empty() || (IsLatin(before) && IsLatin(At(line, at + 1)))) return std::nullopt;
    // It closes the innermost open quote: « with », and „ with “.
    quote = open.back() == kOpenQuote ? kCloseQuote : kCloseInnerQuote;
  }
  // One byte is swapped, so the line's length and the caret column stay.
  TypographyChange out{std::string(line), column};
  out.line[at] = static_cast<char>(quote);
  return out;
}

// " - " in front of the caret, the hyphen not the first of the line.
std::optional<TypographyChange> Dash(std::string_view line, int column) {
  // Example: "a - " with column 4 gives space = 1, the hyphen at 2 and a space at 3; it becomes
  // "a", a no-break space, "—", " ". Same length, same column.
  if (column < 4) return std::nullopt;
  const auto space = static_cast<std::size_t>(column - 3);
  if (At(line, space + 2) != ' ' || At(line, space + 1) != '-' ||
      (At(line, space) != ' ' && At(line, space) != kNoBreakSpace) || LeftAlone(line, space + 1))
    return std::nullopt;
  TypographyChange out{std::string(line), column};
  out.line[space] = static_cast<char>(kNoBreakSpace);
  out.line[space + 1] = static_cast<char>(kEmDash);
  return out;
}

std::optional<TypographyChange> Ellipsis(std::string_view line, int column) {
  if (column < 3) return std::nullopt;
  auto last = static_cast<std::size_t>(column - 1);
  if (At(line, last) == ' ' && last > 0) --last;  // the space a rule put behind the dot
  if (last < 2 || At(line, last) != '.' || At(line, last - 1) != '.' || At(line, last - 2) != '.')
    return std::nullopt;
  const std::size_t first = last - 2;
  // A fourth dot in front, or a Latin letter in the part before (such as a file name), leaves the
  // dots.
  if ((first > 0 && At(line, first - 1) == '.') || LeftAlone(line, first) ||
      HasLatin(PartBefore(line, first)))
    return std::nullopt;
  // Three bytes become one, so the caret moves back two: "Ну..." at column 5 becomes "Ну…" at
  // column 3.
  TypographyChange out{std::string(line), column - 2};
  out.line.replace(first, 3, 1, static_cast<char>(kEllipsis));
  return out;
}

}  // namespace

bool TypographyMayChange(unsigned char typed) {
  // The same characters the switch in RussianTypography handles.
  return typed == '"' || typed == '-' || typed == ' ' || typed == '.';
}

std::optional<TypographyChange> RussianTypography(std::string_view line, int column, unsigned char typed) {
  // The caret must lie within the line, 1 through its length; otherwise nothing changes.
  if (column < 1 || static_cast<std::size_t>(column) > line.size()) return std::nullopt;
  switch (typed) {
    case '"': return Quote(line, column);
    case '-':
    case ' ': return Dash(line, column);
    case '.': return Ellipsis(line, column);
    default: return std::nullopt;
  }
}

}  // namespace tarvil
