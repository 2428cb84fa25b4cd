#pragma once
// UTF-8 <-> UTF-16 for documents that arrive in UTF-8.

#include <string>
#include <string_view>

namespace tarvil::utf8 {

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValid(std::string_view bytes);
bool HasNonAscii(std::string_view bytes);
// Input must be valid UTF-8.
std::u16string ToUtf16(std::string_view bytes);
// Lone surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view text);

}  // namespace tarvil::utf8
