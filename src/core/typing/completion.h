#pragma once
// Word completion on code-page-1251 text: the word at the caret, where a chosen
// word goes, the case carried over from the typed word, and the search.
// Columns are 0-based counts of the characters before the caret.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/word_list.h"

namespace tarvil {

inline constexpr std::size_t kNoMatch = WordList::npos;

// The characters of the letter class, in order.
std::string LettersOnly(std::string_view text);
// The letters around the caret: [start, end) of the run of letters that holds
// the caret or ends or begins at it. Quotes, brackets, Tab, signs and digits
// before the word are not part of it.
struct WordSpan {
  int start = 0;
  int end = 0;
};
WordSpan WordSpanAt(std::string_view line, int column);
// The word around the caret: the letters of WordSpanAt.
std::string WordAtCaret(std::string_view line, int column);
// In the first `column` characters: the last space's position + 2 when there is
// a space, otherwise `column`.
int ListAnchorLength(std::string_view line, int column);
// The candidate with the typed word's capitals (A-Z, А-Я) carried over, position by position.
std::string ApplyTypedCase(std::string_view typed, std::string_view candidate);
// Index of the first word whose letters begin with the typed word's letters
// (case, ё/е and non-letters aside), or kNoMatch. The list must be sorted.
std::size_t FindCandidates(const WordList& words, std::string_view typed);
// Up to `count` words from index `start`, each with the typed case, into `out`
// (its strings are reused); `start` moves on.
void NextCandidates(const WordList& words, std::size_t& start, std::size_t count,
                    std::string_view typed, std::vector<std::string>& out);

struct Insertion {
  std::string line;
  int column;  // the caret, behind the inserted space
};
// Replaces exactly the letters of the word at the caret (and one space behind
// them) with `chosen` and a space; whatever stands before the word stays.
Insertion InsertChosenWord(std::string_view line, int column, std::string_view chosen);

}  // namespace tarvil
