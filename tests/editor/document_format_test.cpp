/*
 * Checks how a file's bytes are decoded into UTF-16 text plus a DocumentFormat (encoding and line
 * end), how they are encoded back, and how the window caption is built. DecodeDocument and
 * EncodeDocument are tested as a pair: a case either compares the decoded text and format, or
 * encodes with the format that decoding found and expects the starting bytes. DecodeDocumentInto
 * also reports whether saving would give back exactly the same bytes, and the test checks that
 * answer against a real encode.
 */
#include "document/document_format.h"

#include <gtest/gtest.h>

#include "document/caption.h"

using namespace tarvil;

namespace {

// One decoding case: text is the expected UTF-16 with every line end turned into \n, and format is
// what saving would use.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
  DocumentFormat format;
};

}  // namespace

// The first line end met decides the format, so "mixed, first wins" gives Lf. With no line end the
// format falls back to CR LF, and plain ASCII counts as code page 1251. In "cr cr lf" the lone CR
// is one break and CR LF is another. A BOM followed by invalid UTF-8 drops to code page 1251, so
// the BOM bytes become text.
TEST(DocumentFormat, DecodesLineEndsAndEncodings) {
  const DecodeCase cases[] = {
      {"crlf", "a\r\nb", u"a\nb", {TextEncoding::Cp1251, LineEnd::CrLf}},
      {"lone lf", "a\nb\n", u"a\nb\n", {TextEncoding::Cp1251, LineEnd::Lf}},
      {"lone cr", "a\rb", u"a\nb", {TextEncoding::Cp1251, LineEnd::Cr}},
      {"mixed, first wins", "a\nb\r\nc\rd", u"a\nb\nc\nd", {TextEncoding::Cp1251, LineEnd::Lf}},
      {"cr cr lf", "a\r\r\nb", u"a\n\nb", {TextEncoding::Cp1251, LineEnd::Cr}},
      {"no line end", "\xEF\xF0\xE8", u"при", {TextEncoding::Cp1251, LineEnd::CrLf}},
      {"empty", "", u"", {TextEncoding::Cp1251, LineEnd::CrLf}},
      {"utf8", "\xD0\xBF\xD1\x80\xD0\xB8\n", u"при\n", {TextEncoding::Utf8, LineEnd::Lf}},
      {"utf8 bom", "\xEF\xBB\xBFok\r\n", u"ok\n", {TextEncoding::Utf8Bom, LineEnd::CrLf}},
      {"ascii is code page 1251", "abc\r\n", u"abc\n", {TextEncoding::Cp1251, LineEnd::CrLf}},
      {"bom then damage",
       "\xEF\xBB\xBF\xFF",
       u"\u043F\u00BB\u0457\u044F",
       {TextEncoding::Cp1251, LineEnd::CrLf}},
  };
  for (const auto& c : cases) {
    const DecodedDocument doc = DecodeDocument(c.bytes);
    EXPECT_EQ(doc.text, c.text) << c.name;
    EXPECT_TRUE(doc.format == c.format) << c.name;
  }
}

TEST(DocumentFormat, SavesBackTheWayItCame) {
  const std::string files[] = {
      "one\r\ntwo\r\n",
      "one\ntwo",
      "one\rtwo\r",
      "\xD0\xBF\xD1\x80\xD0\xB8\n\xD0\xBC\xD0\xB8\xD1\x80",
      "\xEF\xBB\xBF\xD0\xBF\r\n",
      "\xE0\xE1\xE2 \xA8\xB8\r\n\xB9 \x98",
  };
  for (const auto& bytes : files) {
    const DecodedDocument doc = DecodeDocument(bytes);
    EXPECT_EQ(EncodeDocument(doc.text, doc.format), bytes);
  }
}

// Every byte except CR and LF (254 values) must decode as code page 1251 and encode back
// unchanged.
TEST(DocumentFormat, EveryByteButLineEndsRoundTrips) {
  std::string all;
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n') all.push_back(static_cast<char>(c));
  const DecodedDocument doc = DecodeDocument(all);
  EXPECT_EQ(doc.format.encoding, TextEncoding::Cp1251);
  EXPECT_EQ(EncodeDocument(doc.text, doc.format), all);
}

// The check made while decoding must say exactly whether saving gives the same bytes.
TEST(DocumentFormat, DecodingTellsWhetherSavingGivesTheSameBytes) {
  const std::string files[] = {
      "",
      "one",
      "one\r\ntwo\r\n",
      "one\ntwo\n",
      "one\rtwo",
      "one\r\ntwo\nthree",  // mixed line ends
      "one\ntwo\r\n",
      "one\rtwo\n",
      "a\r\r\nb",
      "\xE0\xE1\x98\xFF\r\n\x00\x7F",   // code page 1251, every kind of byte
      "\xD0\xBF\r\n\xD0\xBC\n",         // UTF-8, mixed line ends
      "\xEF\xBB\xBF\xD0\xBF\r\n",       // UTF-8 with BOM
      "\xEF\xBB\xBF\xD0\r\n",           // BOM, then damaged UTF-8
      "\xE2\x80\xA9x\n",                // U+2029: saved as a line end
      "\xE2\x80\xA8 \xF0\x9F\x98\x80",  // U+2028 and a character beyond U+FFFF
  };
  for (const std::string& bytes : files) {
    // The buffer holds one unit per input byte, and the text is then cut to the count the call
    // returns.
    std::u16string text(bytes.size(), u' ');
    DocumentFormat format;
    bool exact = false;
    text.resize(DecodeDocumentInto(bytes, text.data(), &format, &exact));
    // The exact flag must be true only when saving reproduces the bytes. Mixed line ends, for
    // example, are saved with a single kind of line end and so differ.
    EXPECT_EQ(exact, EncodeDocument(text, format) == bytes) << bytes;
  }
}

TEST(DocumentFormat, NewDocumentIsCp1251WithCrLf) {
  const DocumentFormat fresh;
  EXPECT_EQ(EncodeDocument(u"при\nмир", fresh), "\xEF\xF0\xE8\r\n\xEC\xE8\xF0");
  std::size_t unmappable = 9;
  EncodeDocument(u"при\u2029", fresh, &unmappable);
  EXPECT_EQ(unmappable, 0u);
  EXPECT_EQ(EncodeDocument(u"日本 и", fresh, &unmappable), "?? \xE8");
  EXPECT_EQ(unmappable, 2u);
  EncodeDocument(u"日本", {TextEncoding::Utf8, LineEnd::CrLf}, &unmappable);
  EXPECT_EQ(unmappable, 0u);
}

// The caption is the program name, the last part of the path, and "*" while unsaved. An empty
// name, or one shorter than four characters, shows the new-document name.
TEST(Caption, FollowsFileNameAndSavedState) {
  struct Case {
    std::string file;
    bool saved;
    std::string caption;
  } cases[] = {
      {"", true, "Тарвиль 1- Новый.txt"},
      {"", false, "Тарвиль 1- Новый.txt*"},
      {"a.t", true, "Тарвиль 1- Новый.txt"},  // fewer than 4 characters: no file
      {"/home/u/Тексты/a.txt", true, "Тарвиль 1- a.txt"},
      {"/home/u/Тексты/a.txt", false, "Тарвиль 1- a.txt*"},
      {"/tmp/Мой текст.txt", false, "Тарвиль 1- Мой текст.txt*"},
  };
  for (const auto& c : cases) EXPECT_EQ(CaptionFor(c.file, c.saved), c.caption) << c.file;
}
