/*
 * Checks that the UTF-8 validator accepts well-formed text and rejects malformed byte runs, then
 * converts text to UTF-16 and back.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

using namespace tarvil;

TEST(Utf8, Validity) {
  struct Case {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"plain", true},
      {"\xD0\xBF\xD1\x80\xD0\xB8", true},  // при
      {"\xF0\x9F\x98\x80", true},          // emoji
      {"\xC0\xAF", false},                 // overlong
      {"\xED\xA0\x80", false},             // surrogate
      {"\xF4\x90\x80\x80", false},         // above U+10FFFF
      {"\xD0", false},                     // cut short
      {"\xEF\xF0\xE8", false},             // "при" in code page 1251
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::IsValid(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, RoundTripWithSurrogatePairs) {
  // Two-byte letters, a four-byte character and a three-byte one: the four-byte one must become a
  // surrogate pair and come back unchanged.
  const std::string bytes = "\xD0\xBF\xD1\x80\xD0\xB8 \xF0\x9F\x98\x80 \xE2\x82\xAC";
  const std::u16string text = utf8::ToUtf16(bytes);
  EXPECT_EQ(text, u"при \U0001F600 €");
  EXPECT_EQ(utf8::FromUtf16(text), bytes);
}
