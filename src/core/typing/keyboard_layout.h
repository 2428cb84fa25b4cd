#pragma once
// The two keyboard layouts a Russian typist switches between: the standard
// Linux "us" (QWERTY) and "ru" (ЙЦУКЕН). A character typed on one of them
// stands for the key pressed; the same key on the other layout types its
// counterpart. Code page 1251 bytes; every character maps to one character.

#include <string>
#include <string_view>

namespace tarvil::layout {

// The character the key that typed `latin` on the "us" layout types on the
// "ru" layout: 'g' -> 'п', ',' -> 'б', '/' -> '.', '?' -> ',', '&' -> '?'.
// Characters the same on both (digits, space, '!') map to themselves.
unsigned char ToRussianKey(unsigned char latin);
// The other way: 'п' -> 'g', 'б' -> ',', '.' -> '/', ',' -> '?'.
unsigned char ToLatinKey(unsigned char russian);

bool IsLatinLetter(unsigned char c);
bool IsCyrillicLetter(unsigned char c);

// Which alphabet the letters of `text` are in, by the majority.
enum class Alphabet { kNone, kLatin, kCyrillic };
Alphabet LettersOf(std::string_view text);

// Every character of `text` as typed with the other layout: Latin letters make
// Cyrillic ones (and the other way) by the majority of the letters.
std::string SwitchLayout(std::string_view text);
std::string ToRussianKeys(std::string_view text);
std::string ToLatinKeys(std::string_view text);

}  // namespace tarvil::layout
