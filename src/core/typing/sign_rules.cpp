#include "typing/sign_rules.h"

namespace tarvil {

void ParseSignGroups(std::string_view s, SignGroupTable& SignGroups) {
  std::size_t position = 1;
  for (std::size_t i = 0; i < s.size() && position < SignGroups.size(); ++i) {
    if (s[i] != '0') continue;
    const std::size_t j = s.find('0', i + 1);
    if (j == std::string_view::npos) break;
    const std::string_view segment = s.substr(i + 1, j - i - 1);
    if (segment.empty() || segment[0] < '0' || segment[0] > '9') continue;
    TSignGroup group;
    group.Action = static_cast<std::uint8_t>(segment[0] - '0');
    if (segment.size() > 2) group.Signs = std::string(segment.substr(2, TSignGroup::kSignsCapacity));
    SignGroups[position++] = group;
  }
}

std::uint8_t SignAction(const SignGroupTable& SignGroups, unsigned char c) {
  if (c == ' ' || c == '\r' || c == '\n') return 6;
  for (const TSignGroup& g : SignGroups)
    if (g.Signs.find(static_cast<char>(c)) != std::string::npos) return g.Action;
  return 6;
}

std::string ApplySignRuleAt(std::string line, std::size_t sign, std::uint8_t action, int& column,
                            bool& capitalizeNext, bool& gluedSign) {
  gluedSign = false;
  capitalizeNext = false;
  if (sign >= line.size()) return line;
  const bool prevIsSpace = sign > 0 && line[sign - 1] == ' ';
  // The space after the sign: at the end of the line it is added; inside a line
  // a space already there is kept and the caret goes past it.
  auto spaceAfter = [&] {
    if (sign + 1 >= line.size() || line[sign + 1] != ' ') line.insert(sign + 1, 1, ' ');
    ++column;
  };
  switch (action) {
    case 1:
    case 2:
    case 5:
      if (prevIsSpace) {
        line.erase(sign - 1, 1);
        --sign;
        --column;
      }
      spaceAfter();
      capitalizeNext = action == 1;
      break;
    case 3:
    case 4:
      // An opening bracket that begins a line needs no space in front.
      if (!prevIsSpace && !(action == 4 && sign == 0)) {
        line.insert(sign, 1, ' ');
        ++sign;
        ++column;
      }
      if (action == 3) spaceAfter();
      gluedSign = action == 4;
      break;
    default: break;
  }
  return line;
}

std::string ApplySignRule(std::string line, std::uint8_t action, int& column, bool& capitalizeNext,
                          bool& gluedSign) {
  const std::size_t last = line.empty() ? 0 : line.size() - 1;
  return ApplySignRuleAt(std::move(line), last, action, column, capitalizeNext, gluedSign);
}

}  // namespace tarvil
