#include "typing/prose_context.h"

#include "text/cp1251.h"
#include "typing/completion.h"
#include "typing/typography.h"

namespace tarvil {
namespace {

// Written with a dot inside a sentence (lower case, no dot). Single small
// letters («т.», «г.», «в.») are abbreviations anyway, «я» aside.
constexpr const char* kCommonAbbreviations =
    "гг вв др пр руб коп тыс млн млрд трлн долл см ср стр рис табл гл разд прим напр ок "
    "им ул пер просп пл наб обл корп кв эт пос дер тов гр св ст чл корр проф доц акад "
    "зам нач зав ред изд вып сост мин сек англ лат нем франц греч итал исп рус укр "
    "род жен муж ед мн шт пн вт ср чт пт сб вс янв февр апр авг сент окт нояб дек "
    "etc vs mr mrs ms dr jr sr st no fig";

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == typography::kNoBreakSpace; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsCyrillic(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }
bool IsCapital(unsigned char c) { return cp1251::IsLetter(c) && cp1251::ToLower(c) != c; }

bool IsClosing(unsigned char c) {
  return c == ')' || c == ']' || c == '}' || c == '"' || c == '\'' || c == typography::kCloseQuote ||
         c == typography::kCloseInnerQuote || c == 0x94 /* ” */;
}

bool IsOpening(unsigned char c) {
  return c == '(' || c == '[' || c == '{' || c == '"' || c == '\'' || c == typography::kOpenQuote ||
         c == typography::kOpenInnerQuote;
}

bool IsSentenceSign(unsigned char c) {
  return c == '.' || c == '!' || c == '?' || c == typography::kEllipsis;
}

// The letters in front of `end`, back to a blank, a bracket or a quote; dots
// between them stay («т.е», «н.э»).
std::string_view WordBefore(std::string_view line, std::size_t end) {
  std::size_t from = end;
  while (from > 0) {
    const auto c = static_cast<unsigned char>(line[from - 1]);
    if (!cp1251::IsLetter(c) && c != '.' && c != '-') break;
    --from;
  }
  while (from < end && (line[from] == '.' || line[from] == '-')) ++from;
  return line.substr(from, end - from);
}

// «т.е», «н.э», «e.g»: short parts joined by dots.
bool DottedShortForm(std::string_view word) {
  if (word.find('.') == std::string_view::npos) return false;
  std::size_t part = 0;
  for (char ch : word) {
    if (ch == '.') {
      if (part == 0 || part > 3) return false;
      part = 0;
    } else if (++part > 3) {
      return false;
    }
  }
  return part > 0;
}

}  // namespace

Abbreviations::Abbreviations() { addLines(cp1251::FromUtf8(kCommonAbbreviations)); }

void Abbreviations::add(std::string_view word) {
  while (!word.empty() && (word.back() == '.' || IsBlank(static_cast<unsigned char>(word.back()))))
    word.remove_suffix(1);
  while (!word.empty() && IsBlank(static_cast<unsigned char>(word.front()))) word.remove_prefix(1);
  if (!word.empty()) words_.insert(FoldedCaseAndYo(word));
}

void Abbreviations::addLines(std::string_view lines) {
  std::size_t at = 0;
  while (at < lines.size()) {
    std::size_t end = lines.find_first_of(" \r\n", at);
    if (end == std::string_view::npos) end = lines.size();
    const std::string_view word = lines.substr(at, end - at);
    if (word.empty() || word.front() != '#')
      add(word);
    else
      end = std::min(lines.find('\n', at), lines.size());
    at = end + 1;
  }
}

bool Abbreviations::has(std::string_view word) const { return words_.count(FoldedCaseAndYo(word)) > 0; }

bool EndsSentence(std::string_view line, std::size_t sign, const Abbreviations& abbreviations) {
  if (sign >= line.size()) return false;
  if (sign > 0 && IsSentenceSign(static_cast<unsigned char>(line[sign - 1]))) return false;  // «...», «?..»
  if (line[sign] != '.') return true;
  const std::string_view word = WordBefore(line, sign);
  if (word.empty()) return true;
  if (word.size() == 1) {
    const auto letter = static_cast<unsigned char>(word[0]);
    // «К. Мелихан», «т. е.», «XIX в.»; «я.» ends a sentence.
    return !IsCapital(letter) && letter == 0xFF /* я */;
  }
  return !DottedShortForm(word) && !abbreviations.has(word);
}

bool RuleStaysBefore(SignAction action, unsigned char before, bool spaceBefore, unsigned char sign,
                     unsigned char next) {
  switch (action) {
    case SignAction::kSpacesAround:  // «1990-2000», «C++», «-m», «+7»
    case SignAction::kOpeningSign:   // «слово(а)», «f(x)»
      return false;
    case SignAction::kSentenceEnd:
    case SignAction::kSpaceAfter:
    case SignAction::kClosingSign:
      // A space typed in front of the sign was a slip the rule mends when a
      // Russian word follows («слово ,слово»); not in «.deb», «:-)» or «?=».
      if (spaceBefore) return IsCyrillic(next) && cp1251::IsLetter(next);
      // Between Russian words a comma, a colon, «!» or «?» never stands glued
      // in a correct text: the space the rule put behind it stays. A dot or a
      // bracket may («т.е.», «(пере)сборка»), and so may any sign among Latin
      // letters, digits and symbols.
      return (sign == ',' || sign == ';' || sign == ':' || sign == '!' || sign == '?') &&
             IsCyrillic(before) && cp1251::IsLetter(before) && IsCyrillic(next) && cp1251::IsLetter(next);
    case SignAction::kNone: return true;
  }
  return true;
}

bool TakesSpaceBefore(unsigned char before) {
  return cp1251::IsLetter(before) || IsDigit(before) || IsClosing(before) || IsSentenceSign(before) ||
         before == ',' || before == ';' || before == ':';
}

bool EndsWord(unsigned char c) { return cp1251::IsLetter(c) || IsDigit(c) || IsClosing(c); }

bool KeepsBlanksBefore(unsigned char sign) {
  return sign == '+' || sign == '=' || sign == '<' || sign == '>';
}

bool OnlyOpeningBefore(std::string_view line, std::size_t column) {
  for (std::size_t i = 0; i < column && i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (!IsBlank(c) && !IsOpening(c)) return false;
  }
  return true;
}

}  // namespace tarvil
