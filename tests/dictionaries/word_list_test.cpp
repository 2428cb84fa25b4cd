#include "dictionaries/word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "system/error.h"
#include "dictionaries/word_files.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "list_words.h"

using namespace tarvil;
using tarvil::test::TempProgramDir;
using tarvil::test::Words;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

WordList Load(const std::string& bytes) {
  WordList list;
  list.loadFromBytes(bytes);
  return list;
}

}  // namespace

TEST(WordList, LinesOfAWordFile) {
  using V = std::vector<std::string>;
  struct Case {
    std::string bytes;
    V words;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      // An empty line is no word.
      {"a\r\n\r\nb", {"a", "b"}},
      {"a\r\r\nb", {"a", "b"}},
      {"\n", {}},
      {"", {}},
      {"two words\r\nx1!\r\n", {"two words", "x1!"}},
      // A zero byte inside a line belongs to the word.
      {std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}},
      {"\r\n\n\ra much longer line than sixteen bytes\rz", {"a much longer line than sixteen bytes", "z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Words(Load(c.bytes)), c.words) << c.bytes;
  EXPECT_EQ(Load("a\nb").toFileBytes(), "a\r\nb\r\n");
}

TEST(WordList, OrderIsByKeyThenFoldedWordThenBytes) {
  WordList list = Load(W("ёлка\nЕль\nель\nзебра\nabc\nАбв\nелка\nа-б\nаа\n"));
  list.sort();
  EXPECT_EQ(Words(list),
            (std::vector<std::string>{"abc", "аа", "а-б", "Абв", "ёлка", "елка", "Ель", "ель", "зебра"}));
}

TEST(WordList, SortedAddSkipsCaseFoldedDuplicates) {
  WordList list = Load(W("мама\nпривет\nтема\n"));
  list.sort();
  auto [at, added] = list.add(W("пример"));
  EXPECT_TRUE(added);
  EXPECT_EQ(at, 2u);
  EXPECT_FALSE(list.add(W("ПРИВЕТ")).second);
  EXPECT_TRUE(list.add(W("при")).second);  // a prefix is another word
  EXPECT_TRUE(list.add(W("ёж")).second);
  EXPECT_EQ(Words(list), (std::vector<std::string>{"ёж", "мама", "при", "привет", "пример", "тема"}));
  EXPECT_EQ(list.indexOf(W("Привет")), 3u);
  EXPECT_EQ(list.indexOf(W("прив")), WordList::npos);
}

TEST(WordList, FindPrefixUsesTheKey) {
  WordList list =
      Load(W("мама\nпривет\nпример\nприрода\nстрока\nтема\nутро\nфраза\nцвет\nчас\n"
             "ёлка\nSpring\n"));
  list.sort();
  struct Case {
    const char* typed;
    const char* found;  // nullptr: none
  } cases[] = {{"при", "привет"},  {"Spr", "Spring"}, {"ма", "мама"},    {"елк", "ёлка"}, {"ЁЛК", "ёлка"},
               {"прим", "пример"}, {"я", nullptr},    {"часы", nullptr}, {"", "ёлка"}};
  // "" has an empty key: it begins every word, so it finds the first one.
  EXPECT_EQ(cp1251::ToUtf8(list[0]), "Spring");
  for (const auto& c : cases) {
    const std::size_t i = list.findPrefix(W(c.typed));
    if (!c.found) {
      EXPECT_EQ(i, WordList::npos) << c.typed;
      continue;
    }
    ASSERT_NE(i, WordList::npos) << c.typed;
    if (std::string(c.typed).empty()) {
      EXPECT_EQ(i, 0u);
    } else {
      EXPECT_EQ(cp1251::ToUtf8(list[i]), c.found) << c.typed;
    }
  }
}

// A file whose last line has no line break: a word added after it stays a word of its own.
TEST(WordList, AddingAfterALastLineWithoutLineBreak) {
  for (const bool sorted : {false, true}) {
    WordList list = Load(W("мама\r\nпривет"));
    if (sorted) list.sort();
    list.add(W("ёж"));
    list.add(W("тема"));
    EXPECT_EQ(Words(list), sorted ? (std::vector<std::string>{"ёж", "мама", "привет", "тема"})
                                  : (std::vector<std::string>{"мама", "привет", "ёж", "тема"}));
  }
}

TEST(WordList, AlreadyOrderedFileStaysAsItIs) {
  const std::string bytes = W("а\r\nБ\r\nб\r\nв\r\n");
  WordList list = Load(bytes);
  list.sort();
  EXPECT_EQ(list.toFileBytes(), bytes);
}

TEST(WordFiles, LoadSaveAndCopy) {
  TempProgramDir dir;
  dir.mkdir("словари");
  dir.put("словари/№ 1.txt", W("б\nа"));
  WordList list;
  LoadWordFile(dir.folder(), list, W("словари\\№ 1.txt"));
  EXPECT_EQ(Words(list), (std::vector<std::string>{"б", "а"}));
  list.sort();
  SaveWordFile(dir.folder(), list, W("словари\\№ 1.txt"));
  EXPECT_EQ(dir.get("словари/№ 1.txt"), W("а\r\nб\r\n"));
  EXPECT_THROW(LoadWordFile(dir.folder(), list, "нет.txt"), Error);
  EXPECT_THROW(SaveWordFile(dir.folder(), list, "..\\outside.txt"), Error);

  dir.put("source.txt", "x\r\n");
  std::system(("touch -d 2001-02-03 '" + dir.path() + "source.txt'").c_str());
  CopyFileWithDate(dir.path() + "source.txt", dir.path() + "словари/copy.txt");
  EXPECT_EQ(dir.get("словари/copy.txt"), "x\r\n");
  struct stat a, b;
  stat((dir.path() + "source.txt").c_str(), &a);
  stat((dir.path() + "словари/copy.txt").c_str(), &b);
  EXPECT_EQ(a.st_mtime, b.st_mtime);
}

namespace {

// Words of 1-6 letters from a small alphabet (so that prefixes, ё/е and case
// variants meet often), in code page 1251.
std::string RandomWord(std::mt19937& rng) {
  static const std::string letters = W("аеёжмнопрАЕЁМПzZ-");
  std::string word;
  const int length = 1 + static_cast<int>(rng() % 6);
  for (int i = 0; i < length; ++i) word += letters[rng() % letters.size()];
  return word;
}

// The first word whose key begins with the key of `typed`, by looking at each.
std::size_t FirstWithPrefix(const WordList& list, const std::string& typed) {
  const std::string key = WordKey(typed);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (WordKey(list[i]).compare(0, key.size(), key) == 0) return i;
  return WordList::npos;
}

}  // namespace

TEST(WordList, LargeShuffledListSortedOnTwoThreadsAsStdSortOrdersIt) {
  std::mt19937 rng(7);
  std::vector<std::string> words;
  for (int i = 0; i < 80000; ++i) words.push_back(RandomWord(rng) + RandomWord(rng));
  std::string bytes;
  for (const std::string& w : words) bytes += w + "\r\n";
  WordList list = Load(bytes);
  list.sort();
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; });
  ASSERT_EQ(list.size(), words.size());
  for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(CompareWords(list[i], words[i]), 0) << "at " << i;
}

