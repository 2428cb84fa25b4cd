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
// A hyphen right behind a letter belongs to the word ("кто-то", "из-за").
bool HyphenJoins(std::string_view line, std::size_t hyphen);
// The word being typed: [start, column) of the letters, and of the hyphens that
// join them, in front of the caret. Letters behind the caret are not part of it
// (typing at the start of a word begins a word of its own). Quotes, brackets,
// Tab, signs and digits before the word are not part of it.
struct WordSpan {
  int start = 0;
  int end = 0;  // the caret
};
WordSpan WordSpanAt(std::string_view line, int column);
// The word being typed: the characters of WordSpanAt.
std::string WordAtCaret(std::string_view line, int column);
// The word holds both Latin and Cyrillic letters (a layout switched mid-word).
bool MixesLatinAndCyrillic(std::string_view word);
// The word as a list shows it once: lower case, ё as е.
std::string FoldedCaseAndYo(std::string_view word);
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
void NextCandidates(const WordList& words, std::size_t& start, std::size_t count, std::string_view typed,
                    std::vector<std::string>& out);

struct Insertion {
  std::string line;
  int column;  // the caret, behind the inserted space
};
// The letters right behind the caret when a word is taken from the list.
enum class WordRest {
  kReplaced,  // the caret is inside the word being edited: the word goes whole
  kKept,      // the word was typed in front of them («дв» before «три»): they stay
};
// Replaces the word being typed (with the rest of its letters behind the caret
// when `rest` says so, and one space behind it) with `chosen` and a space;
// whatever stands before the word or behind it stays.
Insertion InsertChosenWord(std::string_view line, int column, std::string_view chosen,
                           WordRest rest = WordRest::kKept);

}  // namespace tarvil
