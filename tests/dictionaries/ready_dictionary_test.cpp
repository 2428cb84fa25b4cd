/*
 * Checks MakeWordFile, which turns free text into a sorted, deduplicated code page 1251 word file,
 * and CountWordLines. Also checks that AddReadyDictionary appends the "Русский" entry, moves the
 * start flag to it when asked, and keeps an existing file of that name. A build that defines
 * TARVIL_READY_DICTIONARY also checks that the shipped file is in list order and has common words.
 */
#include "dictionaries/ready_dictionary.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "dictionaries/word_list.h"
#include "system/error.h"
#include "system/file_io.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"

using namespace tarvil;
using tarvil::test::TempProgramDir;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// Loading, sorting and writing back reproduces the bytes only if they were already sorted, unique
// and CR LF terminated.
bool InListOrder(const std::string& bytes) {
  WordList list;
  list.loadFromBytes(bytes);
  list.sort();
  return list.toFileBytes() == bytes;
}

}  // namespace

TEST(ReadyDictionary, WordFileIsInListOrderOnceEachInCp1251) {
  std::size_t leftOut = 0;
  const std::string made = MakeWordFile("тема  Ёлка\nелка мама\r\nмама Мама\tёж über ежи\n", &leftOut);
  // ё counts as е in the order; of "Мама" and "мама" the lower-case form stays.
  EXPECT_EQ(made, W("ёж\r\nежи\r\nЁлка\r\nелка\r\nмама\r\nтема\r\n"));
  EXPECT_EQ(leftOut, 1u);  // "über" has no code page 1251 form
  EXPECT_TRUE(InListOrder(made));
  // Input of only spaces and line breaks yields an empty file.
  EXPECT_EQ(MakeWordFile(" \n\r\n"), "");
  EXPECT_EQ(CountWordLines(made), 6u);
  // A last line without a line break still counts as a word line.
  EXPECT_EQ(CountWordLines("a\r\nb"), 2u);
  EXPECT_EQ(CountWordLines(""), 0u);
}

TEST(ReadyDictionary, AddedAsTheStartEntryWithoutTouchingAnExistingFile) {
  TempProgramDir dir;
  dir.put("ready.txt", W("мама\r\nпривет\r\n"));
  std::vector<TClovarRecord> catalog(1);
  catalog[0].set(W("Мой"), W("словари\\Мой.txt"), "1");
  EXPECT_FALSE(HasReadyDictionary(catalog));
  // Returns 1, the index of the appended entry; the start flag moves from "Мой" to it.
  EXPECT_EQ(AddReadyDictionary(dir.folder(), catalog, dir.path() + "ready.txt", true), 1);
  ASSERT_EQ(catalog.size(), 2u);
  EXPECT_EQ(catalog[0].StartFlag, "");
  EXPECT_EQ(catalog[1].Name, W("Русский"));
  EXPECT_EQ(catalog[1].FileName, W("словари\\Русский.txt"));
  EXPECT_EQ(catalog[1].StartFlag, "1");
  EXPECT_TRUE(HasReadyDictionary(catalog));
  EXPECT_EQ(dir.get("словари/Русский.txt"), W("мама\r\nпривет\r\n"));

  // Words the user added to a file of that name are kept.
  dir.put("словари/Русский.txt", W("мама\r\nмоё\r\n"));
  std::vector<TClovarRecord> fresh;
  // With an empty catalogue the entry lands at index 0, and the existing file with the user's word
  // "моё" is not overwritten.
  EXPECT_EQ(AddReadyDictionary(dir.folder(), fresh, dir.path() + "ready.txt", false), 0);
  EXPECT_EQ(fresh[0].StartFlag, "");
  EXPECT_EQ(dir.get("словари/Русский.txt"), W("мама\r\nмоё\r\n"));

  // A source that cannot be read adds nothing.
  std::remove((dir.path() + "словари/Русский.txt").c_str());
  // An unreadable source throws and leaves the catalogue at its one entry.
  EXPECT_THROW(AddReadyDictionary(dir.folder(), fresh, dir.path() + "missing.txt", false), Error);
  EXPECT_EQ(fresh.size(), 1u);
}

#ifdef TARVIL_READY_DICTIONARY
TEST(ReadyDictionary, TheShippedFileIsInOrderAndKnowsCommonWords) {
  const std::string bytes = ReadFile(TARVIL_READY_DICTIONARY);
  // The shipped list must hold more than a million word lines.
  EXPECT_GT(CountWordLines(bytes), 1000000u);
  EXPECT_TRUE(InListOrder(bytes));
  WordList list;
  list.loadFromBytes(bytes);
  list.sort();
  EXPECT_NE(list.indexOf(W("привет")), WordList::npos);
  EXPECT_NE(list.indexOf(W("ёлками")), WordList::npos);
  EXPECT_EQ(list.indexOf(W("превет")), WordList::npos);
  const std::size_t found = list.findPrefix(W("прив"));
  ASSERT_NE(found, WordList::npos);
}
#endif
