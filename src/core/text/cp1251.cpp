/*
 * Converts between code-page-1251 bytes and UTF-16 through a fixed 256-entry table and a reverse
 * table built from it, and maps letter case code by code. The reverse and case tables are built
 * together on the first call that needs them, through tables(); after that every case change and
 * every encode is a lookup. Decode and ToUtf8 read the fixed table directly.
 */
#include "text/cp1251.h"

#include <array>

#include "text/utf8.h"

namespace tarvil::cp1251 {
namespace {

// Indexed by byte; every entry is below kByCharSize, which the reverse table's indexing relies on.
constexpr char16_t kChars[256] = {
    0x00,   0x01,   0x02,   0x03,   0x04,   0x05,   0x06,   0x07,   0x08,   0x09,   0x0A, 0x0B, 0x0C, 0x0D,
    0x0E,   0x0F,   0x10,   0x11,   0x12,   0x13,   0x14,   0x15,   0x16,   0x17,   0x18, 0x19, 0x1A, 0x1B,
    0x1C,   0x1D,   0x1E,   0x1F,   0x20,   0x21,   0x22,   0x23,   0x24,   0x25,   0x26, 0x27, 0x28, 0x29,
    0x2A,   0x2B,   0x2C,   0x2D,   0x2E,   0x2F,   0x30,   0x31,   0x32,   0x33,   0x34, 0x35, 0x36, 0x37,
    0x38,   0x39,   0x3A,   0x3B,   0x3C,   0x3D,   0x3E,   0x3F,   0x40,   0x41,   0x42, 0x43, 0x44, 0x45,
    0x46,   0x47,   0x48,   0x49,   0x4A,   0x4B,   0x4C,   0x4D,   0x4E,   0x4F,   0x50, 0x51, 0x52, 0x53,
    0x54,   0x55,   0x56,   0x57,   0x58,   0x59,   0x5A,   0x5B,   0x5C,   0x5D,   0x5E, 0x5F, 0x60, 0x61,
    0x62,   0x63,   0x64,   0x65,   0x66,   0x67,   0x68,   0x69,   0x6A,   0x6B,   0x6C, 0x6D, 0x6E, 0x6F,
    0x70,   0x71,   0x72,   0x73,   0x74,   0x75,   0x76,   0x77,   0x78,   0x79,   0x7A, 0x7B, 0x7C, 0x7D,
    0x7E,   0x7F,   0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,                  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,                  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,                  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,                  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,                  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,                  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,                  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,                  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,                  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,                  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,                  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,                  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,                  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,                  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,                  // F8
};

// Unicode simple case mapping, for the characters the code page holds.
char16_t UnicodeUpper(char16_t u) {
  if (u >= u'a' && u <= u'z') return u - 0x20;
  if (u >= 0x0430 && u <= 0x044F) return u - 0x20;
  // U+0450..U+045F go down to U+0400..U+040F, so ё U+0451 becomes Ё U+0401.
  if (u >= 0x0450 && u <= 0x045F) return u - 0x50;
  if (u == 0x0491) return 0x0490;
  // µ maps to capital Mu U+039C, which has no code, so Lookup keeps µ as its own upper case.
  if (u == 0x00B5) return 0x039C;
  return u;
}
char16_t UnicodeLower(char16_t u) {
  if (u >= u'A' && u <= u'Z') return u + 0x20;
  if (u >= 0x0410 && u <= 0x042F) return u + 0x20;
  if (u >= 0x0400 && u <= 0x040F) return u + 0x50;
  if (u == 0x0490) return 0x0491;
  return u;
}

struct Tables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, kByCharSize> fromUnicode{};  // 0 = no code (except U+0000)
  Tables() {
    for (int b = 0; b < 256; ++b) {
      const char16_t u = ToUnicode(static_cast<unsigned char>(b));
      // U+0000 gets byte 0 here, so a 0 in this table means either U+0000 or no code.
      fromUnicode[u] = static_cast<unsigned char>(b);
    }
    for (int b = 0; b < 256; ++b) {
      const auto c = static_cast<unsigned char>(b);
      // A cased character without a code falls back to the byte itself, so the case tables never
      // leave the code page.
      upper[b] = Lookup(UnicodeUpper(ToUnicode(c)), c);
      lower[b] = Lookup(UnicodeLower(ToUnicode(c)), c);
    }
  }
  unsigned char Lookup(char16_t u, unsigned char fallback) const {
    if (u < 0x80) return static_cast<unsigned char>(u);
    // Past the ASCII check u is not U+0000, so a 0 entry can only mean no code.
    if (u >= fromUnicode.size() || fromUnicode[u] == 0) return fallback;
    return fromUnicode[u];
  }
};

const Tables& tables() {
  // Built on the first call; the language runs this initialisation once even when threads race.
  static const Tables t;
  return t;
}

}  // namespace

