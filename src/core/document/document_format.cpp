#include "document/document_format.h"

#include "system/memory.h"
#include "text/cp1251.h"
#include "text/utf8.h"

namespace tarvil {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One pass: CR LF, lone CR and lone LF become '\n'; the first one seen sets the
// style. `exact` turns false on a line end of another style or a character that
// saving would write as a line end (U+2029). Returns the number of characters
// written to `out` (at most in.size()).
template <typename Char, typename Convert>
std::size_t DecodeLines(std::basic_string_view<Char> in, char16_t* out, LineEnd* style, bool* exact,
                        Convert convert) {
  char16_t* o = out;
  bool seen = false;
  bool same = true;
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Char c = in[i];
    if (c == Char('\r')) {
      const bool crlf = i + 1 < n && in[i + 1] == Char('\n');
      const LineEnd found = crlf ? LineEnd::CrLf : LineEnd::Cr;
      if (!seen) *style = found;
      same &= *style == found;
      seen = true;
      i += crlf;
      *o++ = u'\n';
    } else if (c == Char('\n')) {
      if (!seen) *style = LineEnd::Lf;
      same &= *style == LineEnd::Lf;
      seen = true;
      *o++ = u'\n';
    } else {
      const char16_t u = convert(c);
      same &= u != 0x2029;
      *o++ = u;
    }
  }
  if (exact) *exact = same;
  return static_cast<std::size_t>(o - out);
}

bool IsLineEnd(char16_t c) { return c == u'\n' || c == 0x2029; }

}  // namespace

std::size_t DecodeDocumentInto(std::string_view bytes, char16_t* out, DocumentFormat* format, bool* exact) {
  *format = DocumentFormat();
  LineEnd* style = &format->lineEnd;
  const bool bom = bytes.substr(0, kBom.size()) == kBom;
  const std::string_view body = bom ? bytes.substr(kBom.size()) : bytes;
  if ((bom || utf8::HasNonAscii(body)) && utf8::IsValid(body)) {
    format->encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    const std::u16string wide = utf8::ToUtf16(body);
    return DecodeLines(std::u16string_view(wide), out, style, exact, [](char16_t c) { return c; });
  }
  // Code page 1251, also for a BOM followed by damaged UTF-8: every byte stays readable.
  const char16_t* chars = cp1251::CharTable();
  return DecodeLines(bytes, out, style, exact,
                     [chars](char c) { return chars[static_cast<unsigned char>(c)]; });
}

DecodedDocument DecodeDocument(std::string_view bytes) {
  DecodedDocument doc;
  doc.text.resize(bytes.size());
  doc.text.resize(DecodeDocumentInto(bytes, doc.text.data(), &doc.format));
  return doc;
}

std::string EncodeDocument(std::u16string_view text, const DocumentFormat& format, std::size_t* unmappable) {
  if (unmappable) *unmappable = 0;
  const std::string_view eol = format.lineEnd == LineEnd::CrLf ? "\r\n"
                               : format.lineEnd == LineEnd::Lf ? "\n"
                                                               : "\r";
  if (format.encoding == TextEncoding::Cp1251) {
    std::size_t lines = 0;
    if (eol.size() > 1)
      for (char16_t c : text) lines += (c == u'\n') | (c == 0x2029);
    std::string out;
    const std::size_t size = text.size() + lines * (eol.size() - 1);
    out.reserve(size);
    AdviseLargeBuffer(out.data(), size);
    out.resize(size);
    char* o = out.data();
    const unsigned char* codes = cp1251::CodeTable();
    std::size_t bad = 0;
    for (char16_t c : text) {
      // Letters, digits and signs take the first branch; line ends, U+0000 and
      // characters without a code are rare and take the second.
      const unsigned char b = c < cp1251::kByCharSize ? codes[c] : 0;
      if (b != 0 && b != '\n') {
        *o++ = static_cast<char>(b);
      } else if (IsLineEnd(c)) {
        for (char e : eol) *o++ = e;
      } else if (c == 0) {
        *o++ = '\0';
      } else {
        *o++ = '?';
        ++bad;
      }
    }
    if (unmappable) *unmappable = bad;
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
