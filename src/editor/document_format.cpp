/*
 * Converts between a file's bytes and UTF-16 text, along with the encoding and line-end style the
 * file used. DecodeDocument takes UTF-8 when the body is valid UTF-8 and either has a BOM or
 * non-ASCII bytes; any other input is read as code page 1251. Both paths turn every line end into
 * '\n' and record the style of the first one. EncodeDocument turns '\n' and U+2029 back into that
 * style, then writes 1251 bytes, or UTF-8 with the BOM put back.
 */
#include "editor/document_format.h"

#include "text/cp1251.h"
#include "text/utf8.h"

namespace tarvil {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One pass: CR LF, lone CR and lone LF become '\n'; the first one seen sets the style.
template <typename Char, typename Convert>
std::u16string DecodeLines(std::basic_string_view<Char> in, LineEnd* style, Convert convert) {
  std::u16string out;
  // Each input unit writes at most one output unit (a CR LF pair writes one), so the pointer never
  // runs past the end; the excess is cut below.
  out.resize(in.size());
  char16_t* o = out.data();
  bool seen = false;
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Char c = in[i];
    if (c == Char('\r')) {
      const bool crlf = i + 1 < n && in[i + 1] == Char('\n');
      // Only the first line end sets the style; with no line end at all the style keeps its
      // default.
      if (!seen) *style = crlf ? LineEnd::CrLf : LineEnd::Cr;
      seen = true;
      i += crlf;
      *o++ = u'\n';
    } else if (c == Char('\n')) {
      if (!seen) *style = LineEnd::Lf;
      seen = true;
      *o++ = u'\n';
    } else {
      *o++ = convert(c);
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

bool IsLineEnd(char16_t c) { return c == u'\n' || c == 0x2029; }

}  // namespace

DecodedDocument DecodeDocument(std::string_view bytes) {
  DecodedDocument doc;
  LineEnd* style = &doc.format.lineEnd;
  const bool bom = bytes.substr(0, kBom.size()) == kBom;
  const std::string_view body = bom ? bytes.substr(kBom.size()) : bytes;
  // Plain ASCII without a BOM goes to the 1251 branch, which gives the same characters.
  if ((bom || utf8::HasNonAscii(body)) && utf8::IsValid(body)) {
    doc.format.encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    const std::u16string wide = utf8::ToUtf16(body);
    doc.text = DecodeLines(std::u16string_view(wide), style, [](char16_t c) { return c; });
  } else {
    // Code page 1251, also for a BOM followed by damaged UTF-8: every byte stays readable.
    const char16_t* chars = cp1251::CharTable();
    doc.text = DecodeLines(bytes, style,
                           [chars](char c) { return chars[static_cast<unsigned char>(c)]; });
  }
  return doc;
}

std::string EncodeDocument(std::u16string_view text, const DocumentFormat& format,
                           std::size_t* unmappable) {
  if (unmappable) *unmappable = 0;
  const std::string_view eol = format.lineEnd == LineEnd::CrLf ? "\r\n"
                               : format.lineEnd == LineEnd::Lf ? "\n"
                                                               : "\r";
  if (format.encoding == TextEncoding::Cp1251) {
    std::size_t lines = 0;
    for (char16_t c : text) lines += IsLineEnd(c);
    std::string out;
    // Each line end grows by eol.size() - 1 bytes: "a\nb" with CR LF needs 3 + 1 = 4.
    out.resize(text.size() + lines * (eol.size() - 1));
    char* o = out.data();
    const unsigned char* codes = cp1251::CodeTable();
    for (char16_t c : text) {
      if (c < 0x80 && c != u'\n') {
        *o++ = static_cast<char>(c);
      } else if (IsLineEnd(c)) {
        for (char e : eol) *o++ = e;
      } else {
        // A character outside the table, or one mapped to 0, is written as '?' and counted.
        const unsigned char b = c < cp1251::kByCharSize ? codes[c] : 0;
        *o++ = b ? static_cast<char>(b) : '?';
        if (!b && unmappable) ++*unmappable;
      }
    }
    return out;
  }
  std::u16string withEnds;
  withEnds.reserve(text.size() + text.size() / 32);
  for (char16_t c : text) {
    if (IsLineEnd(c))
      for (char e : eol) withEnds.push_back(static_cast<char16_t>(e));
    else
      withEnds.push_back(c);
  }
  std::string out = utf8::FromUtf16(withEnds);
  if (format.encoding == TextEncoding::Utf8Bom) out.insert(0, kBom);
  return out;
}

}  // namespace tarvil
