#include "typing/sign_rules.h"

#include "typing/prose_context.h"

namespace tarvil {

SignAction SignActionOfDigit(char digit) {
  for (std::size_t i = 0; i < kSignRules.size(); ++i)
    if (digit == static_cast<char>('1' + i)) return kSignRules[i];
  return SignAction::kNone;
}

char SignActionDigit(SignAction action) {
  for (std::size_t i = 0; i < kSignRules.size(); ++i)
    if (action == kSignRules[i]) return static_cast<char>('1' + i);
  return '0';
}

void ParseSignGroups(std::string_view s, SignGroupTable& SignGroups) {
  std::size_t position = 1;
  for (std::size_t i = 0; i < s.size() && position < SignGroups.size(); ++i) {
    if (s[i] != '0') continue;
    const std::size_t j = s.find('0', i + 1);
    if (j == std::string_view::npos) break;
    const std::string_view segment = s.substr(i + 1, j - i - 1);
    if (segment.empty() || segment[0] < '0' || segment[0] > '9') continue;
    TSignGroup group;
    group.Action = SignActionOfDigit(segment[0]);
    if (segment.size() > 2) group.Signs = std::string(segment.substr(2, TSignGroup::kSignsCapacity));
    SignGroups[position++] = group;
  }
}

SignAction SignActionOf(const SignGroupTable& SignGroups, unsigned char c) {
  if (c == ' ' || c == '\r' || c == '\n') return SignAction::kNone;
  for (const TSignGroup& g : SignGroups)
    if (g.Signs.find(static_cast<char>(c)) != std::string::npos) return g.Action;
  return SignAction::kNone;
}

std::string ApplySignRuleAt(std::string line, std::size_t sign, SignAction action, int& column,
                            bool& capitalizeNext, bool& gluedSign) {
  gluedSign = false;
  capitalizeNext = false;
  if (sign >= line.size()) return line;
  const auto typed = static_cast<unsigned char>(line[sign]);
  // A space in front of the sign is taken away when it was a slip behind a
  // word («слово ,»), not when it stands among symbols («$ :», «a > b»).
  const bool prevIsSpace = sign > 1 && line[sign - 1] == ' ' &&
                           EndsWord(static_cast<unsigned char>(line[sign - 2])) && !KeepsBlanksBefore(typed);
  // The space after the sign: at the end of the line it is added; inside a line
  // a space already there is kept and the caret goes past it.
  auto spaceAfter = [&] {
    if (sign + 1 >= line.size() || line[sign + 1] != ' ') line.insert(sign + 1, 1, ' ');
    ++column;
  };
  switch (action) {
    case SignAction::kSentenceEnd:
    case SignAction::kSpaceAfter:
    case SignAction::kClosingSign:
      if (prevIsSpace) {
        line.erase(sign - 1, 1);
        --sign;
        --column;
      }
      spaceAfter();
      capitalizeNext = action == SignAction::kSentenceEnd;
      break;
    case SignAction::kSpacesAround:
    case SignAction::kOpeningSign:
      // Only the end of a word gets a space in front: a dash or a bracket that
      // begins a line, or follows a blank or another sign («--», «:(»), gets
      // none; a dash behind a comma or a stop does («так, - да»).
      if (sign > 0 && !KeepsBlanksBefore(typed) &&
          (action == SignAction::kOpeningSign
               ? EndsWord(static_cast<unsigned char>(line[sign - 1]))
               : TakesSpaceBefore(static_cast<unsigned char>(line[sign - 1])))) {
        line.insert(sign, 1, ' ');
        ++sign;
        ++column;
      }
      if (action == SignAction::kSpacesAround) spaceAfter();
      gluedSign = action == SignAction::kOpeningSign;
      break;
    case SignAction::kNone: break;
  }
  return line;
}

std::string ApplySignRule(std::string line, SignAction action, int& column, bool& capitalizeNext,
                          bool& gluedSign) {
  const std::size_t last = line.empty() ? 0 : line.size() - 1;
  return ApplySignRuleAt(std::move(line), last, action, column, capitalizeNext, gluedSign);
}

}  // namespace tarvil
