/*
 * Tests the dictionary catalog and the mapping of stored names to paths: line format, forgiving
 * parsing, field cutting, load, save and delete against a temporary program folder, and how an
 * unreadable catalog is set aside.
 */
#include "dictionaries/catalog.h"

#include <gtest/gtest.h>

#include "system/program_files.h"
#include "system/error.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"

using namespace tarvil;
using tarvil::test::TempProgramDir;

namespace {

// Records hold code page 1251 bytes, so UTF-8 literals are converted before any comparison.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

TClovarRecord Entry(int number, const char* name, const char* file, const char* flag) {
  TClovarRecord r;
  r.Number = number;
  r.set(W(name), W(file), flag);
  return r;
}

}  // namespace

TEST(Catalog, LineFormat) {
  const std::vector<TClovarRecord> one = {Entry(0, "№ 1", "словари\\№ 1.txt", "")};
  // A line is number|name|file|flag| ending in CRLF; the entry whose position equals `start` gets
  // flag 1 even though its own flag is empty.
  EXPECT_EQ(FormatCatalog(one, 0), W("0|№ 1|словари\\№ 1.txt|1|\r\n"));
  const std::vector<TClovarRecord> three = {Entry(0, "a", "a.txt", "1"), Entry(1, "b", "b.txt", ""),
                                            Entry(2, "c", "c.txt", "")};
  // With three entries, a start of -1, 3 or 4 marks no entry.
  for (int start : {-1, 3, 4}) EXPECT_EQ(FormatCatalog(three, start).find("|1|"), std::string::npos);
  // Entry a had its own flag "1" but is written with 0: the written flags come only from `start`.
  EXPECT_EQ(FormatCatalog(three, 2), "0|a|a.txt|0|\r\n1|b|b.txt|0|\r\n2|c|c.txt|1|\r\n");
  EXPECT_EQ(FormatCatalog({}, 0), "");
}

TEST(Catalog, ParsingIsForgivingButNumbersArePositions) {
  // An empty line is skipped, text after the fourth bar is ignored, and missing fields are left
  // empty.
  const auto c = ParseCatalog(
      "0|a|a.txt|1|\r\n"
      "\r\n"
      "2|b|b.txt|0|text after the fourth bar\r\n"
      "5|c\r\n"
      "7|d|d.txt|10|");
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0], Entry(0, "a", "a.txt", "1"));
  EXPECT_EQ(c[1], Entry(1, "b", "b.txt", "0"));
  EXPECT_EQ(c[2], Entry(2, "c", "", ""));
  // The stored numbers 2, 5 and 7 become 1, 2 and 3 by position, and the flag "10" is cut to "1".
  EXPECT_EQ(c[3], Entry(3, "d", "d.txt", "1"));  // the flag keeps one character
  // A number that is empty or not numeric makes the whole parse throw.
  EXPECT_THROW(ParseCatalog("x|a|a.txt|1|\r\n"), Error);
  EXPECT_THROW(ParseCatalog("|a|a.txt|1|\r\n"), Error);
}

TEST(Catalog, LongNamesAreCut) {
  TClovarRecord r;
  const std::string name(255, '\xE0');
  r.set(name, W("словари\\") + name + ".txt", "1");
  EXPECT_EQ(r.Name, name);
  // A file field longer than 255 bytes is cut to 255, so here the extension is lost.
  EXPECT_EQ(r.FileName.size(), 255u);
  EXPECT_EQ(r.FileName.find(".txt"), std::string::npos);  // the extension is lost
}

TEST(Catalog, LoadSaveAndDelete) {
  TempProgramDir dir;
  std::vector<TClovarRecord> ClovarCatalog;
  EXPECT_EQ(LoadClovarCatalog(dir.folder(), ClovarCatalog), 0);  // no folder, no file
  dir.mkdir("словари");
  dir.put("словари/config.ini", "");
  EXPECT_EQ(LoadClovarCatalog(dir.folder(), ClovarCatalog), 0);
  dir.put("словари/config.ini", "0|a|a.txt|0|\r\n1|b|b.txt|1|\r\n2|c|c.txt|0|\r\n");
  EXPECT_EQ(LoadClovarCatalog(dir.folder(), ClovarCatalog), 3);
  EXPECT_EQ(ClovarCatalog[1].StartFlag, "1");

  // Delete returns how many entries remain and renumbers those after the deleted one.
  EXPECT_EQ(DeleteClovarEntry(ClovarCatalog, 0), 2);
  EXPECT_EQ(ClovarCatalog[0].Name, "b");
  EXPECT_EQ(ClovarCatalog[1].Number, 1);
  // Saving with start 1 marks c; b's loaded flag "1" is not written back.
  SaveClovarCatalog(dir.folder(), ClovarCatalog, 1);
  EXPECT_EQ(dir.get("словари/config.ini"), "0|b|b.txt|0|\r\n1|c|c.txt|1|\r\n");

  EXPECT_EQ(DeleteClovarEntry(ClovarCatalog, 1), 1);
  EXPECT_EQ(DeleteClovarEntry(ClovarCatalog, 0), 0);
  EXPECT_TRUE(ClovarCatalog.empty());
}

TEST(Catalog, UnreadableFileIsKeptAside) {
  TempProgramDir dir;
  dir.mkdir("словари");
  dir.put("словари/config.ini.bad", "older");
  dir.put("словари/config.ini", "zero|a|a.txt|1|\r\n");
  std::vector<TClovarRecord> ClovarCatalog;
  std::string aside;
  EXPECT_EQ(LoadClovarCatalog(dir.folder(), ClovarCatalog, &aside), 0);
  EXPECT_TRUE(ClovarCatalog.empty());
  // config.ini.bad already exists, so the unreadable file is moved to config.ini.bad2, and the
  // older file is left untouched.
  EXPECT_EQ(aside, dir.path() + "словари/config.ini.bad2");
  EXPECT_EQ(dir.get("словари/config.ini.bad2"), "zero|a|a.txt|1|\r\n");
  EXPECT_EQ(dir.get("словари/config.ini.bad"), "older");
  EXPECT_FALSE(dir.exists("словари/config.ini"));
}

TEST(ProgramFiles, NamesStayInsideTheProgramFolder) {
  TempProgramDir dir;
  EXPECT_EQ(ProgramFilePath(dir.folder(), W("словари\\№ 1.txt")), dir.path() + "словари/№ 1.txt");
  // Two dots inside a name are allowed; backslashes become slashes, while absolute, drive,
  // parent-folder and empty names throw.
  EXPECT_EQ(ProgramFilePath(dir.folder(), "a..b.txt"), dir.path() + "a..b.txt");
  for (const char* bad :
       {"/etc/passwd", "\\etc\\passwd", "..\\x.txt", "словари\\..\\..\\x", "a/../b", "..", "C:\\x.txt", ""})
    EXPECT_THROW(ProgramFilePath(dir.folder(), W(bad)), Error) << bad;
}