bool IsLetter(unsigned char c) {
  // 0xC0 and above are the А-я range, 0xA8 and 0xB8 the Ё and ё the header lists.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xA8 || c == 0xB8 || c >= 0xC0;
}

unsigned char ToUpper(unsigned char c) { return tables().upper[c]; }
unsigned char ToLower(unsigned char c) { return tables().lower[c]; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(ToUpper(static_cast<unsigned char>(ch)));
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(ToLower(static_cast<unsigned char>(ch)));
  return out;
}

char16_t ToUnicode(unsigned char c) { return kChars[c]; }

const char16_t* CharTable() { return kChars; }
const unsigned char* CodeTable() { return tables().fromUnicode.data(); }

bool FromUnicode(char16_t u, unsigned char& out) {
  // ASCII needs no table; a character at or above kByCharSize has no code.
  if (u < 0x80) {
    out = static_cast<unsigned char>(u);
    return true;
  }
  if (u >= kByCharSize) return false;
  const unsigned char b = tables().fromUnicode[u];
  if (b == 0) return false;
  out = b;
  return true;
}

std::u16string Decode(std::string_view bytes) {
  std::u16string out;
  // One character per byte, so the output has the input's length.
  out.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = kChars[static_cast<unsigned char>(bytes[i])];
  return out;
}

std::string Encode(std::u16string_view text, std::size_t* unmappable, char replacement) {
  std::string out;
  // Sized for one byte per UTF-16 unit; a skipped low surrogate leaves n behind i and the resize
  // trims the spare bytes: "a" then an emoji, three units, gives "a?" with unmappable 1.
  out.resize(text.size());
  std::size_t bad = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char b;
    const char16_t u = text[i];
    if (FromUnicode(u, b)) {
      out[n++] = static_cast<char>(b);
      continue;
    }
    ++bad;
    out[n++] = replacement;
    // A surrogate pair is one character.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      ++i;
  }
  out.resize(n);
  if (unmappable) *unmappable = bad;
  return out;
}

bool CanEncode(std::u16string_view text) {
  unsigned char b;
  // Checks unit by unit, so any surrogate, even one of a valid pair, makes the text unencodable.
  for (char16_t u : text)
    if (!FromUnicode(u, b)) return false;
  return true;
}

std::string FromUtf8(std::string_view utf8Bytes, std::size_t* unmappable) {
  // Invalid UTF-8 is not converted: the bytes come back as they are and none counts as unmappable.
  if (!utf8::IsValid(utf8Bytes)) {
    if (unmappable) *unmappable = 0;
    return std::string(utf8Bytes);
  }
  return Encode(utf8::ToUtf16(utf8Bytes), unmappable);
}

// Every byte decodes, so this conversion cannot fail; 0x98 comes out as U+0098.
std::string ToUtf8(std::string_view cp1251Bytes) { return utf8::FromUtf16(Decode(cp1251Bytes)); }

}  // namespace tarvil::cp1251
