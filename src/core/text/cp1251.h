#pragma once
// Single-byte text in code page 1251: the letter class, the case tables and the
// one converter between these bytes and Unicode (UTF-16). Every other module that
// turns code-page-1251 bytes into characters or back goes through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvil::cp1251 {

// Latin A-Z a-z, Ё ё and А-я; every other code is a non-letter.
bool IsLetter(unsigned char c);

// Unicode case mapping of each code's character, kept where the other case has
// no code in code page 1251 (µ, for example).
unsigned char ToUpper(unsigned char c);
unsigned char ToLower(unsigned char c);
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);

// Every one of the 256 codes has a character; 0x98, unassigned in the code page,
// stands for U+0098 so that any byte sequence survives a round trip.
char16_t ToUnicode(unsigned char c);
// False when the character has no code.
bool FromUnicode(char16_t u, unsigned char& out);

// Lookup tables for tight loops: 256 characters by code, and codes by character
// below kByCharSize (0 = no code, except for U+0000).
const char16_t* CharTable();
inline constexpr std::size_t kByCharSize = 0x2200;
const unsigned char* CodeTable();

std::u16string Decode(std::string_view bytes);
// Characters without a code become `replacement`; `unmappable` receives their count.
std::string Encode(std::u16string_view text, std::size_t* unmappable = nullptr, char replacement = '?');
bool CanEncode(std::u16string_view text);

// Program texts written in UTF-8 (source code, file-system names) to and from the code page.
std::string FromUtf8(std::string_view utf8, std::size_t* unmappable = nullptr);
std::string ToUtf8(std::string_view cp1251Bytes);

}  // namespace tarvil::cp1251
