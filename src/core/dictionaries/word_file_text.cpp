#include "dictionaries/word_file_text.h"

#include <optional>

#include "system/error.h"
#include "text/cp1251.h"
#include "text/utf8.h"
#include "texts/dictionaries.h"

namespace tarvil {
namespace {

bool IsControl(char16_t c) {
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F;
}

// Words in code page 1251 hold no NUL and hardly any control bytes; a file of
// anything else (an archive, a picture, UTF-16 read byte by byte) does.
bool PlausibleWords(std::string_view bytes) {
  std::size_t controls = 0;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return false;
    if (IsControl(c)) ++controls;
  }
  return controls < 4 || controls * 16 <= bytes.size();
}

// The bytes as UTF-16 of one byte order, or nothing when they cannot be: an odd
// length, a NUL or another control character, a surrogate out of its pair.
std::optional<std::u16string> Utf16Text(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == 0 || IsControl(c) || c == 0xFFFE || c == 0xFFFF) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return std::nullopt;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return std::nullopt;
    }
  }
  return text;
}

// How much of a text looks like words: ASCII, Cyrillic, Latin-1, punctuation.
std::size_t FamiliarCharacters(std::u16string_view text) {
  std::size_t n = 0;
  for (const char16_t c : text)
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c >= 0x400 && c <= 0x4FF) || (c >= 0x2000 && c <= 0x206F))
      ++n;
  return n;
}

[[noreturn]] void NotWords(const std::string& path) { throw Error(texts::kDictionaryFileBinary, path); }

WordFileText Converted(std::u16string_view text, WordFileEncoding encoding, const std::string& path) {
  WordFileText out;
  out.encoding = encoding;
  std::size_t unfit = 0;
  out.words = cp1251::Encode(text, &unfit);
  if (unfit > 0) {
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find_first_of(u"\r\n", start);
      if (end == std::u16string_view::npos) end = text.size();
      if (!cp1251::CanEncode(text.substr(start, end - start))) ++lines;
      start = end + 1;
    }
    throw Error(texts::DictionaryFileUnmappable(EncodingName(encoding), lines), path);
  }
  if (!PlausibleWords(out.words)) NotWords(path);
  return out;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

const char* EncodingName(WordFileEncoding encoding) {
  switch (encoding) {
    case WordFileEncoding::Cp1251: return "Windows-1251";
    case WordFileEncoding::Utf8: return "UTF-8";
    case WordFileEncoding::Utf16Le:
    case WordFileEncoding::Utf16Be: return "UTF-16";
  }
  return "";
}

WordFileText DecodeWordFile(std::string bytes, const std::string& path) {
  const std::string_view view(bytes);
  if (StartsWith(view, "\xEF\xBB\xBF")) {
    const std::string_view rest = view.substr(3);
    if (!utf8::IsValid(rest)) NotWords(path);
    return Converted(utf8::ToUtf16(rest), WordFileEncoding::Utf8, path);
  }
  const bool plausible = PlausibleWords(view);
  for (const bool bigEndian : {false, true}) {
    // "яю" and "юя" begin code page 1251 words too: the mark counts when the rest
    // reads as UTF-16 that fits the code page, or cannot be code page 1251 text.
    if (!StartsWith(view, bigEndian ? "\xFE\xFF" : "\xFF\xFE")) continue;
    if (const auto text = Utf16Text(view.substr(2), bigEndian))
      if (!plausible || cp1251::CanEncode(*text))
        return Converted(*text, bigEndian ? WordFileEncoding::Utf16Be : WordFileEncoding::Utf16Le, path);
  }
  if (utf8::HasNonAscii(view) && utf8::IsValid(view))
    return Converted(utf8::ToUtf16(view), WordFileEncoding::Utf8, path);
  if (plausible) return {std::move(bytes), WordFileEncoding::Cp1251};
  const auto little = Utf16Text(view, false);
  const auto big = Utf16Text(view, true);
  if (little && (!big || FamiliarCharacters(*little) >= FamiliarCharacters(*big)))
    return Converted(*little, WordFileEncoding::Utf16Le, path);
  if (big) return Converted(*big, WordFileEncoding::Utf16Be, path);
  NotWords(path);
}

}  // namespace tarvil