TEST(WordList, SearchAfterAddAndRemoveOnceTheIndexExists) {
  // Without a shared beginning the words spread over many small groups; with
  // one, they fill a large group that is indexed by the fourth letter as well.
  for (const std::string& shared : {std::string(), W("при")}) {
    std::mt19937 rng(11);
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += shared + RandomWord(rng) + "\r\n";
    WordList list = Load(bytes);
    list.sort();
    list.findPrefix(W("м"));  // builds the search index
    for (int step = 0; step < 3000; ++step) {
      const std::string word = shared + RandomWord(rng);
      switch (rng() % 3) {
        case 0: list.add(word); break;
        case 1:
          if (!list.empty()) list.removeAt(rng() % list.size());
          break;
        default: break;
      }
      // The word just typed again (F5, then the same word), and a random prefix.
      for (const std::string& typed : {word, word.substr(0, 1 + rng() % word.size())})
        ASSERT_EQ(list.findPrefix(typed), FirstWithPrefix(list, typed))
            << "step " << step << " typed " << cp1251::ToUtf8(typed);
    }
  }
}

TEST(WordList, AddedWordEndsAtALineBreak) {
  WordList list = Load(W("мама\nтема\n"));
  list.sort();
  EXPECT_TRUE(list.add(W("папа\r\nлишнее")).second);
  EXPECT_EQ(Words(list), (std::vector<std::string>{"мама", "папа", "тема"}));
  list.add(W("ёж"));
  EXPECT_EQ(list.toFileBytes(), W("ёж\r\nмама\r\nпапа\r\nтема\r\n"));
}

// Loading notes whether the file is in order already, and sorting trusts that:
// files in order, and the same files with one neighbour pair swapped, of words
// that differ in case, ё/е, non-letters, length, and beyond 16 bytes.
TEST(WordList, OrderFoundWhileLoadingDecidesTheSort) {
  std::mt19937 rng(5);
  static const std::string letters = W("аеёжмАЕЁz-");
  auto word = [&] {
    std::string w = rng() % 4 == 0 ? W("переподготовка") : "";
    for (int i = 0, n = 1 + static_cast<int>(rng() % 5); i < n; ++i) w += letters[rng() % letters.size()];
    return w;
  };
  auto inOrder = [](const WordList& list) {
    for (std::size_t i = 1; i < list.size(); ++i)
      if (CompareWords(list[i - 1], list[i]) > 0) return false;
    return true;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> words(2 + rng() % 40);
    for (std::string& w : words) w = word();
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; });
    const bool swap = round % 2 == 1;
    const std::size_t at = rng() % (words.size() - 1);
    if (swap) std::swap(words[at], words[at + 1]);
    std::string bytes;
    for (const std::string& w : words) bytes += w + (rng() % 3 ? "\r\n" : "\n");
    if (rng() % 2)
      bytes.resize(bytes.size() - (bytes.back() == '\n' && bytes[bytes.size() - 2] == '\r' ? 2 : 1));
    WordList list = Load(bytes);
    const std::string asLoaded = list.toFileBytes();
    list.sort();
    ASSERT_TRUE(inOrder(list)) << "round " << round;
    if (!swap || CompareWords(words[at], words[at + 1]) <= 0) {
      EXPECT_EQ(list.toFileBytes(), asLoaded) << "round " << round;  // was in order: left as it is
    }
  }
}
