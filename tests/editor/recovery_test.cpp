// The recovery copy's file and the store that keeps one copy per running program.

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "document/recovery_file.h"
#include "document/recovery_store.h"
#include "system/file_lock.h"
#include "temp_program_dir.h"

using namespace tarvil;
using tarvil::test::TempProgramDir;

// Every combination is formatted and parsed back: 5 texts × 3 names × 3 encodings × 3 line ends
// gives 135 copies. The texts include an empty one, several with only newlines or ending in one,
// and a character outside the BMP, which takes a surrogate pair in UTF-16. The names include an
// empty one, a non-ASCII one, and one with a space and an equals sign.
TEST(RecoveryFile, RoundTripKeepsNameFormatTimeAndText) {
  const std::u16string texts[] = {u"", u"одна строка", u"первая\nвторая\n", u"日本 и Русь \U0001F600",
                                  u"\n\n"};
  const std::string names[] = {"", "/home/u/письма/ответ.txt", "/a b/c=d.txt"};
  for (const std::u16string& text : texts)
    for (const std::string& name : names)
      for (TextEncoding encoding : {TextEncoding::Cp1251, TextEncoding::Utf8, TextEncoding::Utf8Bom})
        for (LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr}) {
          const RecoveryCopy copy{name, {encoding, lineEnd}, 1765600000, text};
          const auto back = ParseRecoveryFile(FormatRecoveryFile(copy));
          // ASSERT ends the test at the first failed parse, because the checks below dereference
          // back.
          ASSERT_TRUE(back) << name;
          EXPECT_EQ(back->fileName, name);
          EXPECT_EQ(back->format, copy.format);
          EXPECT_EQ(back->savedAt, copy.savedAt);
          EXPECT_TRUE(back->text == text) << name;
        }
}

// Each of these byte strings must be rejected as a copy. They are an empty string, plain text with
// no header, the good file cut before its time line, a header without a time, a body that is not
// UTF-8, and a negative time.
TEST(RecoveryFile, ForeignOrDamagedFilesAreNotCopies) {
  // The default format and time 5 produce a header that contains "time=", so cutting at its
  // position leaves the header without a time.
  const std::string good = FormatRecoveryFile({"/a.txt", {}, 5, u"текст"});
  const std::string cases[] = {
      "",
      "Черновик письма",
      good.substr(0, good.find("time=")),       // cut in the header
      "TARVIL-RECOVERY 1\nfile=/a\n\nx",        // no time
      "TARVIL-RECOVERY 1\ntime=5\n\n\xFF\xFE",  // the text is not UTF-8
      "TARVIL-RECOVERY 1\ntime=-5\n\nx",
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(ParseRecoveryFile(bytes)) << bytes;
  // The good file is checked last, so a parser that rejects everything still fails the test.
  EXPECT_TRUE(ParseRecoveryFile(good));
}

// RecoveryIdOf undoes RecoveryFileName for a well-formed id such as "123-abc". Each listed name
// gives an empty id: a foreign name, an empty id, a .lock extension, an id with a path in it, and
// capital letters.
TEST(RecoveryFile, NamesOfCopies) {
  EXPECT_EQ(RecoveryIdOf(RecoveryFileName("123-abc")), "123-abc");
  for (const char* name : {"Новый.txt", "восстановление-.txt", "восстановление-12.lock",
                           "восстановление-../x.txt", "восстановление-AB.txt"})
    EXPECT_EQ(RecoveryIdOf(name), "") << name;
}

// Two stores share one folder. While both hold their locks, neither offers the other's copy. Once
// the first is destroyed without finish(), the second finds the copy, discards it, and stops
// reporting it.
TEST(RecoveryStore, CopiesOfRunningProgramsAreLeftAloneAndOfEndedOnesOffered) {
  TempProgramDir dir;
  const std::string folder = dir.path() + "несохраненые/";
  // It is kept in a unique_ptr so that reset() can destroy it partway through without finish(),
  // the way a program that ends abruptly would.
  auto first = std::make_unique<RecoveryStore>();
  ASSERT_TRUE(first->start(folder));  // creates the folder
  first->write({"/a.txt", {}, 100, u"первый"});
  RecoveryStore second;
  ASSERT_TRUE(second.start(folder));
  second.write({"", {}, 200, u"второй"});
  EXPECT_TRUE(second.leftovers().empty());  // the first program is still running
  EXPECT_TRUE(first->leftovers().empty());

  const std::string firstCopy = first->copyPath();
  first.reset();  // ended without closing its window: the lock goes, the copy stays
  const auto found = second.leftovers();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, firstCopy);
  EXPECT_TRUE(found[0].copy.text == u"первый");
  EXPECT_EQ(found[0].copy.fileName, "/a.txt");
  RecoveryStore::discard(found[0]);
  // The path is rebuilt from the id of the copy's file name, so this checks that discard removed
  // exactly that file.
  EXPECT_FALSE(dir.exists("несохраненые/" + RecoveryFileName(RecoveryIdOf(firstCopy.substr(folder.size())))));
  EXPECT_TRUE(second.leftovers().empty());

  // A clean close leaves nothing behind.
  second.finish();
  // A store started after finish() finds nothing, because finish() removed the second store's
  // copy.
  RecoveryStore third;
  ASSERT_TRUE(third.start(folder));
  EXPECT_TRUE(third.leftovers().empty());
}

// A foreign file and a copy-named file that does not parse are both left on disk, and neither is
// offered.
TEST(RecoveryStore, FilesThatAreNotCopiesStay) {
  TempProgramDir dir;
  dir.mkdir("несохраненые");
  dir.put("несохраненые/Новый.txt", "autosave");
  // The content stops inside the header before any time, so parsing fails even though the name is
  // a valid copy name.
  dir.put("несохраненые/" + RecoveryFileName("1-damaged"), "TARVIL-RECOVERY 1\nfile=");
  RecoveryStore store;
  ASSERT_TRUE(store.start(dir.path() + "несохраненые/"));
  EXPECT_TRUE(store.leftovers().empty());
  EXPECT_EQ(dir.get("несохраненые/Новый.txt"), "autosave");
  EXPECT_TRUE(dir.exists("несохраненые/" + RecoveryFileName("1-damaged")));
}

// While a holds the lock file, b is refused. After a.unlock() the same path can be taken by b. A
// path whose folder does not exist cannot be locked.
TEST(FileLock, OneHolderAtATime) {
  TempProgramDir dir;
  FileLock a, b;
  ASSERT_TRUE(a.tryLock(dir.path() + "x.lock"));
  EXPECT_FALSE(b.tryLock(dir.path() + "x.lock"));
  a.unlock();
  EXPECT_TRUE(b.tryLock(dir.path() + "x.lock"));
  EXPECT_FALSE(a.tryLock(dir.path() + "нет/x.lock"));
}
