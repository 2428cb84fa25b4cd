// Word files read from whatever encoding a user saved them in, and written so
// that no word on disk is lost: not another program's additions, not words a
// list in memory never held.

#include "dictionaries/word_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dictionaries/dictionary_session.h"
#include "not_tested.h"
#include "shared_data.h"
#include "system/error.h"
#include "system/file_io.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "list_words.h"

using namespace tarvil;
using tarvil::test::TempProgramDir;
using tarvil::test::Words;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

std::string Utf16(const std::u16string& text, bool bigEndian, bool mark) {
  std::string out;
  if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

const std::string kFile = cp1251::FromUtf8("словари\\w.txt");

}  // namespace

// Each encoding a user may save a word file in: read into the same words, or
// refused with the reason; a refused file is never written over.
TEST(WordFiles, EncodingsAreReadOrRefused) {
  using V = std::vector<std::string>;
  const std::u16string words = u"ёж\r\nмама\r\nZ-тест\r\n";
  const V expected{"ёж", "мама", "Z-тест"};
  std::string binary;
  std::mt19937 rng(7);
  for (int i = 0; i < 4000; ++i) binary += static_cast<char>(rng() % 256);
  binary[100] = '\0';
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<V> words;  // none: refused
    const char* reason = "";
  };
  const std::vector<Case> cases = {
      {"code page 1251, CR LF", W("ёж\r\nмама\r\nZ-тест\r\n"), expected},
      {"code page 1251, LF", W("ёж\nмама\nZ-тест"), expected},
      {"code page 1251 beginning with яю", W("яюшка\r\nя\r\n"), V{"яюшка", "я"}},
      {"code page 1251 with a stray control byte", W("мама\r\nслово\x1A"), V{"мама", "слово\x1A"}},
      {"UTF-8", "\xD1\x91\xD0\xB6\n\xD0\xBC\xD0\xB0\xD0\xBC\xD0\xB0\nZ-\xD1\x82\xD0\xB5\xD1\x81\xD1\x82\n",
       expected},
      {"UTF-8 with BOM",
       "\xEF\xBB\xBF\xD1\x91\xD0\xB6\r\n\xD0\xBC\xD0\xB0\xD0\xBC\xD0\xB0\r\nZ-"
       "\xD1\x82\xD0\xB5\xD1\x81\xD1\x82",
       expected},
      {"UTF-16 LE with BOM", Utf16(words, false, true), expected},
      {"UTF-16 BE with BOM", Utf16(words, true, true), expected},
      {"UTF-16 LE", Utf16(words, false, false), expected},
      {"UTF-16 BE", Utf16(words, true, false), expected},
      {"UTF-16 LE, one Cyrillic word", Utf16(u"привет", false, false), V{"привет"}},
      {"UTF-8 with a character outside the code page", "\xD0\xB0\xD0\xB1\n\xE6\x97\xA5\n", std::nullopt,
       "UTF-8"},
      {"UTF-16 with a character outside the code page", Utf16(u"аб\r\n日\r\n", false, true), std::nullopt,
       "UTF-16"},
      {"UTF-16 cut in the middle of a character", Utf16(words, false, false).substr(0, 9), std::nullopt,
       "двоичные"},
      {"binary", binary, std::nullopt, "двоичные"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramDir dir;
    dir.mkdir("словари");
    dir.put("словари/w.txt", c.bytes);
    WordList list;
    if (!c.words) {
      try {
        LoadWordFile(dir.folder(), list, kFile);
        ADD_FAILURE() << "read";
      } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      }
      // Nor does a write replace it with words read from it.
      list.loadFromBytes(W("новое"));
      list.sort();
      EXPECT_THROW(SaveWordFile(dir.folder(), list, kFile), Error);
      EXPECT_EQ(dir.get("словари/w.txt"), c.bytes);
      continue;
    }
    LoadWordFile(dir.folder(), list, kFile);
    EXPECT_EQ(Words(list), *c.words);
    // Written back: code page 1251 with CR LF, every word kept.
    list.sort();
    list.add(W("новое"));
    SaveWordFile(dir.folder(), list, kFile);
    WordList again;
    again.loadFromBytes(dir.get("словари/w.txt"));
    EXPECT_EQ(again.size(), c.words->size() + 1);
    EXPECT_NE(dir.get("словари/w.txt").find(W("новое\r\n")), std::string::npos);
  }
}

