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

std::string ApplySignRule(std::string line, std::uint8_t action, int& column,
                          bool& capitalizeNext, bool& gluedSign) {
  gluedSign = false;
  capitalizeNext = false;
  if (line.empty()) return line;
  const std::size_t last = line.size() - 1;
  const bool prevIsSpace = line.size() > 1 && line[last - 1] == ' ';
  switch (action) {
    case 1:
    case 2:
    case 5:
      if (prevIsSpace) {
        line.erase(last - 1, 1);
        --column;
      }
      line += ' ';
      ++column;
      capitalizeNext = action == 1;
      break;
    case 3:
    case 4:
      if (!prevIsSpace) {
        line.insert(last, 1, ' ');
        ++column;
      }
      if (action == 3) {
        line += ' ';
        ++column;
      }
      gluedSign = action == 4;
      break;
    default:
      break;
  }
  return line;
}

}  // namespace tarvil
