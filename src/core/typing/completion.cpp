/*
 * Works on code-page-1251 text. It finds the word in front of the caret, fills a reused vector
 * with dictionary words in the typed case, and rebuilds a line with a chosen word in its place.
 * WordSpanAt underlies both WordAtCaret and InsertChosenWord. FindCandidates gives the first
 * index, and NextCandidates pages on from it through its start reference.
 */
#include "typing/completion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/cp1251.h"

namespace tarvil {
namespace {

// Capitals are A-Z and the range 0xC0-0xDF; Ё at 0xA8 lies outside it and counts as not capital.
bool IsCapital(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF); }

// `out` := the word with the typed word's capitals carried over; reuses out's storage.
void CopyWithTypedCase(std::string_view typed, std::string_view word, std::string& out) {
  out.assign(word.data(), word.size());
  for (std::size_t k = 0; k < out.size() && k < typed.size(); ++k)
    if (IsCapital(static_cast<unsigned char>(typed[k])))
      out[k] = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(out[k])));
}

int ClampColumn(std::string_view line, int column) {
  // Keeps every later substr and index in range: -3 becomes 0, and 50 on a ten-character line
  // becomes 10.
  return std::clamp(column, 0, static_cast<int>(line.size()));
}

}  // namespace

std::string LettersOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (cp1251::IsLetter(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

bool HyphenJoins(std::string_view line, std::size_t hyphen) {
  return hyphen > 0 && hyphen < line.size() && line[hyphen] == '-' &&
         cp1251::IsLetter(static_cast<unsigned char>(line[hyphen - 1]));
}

WordSpan WordSpanAt(std::string_view line, int column) {
  WordSpan span{ClampColumn(line, column), ClampColumn(line, column)};
  // Walks left while the character is a letter or a joining hyphen. In «кто-» at column 4 the
  // hyphen joins, so start is 0; in «(слово» at column 6, start stops at 1.
  while (span.start > 0) {
    const auto before = static_cast<std::size_t>(span.start - 1);
    if (!cp1251::IsLetter(static_cast<unsigned char>(line[before])) && !HyphenJoins(line, before)) break;
    --span.start;
  }
  return span;
}

bool MixesLatinAndCyrillic(std::string_view word) {
  bool latin = false, cyrillic = false;
  for (char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (!cp1251::IsLetter(c)) continue;
    (c < 0x80 ? latin : cyrillic) = true;
  }
  return latin && cyrillic;
}

std::string FoldedCaseAndYo(std::string_view word) {
  std::string out = cp1251::Lower(word);
  for (char& c : out)
    if (static_cast<unsigned char>(c) == 0xB8) c = static_cast<char>(0xE5);  // ё -> е
  return out;
}

std::string WordAtCaret(std::string_view line, int column) {
  const WordSpan span = WordSpanAt(line, column);
  return std::string(
      line.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.end - span.start)));
}

int ListAnchorLength(std::string_view line, int column) {
  column = ClampColumn(line, column);
  const auto space = line.substr(0, static_cast<std::size_t>(column)).rfind(' ');
  // The result is the space's index plus 3: in «мой дом» at column 7 the space is at 3, giving 6.
  return space == std::string_view::npos ? column : static_cast<int>(space) + 1 + 2;
}

std::string ApplyTypedCase(std::string_view typed, std::string_view candidate) {
  std::string out;
  CopyWithTypedCase(typed, candidate, out);
  return out;
}

std::size_t FindCandidates(const WordList& words, std::string_view typed) { return words.findPrefix(typed); }

void NextCandidates(const WordList& words, std::size_t& start, std::size_t count, std::string_view typed,
                    std::vector<std::string>& out) {
  // Where the typed word has capitals, found once for all the lines.
  std::uint64_t capitals = 0;
  // A 64-bit mask can hold the capitals' positions only for typed words of at most 64 characters;
  // longer ones take the per-word copy instead.
  const bool longTyped = typed.size() > 64;
  for (std::size_t k = 0; k < typed.size() && !longTyped; ++k)
    if (IsCapital(static_cast<unsigned char>(typed[k]))) capitals |= std::uint64_t{1} << k;
  std::size_t n = 0;
  for (; n < count && start < words.size(); ++start, ++n) {
    if (out.size() <= n) out.emplace_back();
    if (longTyped) {
      CopyWithTypedCase(typed, words[start], out[n]);
      continue;
    }
    std::string& line = out[n];
    const std::string_view word = words[start];
    line.resize(word.size());  // the strings are reused: no allocation once they are long enough
    std::memcpy(line.data(), word.data(), word.size());
    // m &= m - 1 drops the lowest set bit, and __builtin_ctzll gives that bit's index. The bits
    // come in rising order, so the first index past the word's end can stop the loop.
    for (std::uint64_t m = capitals; m; m &= m - 1) {
      const auto k = static_cast<std::size_t>(__builtin_ctzll(m));
      if (k >= line.size()) break;
      line[k] = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(line[k])));
    }
  }
  // Drops strings left over from an earlier, longer call. When count is 0 or start is already at
  // the end, out becomes empty.
  out.resize(n);
}

Insertion InsertChosenWord(std::string_view line, int column, std::string_view chosen, WordRest rest) {
  const WordSpan span = WordSpanAt(line, column);
  std::size_t end = static_cast<std::size_t>(span.end);
  // With kReplaced, end also runs over the letters behind the caret. Here a hyphen is taken only
  // with a letter on both sides, unlike HyphenJoins, which looks only at the letter before it.
  if (rest == WordRest::kReplaced) {
    auto letter = [&](std::size_t at) {
      return at < line.size() && cp1251::IsLetter(static_cast<unsigned char>(line[at]));
    };
    // The letters behind the caret, and the hyphens that join them («тали-то»).
    while (letter(end) ||
           (end > 0 && end < line.size() && line[end] == '-' && letter(end - 1) && letter(end + 1)))
      ++end;
  }
  // With «при дв три», column 6 and kKept, the span is [4, 6) and end moves past the space to 7.
  // The result is «при два три» with the caret at 8.
  if (end < line.size() && line[end] == ' ') ++end;
  const std::size_t start = static_cast<std::size_t>(span.start);
  std::string out(line.substr(0, start));
  out.append(chosen);
  out += ' ';
  const int caret = static_cast<int>(out.size());
  out.append(line.substr(end));
  return {out, caret};
}

}  // namespace tarvil
