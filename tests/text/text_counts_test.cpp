// Words and characters as the status bar shows them, for texts where counting
// usually goes wrong.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "text/text_counts.h"

namespace tarvil {
namespace {

TextCounts Count(const char* utf8) {
  const QString text = QString::fromUtf8(utf8);
  return CountText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<std::size_t>(text.size())));
}

struct Row {
  const char* text;
  std::int64_t words, characters, nonSpace;
};

TEST(TextCounts, TrickyTexts) {
  const Row rows[] = {
      {"", 0, 0, 0},
      {"   ", 0, 3, 0},
      {"слово", 1, 5, 5},
      {"два слова", 2, 9, 8},
      {"что-то", 1, 6, 6},
      {"Ростов-на-Дону", 1, 14, 14},
      {"ёлка и Ёж", 3, 9, 7},
      {"2024 год, 1 234 рубля", 5, 21, 17},
      {"3,14 и 5.5", 3, 10, 8},
      {"слово — слово", 2, 13, 11},
      {"слово - слово", 2, 13, 11},
      {"—", 0, 1, 1},
      {"-", 0, 1, 1},
      {"… «» !?", 0, 7, 5},
      {"«слово», «слово»!", 2, 17, 16},
      {"слово—слово", 2, 11, 11},  // a dash joined to the words still parts them
      {"слово–слово", 2, 11, 11},
      {"т. е.", 2, 5, 4},
      {"№ 5", 1, 3, 2},
      {"одна\nдве", 2, 7, 7},    // a line break is no character
      {"одна\r\nдве", 2, 7, 7},  // CR LF counts as LF
      {"одна\r\n\r\n\r\nдве", 2, 7, 7},
      {"конец\n", 1, 5, 5},
      {"a\tb", 2, 3, 2},                  // a tab is a space
      {"10\u00a0000 знаков", 3, 13, 11},  // a no-break space too
      {"узкий\u202fпробел", 2, 12, 11},
      {"строка\u2029абзац", 2, 11, 11},  // QTextCursor's paragraph separator
      {"смайлик \U0001F600", 2, 9, 8},   // a surrogate pair is one character
      {"naïve café", 2, 10, 9},
      {"x²", 1, 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const TextCounts counts = Count(row.text);
    EXPECT_EQ(counts.words, row.words);
    EXPECT_EQ(counts.characters, row.characters);
    EXPECT_EQ(counts.nonSpace, row.nonSpace);
  }
}

// The window adds up counts of lines: the sum over lines equals the count of the whole.
TEST(TextCounts, LinesAddUpToTheWhole) {
  const QString text = QString::fromUtf8("Первая строка — с тире.\nВторая, что-то\n\n«Третья» 12 345\n");
  TextCounts sum;
  for (const QString& line : text.split(QLatin1Char('\n')))
    sum += CountText(std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()),
                                         static_cast<std::size_t>(line.size())));
  EXPECT_EQ(sum, Count(text.toUtf8().constData()));
  TextCounts back = sum;
  back -= sum;
  EXPECT_EQ(back, TextCounts{});
}

}  // namespace
}  // namespace tarvil
