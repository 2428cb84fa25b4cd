/*
 * Maps code page 1251 characters between the keys of the us and ru layouts through two 256-entry
 * tables built once on first use. Both tables start as identity, so unpaired characters pass
 * through unchanged; SwitchLayout picks the direction by which alphabet has more letters.
 */
#include "typing/keyboard_layout.h"

#include <array>

#include "text/cp1251.h"

namespace tarvil::layout {
namespace {

// The keys that type different characters on the two layouts, "us" then "ru".
constexpr std::string_view kLatinKeys =
    "qwertyuiop[]asdfghjkl;'zxcvbnm,./`"
    "QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?~"
    "@#$^&|";
// Paired with kLatinKeys by position, so both strings must list keys in the same order; it is
// converted from UTF-8 to 1251 before use.
constexpr std::string_view kRussianKeysUtf8 =
    "йцукенгшщзхъфывапролджэячсмитьбю.ё"
    "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,Ё"
    "\"№;:?/";

struct Tables {
  std::array<unsigned char, 256> toRussian{};
  std::array<unsigned char, 256> toLatin{};
  Tables() {
    for (int c = 0; c < 256; ++c) toRussian[c] = toLatin[c] = static_cast<unsigned char>(c);
    const std::string russian = cp1251::FromUtf8(kRussianKeysUtf8);
    // Stops at the shorter string, so an unmatched tail key keeps its identity mapping.
    for (std::size_t i = 0; i < kLatinKeys.size() && i < russian.size(); ++i) {
      const auto latin = static_cast<unsigned char>(kLatinKeys[i]);
      const auto cyrillic = static_cast<unsigned char>(russian[i]);
      toRussian[latin] = cyrillic;
      toLatin[cyrillic] = latin;
    }
  }
};

// Function-local static: built on the first call, with thread-safe initialisation guaranteed since
// C++11.
const Tables& Table() {
  static const Tables tables;
  return tables;
}

}  // namespace

unsigned char ToRussianKey(unsigned char latin) { return Table().toRussian[latin]; }
unsigned char ToLatinKey(unsigned char russian) { return Table().toLatin[russian]; }

bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// In 1251 every byte from 0xC0 up is a Cyrillic letter, plus Ё at 0xA8 and ё at 0xB8.
bool IsCyrillicLetter(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

Alphabet LettersOf(std::string_view text) {
  std::size_t latin = 0, cyrillic = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    latin += IsLatinLetter(c);
    cyrillic += IsCyrillicLetter(c);
  }
  if (latin == 0 && cyrillic == 0) return Alphabet::kNone;
  // Ties go to Latin: "ab" with "вг" counts 2 to 2 and returns kLatin.
  return latin >= cyrillic ? Alphabet::kLatin : Alphabet::kCyrillic;
}

std::string ToRussianKeys(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(ToRussianKey(static_cast<unsigned char>(ch)));
  return out;
}

std::string ToLatinKeys(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(ToLatinKey(static_cast<unsigned char>(ch)));
  return out;
}

std::string SwitchLayout(std::string_view text) {
  switch (LettersOf(text)) {
    case Alphabet::kLatin: return ToRussianKeys(text);
    case Alphabet::kCyrillic: return ToLatinKeys(text);
    case Alphabet::kNone: break;
  }
  return std::string(text);
}

}  // namespace tarvil::layout
