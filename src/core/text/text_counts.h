#pragma once
// Words and characters of a text, as editors count them for an article:
// characters with spaces and without. Works on UTF-16 code units so that the
// window's text is counted as it stands, without conversion.
//
// - A line break (CR, LF, CR LF, U+2028, U+2029) is no character and separates
//   words; CR LF and LF give the same counts.
// - A character is a code point: a surrogate pair counts once.
// - Spaces are the space, the tab, the no-break spaces and the other Unicode
//   spaces; they are characters, but not characters «без пробелов».
// - A word is a run of characters between spaces, line breaks and the dashes
//   «—» and «–» that holds at least one letter or digit: «что-то»,
//   «Ростов-на-Дону», «т. е.» (two), «2024», «слово,» are words; a lone «—»,
//   «-», «…» or «»» is not.

#include <cstdint>
#include <string_view>

namespace tarvil {

struct TextCounts {
  std::int64_t words = 0;
  std::int64_t characters = 0;  // spaces included, line breaks not
  std::int64_t nonSpace = 0;    // characters that are not spaces

  TextCounts& operator+=(const TextCounts& other) {
    words += other.words;
    characters += other.characters;
    nonSpace += other.nonSpace;
    return *this;
  }
  TextCounts& operator-=(const TextCounts& other) {
    words -= other.words;
    characters -= other.characters;
    nonSpace -= other.nonSpace;
    return *this;
  }
  bool operator==(const TextCounts& other) const {
    return words == other.words && characters == other.characters && nonSpace == other.nonSpace;
  }
};

TextCounts CountText(std::u16string_view text);

}  // namespace tarvil
