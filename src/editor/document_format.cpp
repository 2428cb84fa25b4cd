#include "editor/document_format.h"

#include "text/cp1251.h"
#include "text/utf8.h"

namespace tarvil {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

template <typename Str>
Str NormalizeLineEnds(const Str& in, LineEnd* firstStyle) {
  Str out;
  out.reserve(in.size());
  bool seen = false;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const auto c = in[i];
    if (c == '\r') {
      const bool crlf = i + 1 < in.size() && in[i + 1] == '\n';
      if (!seen) *firstStyle = crlf ? LineEnd::CrLf : LineEnd::Cr;
      seen = true;
      if (crlf) ++i;
      out.push_back('\n');
    } else {
      if (c == '\n' && !seen) {
        *firstStyle = LineEnd::Lf;
        seen = true;
      }
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

DecodedDocument DecodeDocument(std::string_view bytes) {
  DecodedDocument doc;
  std::u16string raw;
  if (bytes.substr(0, kBom.size()) == kBom) {
    doc.format.encoding = TextEncoding::Utf8Bom;
    bytes.remove_prefix(kBom.size());
    if (!utf8::IsValid(bytes)) {
      // A BOM followed by damaged UTF-8: keep every byte readable rather than guess.
      doc.format.encoding = TextEncoding::Cp1251;
      bytes = std::string_view(bytes.data() - kBom.size(), bytes.size() + kBom.size());
      raw = cp1251::Decode(bytes);
    } else {
      raw = utf8::ToUtf16(bytes);
    }
  } else if (utf8::HasNonAscii(bytes) && utf8::IsValid(bytes)) {
    doc.format.encoding = TextEncoding::Utf8;
    raw = utf8::ToUtf16(bytes);
  } else {
    raw = cp1251::Decode(bytes);
  }
  doc.text = NormalizeLineEnds(raw, &doc.format.lineEnd);
  return doc;
}

bool CanEncodeDocument(std::u16string_view text, const DocumentFormat& format) {
  return format.encoding != TextEncoding::Cp1251 || cp1251::CanEncode(text);
}

std::string EncodeDocument(std::u16string_view text, const DocumentFormat& format) {
  std::u16string withEnds;
  std::u16string_view eol = format.lineEnd == LineEnd::CrLf ? u"\r\n"
                            : format.lineEnd == LineEnd::Lf ? u"\n"
                                                            : u"\r";
  withEnds.reserve(text.size() + text.size() / 32);
  for (char16_t c : text) {
    if (c == u'\n')
      withEnds.append(eol);
    else
      withEnds.push_back(c);
  }
  switch (format.encoding) {
    case TextEncoding::Cp1251: return cp1251::Encode(withEnds);
    case TextEncoding::Utf8: return utf8::FromUtf16(withEnds);
    case TextEncoding::Utf8Bom: return std::string(kBom) + utf8::FromUtf16(withEnds);
  }
  return {};
}

}  // namespace tarvil
