#pragma once
// How a document's bytes become text and back: the encoding (code page 1251 or
// UTF-8) and the line-end style are detected on opening and kept for saving.
// Inside the program a line end is '\n'.

#include <string>
#include <string_view>

namespace tarvil {

enum class TextEncoding { Cp1251, Utf8, Utf8Bom };
enum class LineEnd { CrLf, Lf, Cr };

struct DocumentFormat {
  TextEncoding encoding = TextEncoding::Cp1251;  // a new document: code page 1251,
  LineEnd lineEnd = LineEnd::CrLf;               // lines ended by CR LF
  bool operator==(const DocumentFormat& o) const { return encoding == o.encoding && lineEnd == o.lineEnd; }
};

struct DecodedDocument {
  std::u16string text;
  DocumentFormat format;
};

// UTF-8 when the bytes start with its BOM, or are valid UTF-8 holding at least one
// non-ASCII character; code page 1251 otherwise. CR LF, a lone CR and a lone LF
// each become '\n'; the style of the first line end is the document's style.
DecodedDocument DecodeDocument(std::string_view bytes);
// The same into a caller's buffer of at least bytes.size() characters (the text is
// never longer than the bytes); returns the text's length. Saves a copy of a large text.
// `exact`, when given, tells whether EncodeDocument(text, *format) gives back exactly
// `bytes`: decided while decoding, without encoding the text again.
std::size_t DecodeDocumentInto(std::string_view bytes, char16_t* out, DocumentFormat* format,
                               bool* exact = nullptr);

// Every '\n' (and U+2029, the text area's paragraph separator) becomes the
// format's line end; no line end is added after the last line. Characters the
// encoding cannot hold become '?' and are counted in `unmappable`: a caller that
// gets a count above 0 must not write the bytes without asking.
std::string EncodeDocument(std::u16string_view text, const DocumentFormat& format,
                           std::size_t* unmappable = nullptr);

}  // namespace tarvil
