#include "typing/completion.h"

#include <algorithm>

#include "text/cp1251.h"

namespace tarvil {
namespace {

bool IsCapital(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF); }

// `out` := the word with the typed word's capitals carried over; reuses out's storage.
void CopyWithTypedCase(std::string_view typed, std::string_view word, std::string& out) {
  out.assign(word.data(), word.size());
  for (std::size_t k = 0; k < out.size() && k < typed.size(); ++k)
    if (IsCapital(static_cast<unsigned char>(typed[k])))
      out[k] = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(out[k])));
}

int ClampColumn(std::string_view line, int column) {
  return std::clamp(column, 0, static_cast<int>(line.size()));
}

}  // namespace

std::string LettersOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (cp1251::IsLetter(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

std::string WordAtCaret(std::string_view line, int column) {
  if (line.find(' ') == std::string_view::npos) return std::string(line);
  column = ClampColumn(line, column);
  std::string_view before = line.substr(0, static_cast<std::size_t>(column));
  std::string_view after = line.substr(static_cast<std::size_t>(column));
  if (const auto space = before.rfind(' '); space != std::string_view::npos)
    before.remove_prefix(space + 1);
  if (const auto space = after.find(' '); space != std::string_view::npos)
    after = after.substr(0, space);
  return LettersOnly(std::string(before) + std::string(after));
}

int WordStartColumn(std::string_view line, int column) {
  const std::string_view head = line.substr(0, static_cast<std::size_t>(ClampColumn(line, column)));
  const auto at = head.find_last_of(" 1234567890");
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int ListAnchorLength(std::string_view line, int column) {
  column = ClampColumn(line, column);
  const auto space = line.substr(0, static_cast<std::size_t>(column)).rfind(' ');
  return space == std::string_view::npos ? column : static_cast<int>(space) + 1 + 2;
}

std::string ApplyTypedCase(std::string_view typed, std::string_view candidate) {
  std::string out;
  CopyWithTypedCase(typed, candidate, out);
  return out;
}

std::size_t FindCandidates(const WordList& words, std::string_view typed) {
  return words.findPrefix(typed);
}

void NextCandidates(const WordList& words, std::size_t& start, std::size_t count,
                    std::string_view typed, std::vector<std::string>& out) {
  std::size_t n = 0;
  for (; n < count && start < words.size(); ++start, ++n) {
    if (out.size() <= n) out.emplace_back();
    CopyWithTypedCase(typed, words[start], out[n]);
  }
  out.resize(n);
}

Insertion InsertChosenWord(std::string_view line, int column, std::string_view typedWord,
                           std::string_view chosen, bool glued) {
  const std::string word = std::string(chosen) + " ";
  const std::size_t d = std::min<std::size_t>(
      static_cast<std::size_t>(WordStartColumn(line, column) + (glued ? 1 : 0)), line.size());
  std::string out(line);
  out.erase(d, typedWord.size() + 1);
  out.insert(d, word);
  return {out, static_cast<int>(d + word.size())};
}

}  // namespace tarvil
