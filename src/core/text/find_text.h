#pragma once
// Finding a phrase in UTF-16 text, as the find and replace panel does it:
// «ё и е не различать» (Ё/ё count as Е/е), «Учитывать регистр» (Cyrillic and
// Latin case) and «Слово целиком». A word is a run of letters and digits; a
// hyphen between a letter and a letter or digit belongs to the word, as in
// «что-то», so «что» as a whole word is not found inside «что-то».
//
// Folding keeps every character one UTF-16 unit long, so a match's position
// and length in the folded text are its position and length in the text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvil {

struct FindOptions {
  bool yoIsYe = true;
  bool matchCase = false;
  bool wholeWord = false;
};

struct TextMatch {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t end() const { return start + length; }
  bool operator==(const TextMatch& other) const { return start == other.start && length == other.length; }
};

// A letter or digit of the alphabets the folding knows (Latin, Cyrillic, Greek).
bool IsWordCharacter(char16_t c);

class TextFinder {
 public:
  TextFinder(std::u16string_view needle, const FindOptions& options);

  bool empty() const { return needle_.empty(); }
  std::size_t needleLength() const { return needle_.size(); }

  // Whether `text` has a match exactly at [start, start + length).
  bool matchesAt(std::u16string_view text, std::size_t start, std::size_t length) const;
  // The first match starting in [from, before); before = npos means the text's end.
  std::optional<TextMatch> next(std::u16string_view text, std::size_t from,
                                std::size_t before = std::u16string_view::npos) const;
  // The last match ending at or before `until` and starting at or after `from`.
  std::optional<TextMatch> previous(std::u16string_view text, std::size_t until, std::size_t from = 0) const;
  // Non-overlapping matches starting in [from, before), left to right; at most `limit`.
  std::vector<TextMatch> all(std::u16string_view text, std::size_t from = 0,
                             std::size_t before = std::u16string_view::npos,
                             std::size_t limit = static_cast<std::size_t>(-1)) const;

  // The next match after `from` (forward) or before it, starting over from the
  // other end of the text when there is none; `wrapped` says that it did.
  std::optional<TextMatch> nextWrapping(std::u16string_view text, std::size_t from,
                                        bool* wrapped = nullptr) const;
  std::optional<TextMatch> previousWrapping(std::u16string_view text, std::size_t until,
                                            bool* wrapped = nullptr) const;

 private:
  bool equalAt(std::u16string_view text, std::size_t start) const;
  bool bounded(std::u16string_view text, std::size_t start) const;
  char16_t fold(char16_t c) const;

  std::u16string needle_;  // folded
  FindOptions options_;
};

struct Replacement {
  std::u16string text;
  std::size_t count = 0;
};

// Every match replaced by `replacement`, left to right; what a replacement
// puts in is never searched again, so a replacement holding the phrase ends.
Replacement ReplaceAll(std::u16string_view text, const TextFinder& finder, std::u16string_view replacement);

}  // namespace tarvil
