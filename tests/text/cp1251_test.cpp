/*
 * Checks the code page 1251 helpers over all 256 bytes: which bytes count as letters, that the
 * case tables agree with Qt's Unicode case mapping, that every byte decodes and encodes back, and
 * that characters without a code are counted.
 */
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

using namespace tarvil;

TEST(Cp1251, LetterClassIsLatinCyrillicAndYo) {
  for (int c = 0; c < 256; ++c) {
    // 168 and 184 are Ё and ё, and every byte from 192 up is a Cyrillic letter.
    const bool expected = (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c == 168 || c == 184 || c >= 192;
    EXPECT_EQ(cp1251::IsLetter(static_cast<unsigned char>(c)), expected) << c;
  }
}

TEST(Cp1251, CaseTablesMatchUnicodeForAll256Codes) {
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    const QChar ch(cp1251::ToUnicode(b));
    unsigned char up = b, low = b;
    // Where the other case has no code in the page, the byte stays as it is.
    if (!cp1251::FromUnicode(ch.toUpper().unicode(), up)) up = b;
    // Qt's mapping serves as the reference for both directions.
    if (!cp1251::FromUnicode(ch.toLower().unicode(), low)) low = b;
    EXPECT_EQ(cp1251::ToUpper(b), up) << c;
    EXPECT_EQ(cp1251::ToLower(b), low) << c;
  }
  EXPECT_EQ(cp1251::Upper("\xB8\xEB\xEA\xE0 abc"), "\xA8\xCB\xCA\xC0 ABC");  // ёлка abc
  EXPECT_EQ(cp1251::Lower("\xA8\xCB\xCA\xC0"), "\xB8\xEB\xEA\xE0");
}

TEST(Cp1251, AllBytesRoundTripThroughUnicode) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  const std::u16string text = cp1251::Decode(all);
  ASSERT_EQ(text.size(), 256u);
  EXPECT_EQ(text[0xC0], u'А');
  EXPECT_EQ(text[0xA8], u'Ё');
  EXPECT_EQ(text[0xB9], u'№');
  std::size_t bad = 99;
  EXPECT_EQ(cp1251::Encode(text, &bad), all);
  EXPECT_EQ(bad, 0u);
  EXPECT_TRUE(cp1251::CanEncode(text));
}

TEST(Cp1251, CharactersWithoutCodeAreCounted) {
  // "a€ב😀b": € has a code, Hebrew and the emoji (a surrogate pair) do not.
  const std::u16string text = u"a\u20AC\u05D1\U0001F600b";
  std::size_t bad = 0;
  // The surrogate pair counts as one character without a code and gives a single '?'.
  EXPECT_EQ(cp1251::Encode(text, &bad), "a\x88??b");
  EXPECT_EQ(bad, 2u);
  EXPECT_FALSE(cp1251::CanEncode(text));
}
