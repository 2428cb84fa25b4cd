#pragma once
// What a word file's bytes hold. The program's own word files are code page 1251,
// but a user may put a file saved as UTF-8 or UTF-16 (or no text at all) in the
// folder. Such a file is read into code page 1251 only when nothing of it is lost;
// otherwise it is refused and left as it is, so that no write ever replaces it
// with something made of its bytes misread.

#include <string>
#include <string_view>

namespace tarvil {

enum class WordFileEncoding { Cp1251, Utf8, Utf16Le, Utf16Be };

struct WordFileText {
  std::string words;  // code page 1251, one word per line
  WordFileEncoding encoding = WordFileEncoding::Cp1251;
};

// The file's words in code page 1251. A UTF-8 file (with a BOM, or valid UTF-8
// with a non-ASCII character) and a UTF-16 file (with a BOM, or without one when
// its bytes cannot be code page 1251 text and read as UTF-16 without a fault) are
// converted when every character has a code in code page 1251. Throws Error (in
// Russian, naming `path`, UTF-8) when the bytes are no text (a NUL byte, or many
// control bytes) or hold characters code page 1251 lacks.
WordFileText DecodeWordFile(std::string bytes, const std::string& path);

// The encoding's name for messages ("UTF-8", "UTF-16").
const char* EncodingName(WordFileEncoding encoding);

}  // namespace tarvil
