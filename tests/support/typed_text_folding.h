#pragma once
// A line typed and the line the typing rules made of it, compared with the
// conversions the rules are meant to make folded back on both sides (code page
// 1251): quotes « » „ “ ” as '"', the ellipsis as "...", an em or en dash as a
// hyphen, a no-break space as a space; no blank before a closing sign
// (. , ; : ! ? ) ] } and a closing quote); one space each side of a hyphen or
// dash that has a blank on at least one side ("a - b", "a -b" and "a — b" are
// one line, "1990-2000" and "1990 - 2000" are not), unless a digit follows it
// right away: a minus ("-5 градусов" and "— 5 градусов" differ); no blanks at
// the line's end. Capitals are not folded: a capital the rules put where a small letter
// was typed is a change.

#include <string>
#include <string_view>

namespace tarvil::test {

inline std::string FoldedConversions(std::string_view line) {
  constexpr unsigned char kOpenQuote = 0xAB, kCloseQuote = 0xBB, kOpenInner = 0x84, kCloseInner = 0x93,
                          kRightQuote = 0x94, kEllipsis = 0x85, kEmDash = 0x97, kEnDash = 0x96,
                          kNoBreakSpace = 0xA0;
  std::string mapped;
  auto dropSpaces = [&mapped] {
    while (!mapped.empty() && mapped.back() == ' ') mapped.pop_back();
  };
  for (char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case kOpenQuote:
      case kOpenInner: mapped += '"'; break;
      case kCloseQuote:
      case kCloseInner:
      case kRightQuote:
        dropSpaces();
        mapped += '"';
        break;
      case kEllipsis:
        dropSpaces();
        mapped += "...";
        break;
      case kEmDash:
      case kEnDash: mapped += '-'; break;
      case kNoBreakSpace: mapped += ' '; break;
      case '.':
      case ',':
      case ';':
      case ':':
      case '!':
      case '?':
      case ')':
      case ']':
      case '}':
        dropSpaces();
        mapped += ch;
        break;
      default: mapped += ch;
    }
  }
  // A run of hyphens with a blank on either side stands between single spaces
  // (none at the line's start or end).
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::string out;
  for (std::size_t i = 0; i < mapped.size();) {
    if (mapped[i] != '-') {
      out += mapped[i++];
      continue;
    }
    std::size_t end = i;
    while (end < mapped.size() && mapped[end] == '-') ++end;
    const bool blankBefore = !out.empty() && blank(out.back());
    const bool blankAfter = end < mapped.size() && blank(mapped[end]);
    const bool minus = end < mapped.size() && mapped[end] >= '0' && mapped[end] <= '9';
    if ((!blankBefore && !blankAfter) || minus) {
      out.append(mapped, i, end - i);
      i = end;
      continue;
    }
    while (!out.empty() && blank(out.back())) out.pop_back();
    if (!out.empty()) out += ' ';
    out.append(mapped, i, end - i);
    while (end < mapped.size() && blank(mapped[end])) ++end;
    if (end < mapped.size()) out += ' ';
    i = end;
  }
  while (!out.empty() && blank(out.back())) out.pop_back();
  return out;
}

inline bool SameAfterFolding(std::string_view typed, std::string_view result) {
  return FoldedConversions(typed) == FoldedConversions(result);
}

}  // namespace tarvil::test
