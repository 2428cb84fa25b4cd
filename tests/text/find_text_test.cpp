#include "text/find_text.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

using namespace tarvil;

namespace {

std::string Utf8(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)).toStdString(); }

// Every match of `needle` as [start, length) pairs.
std::vector<std::pair<std::size_t, std::size_t>> Matches(std::u16string_view text, std::u16string_view needle,
                                                         const FindOptions& options) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const TextMatch& m : TextFinder(needle, options).all(text)) out.emplace_back(m.start, m.length);
  return out;
}

constexpr FindOptions kDefault{};  // ё = е, any case, any part of a word
constexpr FindOptions kStrictYo{false, false, false};
constexpr FindOptions kCase{true, true, false};
constexpr FindOptions kWord{true, false, true};
constexpr FindOptions kCaseWord{true, true, true};

}  // namespace

TEST(FindText, MatchesByOptions) {
  using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
  struct Case {
    const char16_t* text;
    const char16_t* needle;
    FindOptions options;
    Pairs expected;
  } cases[] = {
      // ё and е, both ways and in capitals
      {u"ёлка елка Ёлка Елка", u"елка", kDefault, {{0, 4}, {5, 4}, {10, 4}, {15, 4}}},
      {u"ёлка елка Ёлка Елка", u"ёлка", kDefault, {{0, 4}, {5, 4}, {10, 4}, {15, 4}}},
      {u"ёлка елка Ёлка Елка", u"ёлка", kStrictYo, {{0, 4}, {10, 4}}},
      {u"ёлка елка Ёлка Елка", u"елка", kStrictYo, {{5, 4}, {15, 4}}},
      {u"ёлка елка Ёлка Елка", u"Ёлка", kCase, {{10, 4}, {15, 4}}},
      // case: Cyrillic and Latin
      {u"Мир мир МИР Mir MIR", u"мир", kDefault, {{0, 3}, {4, 3}, {8, 3}}},
      {u"Мир мир МИР Mir MIR", u"мир", kCase, {{4, 3}}},
      {u"Мир мир МИР Mir MIR", u"mir", kDefault, {{12, 3}, {16, 3}}},
      {u"Мир мир МИР Mir MIR", u"MIR", kCase, {{16, 3}}},
      // whole words: letters and digits make a word, punctuation ends it
      {u"кот котёнок скот кот, (кот) кот2", u"кот", kWord, {{0, 3}, {17, 3}, {23, 3}}},
      {u"кот котёнок скот", u"кот", kDefault, {{0, 3}, {4, 3}, {13, 3}}},
      {u"Кот кот", u"кот", kCaseWord, {{4, 3}}},
      // a hyphen between letters belongs to the word
      {u"что-то что что- -что что", u"что", kWord, {{7, 3}, {11, 3}, {17, 3}, {21, 3}}},
      {u"что-то что-нибудь", u"что-то", kWord, {{0, 6}}},
      {u"кто-то, что-то", u"то", kWord, {}},
      {u"123 1234 №123", u"123", kWord, {{0, 3}, {10, 3}}},
      // matches at both ends of the text, and the whole text
      {u"абв", u"абв", kWord, {{0, 3}}},
      {u"аб аб", u"аб", kWord, {{0, 2}, {3, 2}}},
      {u"ааа", u"аа", kDefault, {{0, 2}}},  // matches do not overlap
      // an empty needle, a needle longer than the text
      {u"текст", u"", kDefault, {}},
      {u"", u"", kDefault, {}},
      {u"ab", u"abc", kDefault, {}},
      // lines are separated by U+2029 in a document's text
      {u"строка\u2029строка", u"строка", kWord, {{0, 6}, {7, 6}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Matches(c.text, c.needle, c.options), c.expected) << Utf8(c.text) << " / " << Utf8(c.needle);
}

// The folding keeps to Qt's own case mapping for the Latin, Greek and Cyrillic letters.
TEST(FindText, CaseFoldingAgreesWithQt) {
  for (char16_t c = 0; c < 0x530; ++c) {
    const QChar q(c);
    if ((c >= 0x180 && c < 0x391) || (c > 0x3AB && c < 0x400)) continue;  // rarer letters: as they are
    if (c == 0x130) continue;                                             // İ lowers to two characters
    if (!q.isLetter() || q.toLower() == q) continue;
    const std::u16string upper(1, c), lower(1, static_cast<char16_t>(q.toLower().unicode()));
    EXPECT_EQ(TextFinder(lower, kStrictYo).all(upper).size(), 1u) << std::hex << int(c);
  }
  for (char16_t c : {u'ё', u'Ё', u'ж', u'Z', u'7'}) EXPECT_TRUE(IsWordCharacter(c));
  for (char16_t c : {u' ', u'-', u',', u'«', u'\u2029', u'—'}) EXPECT_FALSE(IsWordCharacter(c));
}

TEST(FindText, NextAndPreviousWrapAround) {
  const std::u16string text = u"раз два раз три раз";  // раз at 0, 8, 16
  const TextFinder finder(u"раз", kWord);
  bool wrapped = true;
  struct Step {
    std::size_t from;
    bool forward;
    std::size_t start;
    bool wrapped;
  } steps[] = {
      {0, true, 0, false},   {1, true, 8, false},    {11, true, 16, false}, {17, true, 0, true},
      {19, true, 0, true},   {19, false, 16, false}, {18, false, 8, false}, {11, false, 8, false},
      {10, false, 0, false}, {2, false, 16, true},   {0, false, 16, true},
  };
  for (const Step& s : steps) {
    const auto match = s.forward ? finder.nextWrapping(text, s.from, &wrapped)
                                 : finder.previousWrapping(text, s.from, &wrapped);
    ASSERT_TRUE(match) << s.from;
    EXPECT_EQ(match->start, s.start) << s.from << (s.forward ? " forward" : " back");
    EXPECT_EQ(wrapped, s.wrapped) << s.from;
  }
  EXPECT_FALSE(TextFinder(u"нет", kWord).nextWrapping(text, 5, &wrapped));
  EXPECT_FALSE(wrapped);
  EXPECT_FALSE(TextFinder(u"", kWord).previousWrapping(text, 5));
}

TEST(FindText, RangesAndChecksAtAPlace) {
  const std::u16string text = u"кот кот кот";
  const TextFinder finder(u"КОТ", kDefault);
  EXPECT_EQ(finder.all(text, 1, 8).size(), 1u);  // only the one starting at 4
  EXPECT_EQ(finder.all(text, 0, 9).size(), 3u);  // the one at 8 reaches past the range
  EXPECT_EQ(finder.all(text, 0, 100, 2).size(), 2u);
  EXPECT_TRUE(finder.matchesAt(text, 4, 3));
  EXPECT_FALSE(finder.matchesAt(text, 3, 3));
  EXPECT_FALSE(finder.matchesAt(text, 4, 2));
  EXPECT_FALSE(finder.matchesAt(text, 10, 3));
  EXPECT_FALSE(TextFinder(u"ко", kWord).matchesAt(text, 0, 2));
}

TEST(FindText, ReplaceAll) {
  struct Case {
    const char16_t* text;
    const char16_t* needle;
    const char16_t* replacement;
    FindOptions options;
    const char16_t* expected;
    std::size_t count;
  } cases[] = {
      {u"Пётр и петр", u"Петр", u"Иван", kDefault, u"Иван и Иван", 2},
      {u"Пётр и петр", u"Петр", u"Иван", kCase, u"Иван и петр", 1},
      {u"Пётр и петр", u"Петр", u"Иван", kStrictYo, u"Пётр и Иван", 1},
      {u"кот котёнок кот", u"кот", u"кошка", kWord, u"кошка котёнок кошка", 2},  // longer
      {u"кошка кошки", u"кошк", u"к", kDefault, u"ка ки", 2},                    // shorter
      {u"аа аа", u"а", u"аа", kDefault, u"аааа аааа", 4},                        // holds the needle
      {u"а а", u"а", u"ба", kWord, u"ба ба", 2},
      {u"что-то что", u"что", u"", kWord, u"что-то ", 1},  // removal
      {u"текст", u"", u"x", kDefault, u"текст", 0},        // empty needle
      {u"", u"а", u"б", kDefault, u"", 0},
      {u"ёж\u2029ёж", u"еж", u"уж", kWord, u"уж\u2029уж", 2},
  };
  for (const Case& c : cases) {
    const Replacement r = ReplaceAll(c.text, TextFinder(c.needle, c.options), c.replacement);
    EXPECT_EQ(Utf8(r.text), Utf8(c.expected)) << Utf8(c.text) << " / " << Utf8(c.needle);
    EXPECT_EQ(r.count, c.count) << Utf8(c.text);
  }
}