// Two programs on one program folder: each writes its own additions without
// losing the other's; a word replaced in the editor stays deleted.
TEST(WordFiles, TwoSessionsOnOneFolderKeepEachOthersWords) {
  TempProgramDir dir;
  dir.mkdir("словари");
  dir.put("словари/w.txt", W("мама\r\nпривет\r\n"));
  DictionarySession first, second;
  for (DictionarySession* session : {&first, &second}) {
    LoadedWords loaded = LoadSortedWordFile(dir.folder(), kFile);
    ASSERT_FALSE(loaded.error);
    session->SwitchOn({0, "w", kFile}, std::move(loaded.words));
  }
  ASSERT_TRUE(first.AddWord(W("альфа")));
  ASSERT_TRUE(second.AddWord(W("бета")));
  first.WriteActiveIfChanged(dir.folder());
  second.WriteActiveIfChanged(dir.folder());
  EXPECT_EQ(dir.get("словари/w.txt"), W("альфа\r\nбета\r\nмама\r\nпривет\r\n"));

  // The second replaces «мама» in its editor while the first adds a word and writes.
  second.adopt(kFile, WordList(), DictionarySession::kEditor);
  ASSERT_TRUE(second.EditorPut(kFile, W("гамма"), W("мама")));
  ASSERT_TRUE(first.AddWord(W("дельта")));
  first.WriteActiveIfChanged(dir.folder());
  second.WriteWords(dir.folder(), kFile);
  EXPECT_EQ(dir.get("словари/w.txt"), W("альфа\r\nбета\r\nгамма\r\nдельта\r\nпривет\r\n"));
}

// The one place word files are written refuses to write fewer words than the
// file holds, unless the user deleted them.
TEST(WordFiles, FewerWordsThanOnDiskAreRefused) {
  struct Case {
    std::size_t onDisk, deleted, toWrite;
    bool refused;
  };
  for (const Case& c : {Case{5, 0, 5, false}, Case{5, 0, 6, false}, Case{5, 0, 4, true}, Case{5, 1, 4, false},
                        Case{1433519, 0, 1, true}, Case{0, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.onDisk) + " " + std::to_string(c.deleted) + " " +
                 std::to_string(c.toWrite));
    if (!c.refused) {
      EXPECT_NO_THROW(CheckNoWordsLost(c.onDisk, c.deleted, c.toWrite));
      continue;
    }
    try {
      CheckNoWordsLost(c.onDisk, c.deleted, c.toWrite);
      ADD_FAILURE() << "not refused";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("Словарь не записан"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("Файл оставлен как был"), std::string::npos);
    }
  }
  EXPECT_EQ(CountWords(W("а\r\n\r\nб\rв\nг")), 4u);
  EXPECT_EQ(CountWords(""), 0u);
}

// A list in memory that lost the words of the real dictionary (one added word
// only) writes the file with all of them.
TEST(WordFiles, WriteOfAnEmptiedListKeepsTheFullDictionary) {
  const std::string forms = test::FormsListPath();
  if (forms.empty()) TARVIL_NOT_TESTED("the real-size word list " + test::FormsListExpected());
  TempProgramDir dir;
  dir.mkdir("словари");
  const std::string bytes = ReadFile(forms, kMaxWordFileBytes);
  dir.put("словари/w.txt", bytes);
  WordList one;
  one.sort();
  one.add(W("тарвильчик"));
  SaveWordFile(dir.folder(), one, kFile);
  WordList written;
  written.loadFromBytes(dir.get("словари/w.txt"));
  EXPECT_EQ(written.size(), CountWords(bytes) + 1);
}
