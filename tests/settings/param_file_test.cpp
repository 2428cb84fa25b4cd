/*
 * Checks configP.ini and the helpers around it. Formatting the default table must match a stored
 * file byte for byte. Record lines are parsed by position and split at their last '=' and '/'.
 * Key-name lookups write the default file when needed, and fonts convert to and from text. The
 * repair step at start resets only the unusable records and rewrites the file once. Most tests put
 * bytes into a fresh TempProgramDir, call the code under test, then check both the returned table
 * and the bytes left on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/font_text.h"
#include "settings/key_table.h"
#include "settings/param_repair.h"
#include "settings/param_table.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "system/error.h"
#include "system/file_io.h"

using namespace tarvil;
using tarvil::test::TempProgramDir;

namespace {

// The exact file the program writes on its first start.
std::string DefaultFileBytes() {
  // Binary mode keeps the stored CR LF line ends as they are, since the comparison below is byte
  // for byte.
  std::ifstream in(TARVIL_TEST_DATA "/default-configP.ini", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ParamFile, DefaultTableIsWrittenByteForByte) {
  const std::string expected = DefaultFileBytes();
  // Checks the reference file itself first, so a truncated copy or changed line ends fail here
  // rather than as a long content diff.
  ASSERT_EQ(expected.size(), 891u);
  EXPECT_EQ(FormatParamFile(DefaultParamTable()), expected);
  const ParamTable table = DefaultParamTable();
  // The default value of this record ends in a space; this pins that the space belongs to Value
  // and is not trimmed away or moved into the comment.
  EXPECT_EQ(table[kDeistvia].Value.size(), 34u);
  EXPECT_EQ(table[kDeistvia].Value.back(), ' ');
}

TEST(ParamFile, DefaultRoundTrip) {
  const ParamTable back = ParseParamFile(FormatParamFile(DefaultParamTable()));
  EXPECT_EQ(back, DefaultParamTable());
  // Line twelve is split by other rules than the rest (see the test below), so the round trip
  // checks that its value and empty comment survive both directions.
  EXPECT_EQ(back[kDeistvia].Comment, "");
}

// Each case is parsed as the only line of a file, so it lands in record 0. The name is what comes
// before the last '=', the comment what follows the last '/', and the value what lies between. A
// line with no '/' keeps the whole line as its comment and an empty value. Overlong parts are cut:
// the value to 100 bytes, the name to 20, the comment to 255.
TEST(ParamFile, RecordLinesSplitAtLastEqualsAndSlash) {
  struct Case {
    std::string line;
    std::string name, value, comment;
  } cases[] = {
      {"Clovar=1/x/y", "Clovar", "1/x", "y"},
      {"a=b=c/d", "a=b", "c", "d"},
      {"no equals/c", "", "no equals", "c"},
      {"Name=value without slash", "Name", "", "Name=value without slash"},
      {"", "", "", ""},
      {"Clovar=" + std::string(150, 'v') + "/c", "Clovar", std::string(100, 'v'), "c"},
      {std::string(30, 'n') + "=v/" + std::string(300, 'c'), std::string(20, 'n'), "v",
       std::string(255, 'c')},
  };
  for (const auto& c : cases) {
    // CR LF makes each case one complete line.
    const ParamTable t = ParseParamFile(c.line + "\r\n");
    EXPECT_EQ(t[0].Name, c.name) << c.line;
    EXPECT_EQ(t[0].Value, c.value) << c.line;
    EXPECT_EQ(t[0].Comment, c.comment) << c.line;
  }
}

// Lines one to eleven are fillers, so each case lands on line twelve, which is read into kDeistvia
// by position whatever name it carries. On this line '=' and '/' inside the value do not split it.
// The name ends at the first '=', the value runs to a space, and the rest is the comment. A value
// with no space is dropped, as the third case shows.
TEST(ParamFile, LineTwelveIsReadByPositionIntoIndexNine) {
  std::string file;
  // Lines hold N0=v0 up to N10=v10, so each value tells which record its line went to.
  for (int i = 0; i < 11; ++i) file += "N" + std::to_string(i) + "=v" + std::to_string(i) + "/c\r\n";
  struct Case {
    std::string line, name, value, comment;
  } cases[] = {
      {"Deistvai=01.,02.;03.-04.(05.)0 ", "Deistvai", "01.,02.;03.-04.(05.)0", ""},
      {"Deistvia=01.=/02.x0 comment", "Deistvia", "01.=/02.x0", "comment"},
      {"Deistvia=nospace", "Deistvia", "", ""},
      {"Short", "Short", "", ""},
  };
  for (const auto& c : cases) {
    const ParamTable t = ParseParamFile(file + c.line + "\r\n");
    EXPECT_EQ(t[kDeistvia].Name, c.name) << c.line;
    EXPECT_EQ(t[kDeistvia].Value, c.value) << c.line;
    EXPECT_EQ(t[kDeistvia].Comment, c.comment) << c.line;
    // The special reading of line twelve must not shift the records of lines ten and eleven.
    EXPECT_EQ(t[kVirtualKLABA].Value, "v9");  // line 10
    EXPECT_EQ(t[kZbykKLABA].Value, "v10");    // line 11
  }
}

TEST(ParamFile, ShortFileLeavesEmptyRecordsAndLfIsALineEnd) {
  // LF alone ends a line, and the last line is read without any line end.
  const ParamTable t = ParseParamFile("Clovar=1/c\nFontText=f/c");
  EXPECT_EQ(t[kClovar].Value, "1");
  EXPECT_EQ(t[kFontText].Value, "f");
  // Records past the end stay default-constructed TParamRecord values, not the default table's
  // entries.
  EXPECT_EQ(t[kSavePeriod], TParamRecord());
  EXPECT_EQ(t[kDeistvia], TParamRecord());
}

TEST(ParamFile, LoadAndSaveThroughTheProgramFolder) {
  TempProgramDir dir;
  ParamTable t;
  // With no configP.ini the load yields the default table.
  LoadParamTable(dir.folder(), true, t);
  EXPECT_EQ(t, DefaultParamTable());
  EXPECT_FALSE(dir.exists("configP.ini"));  // reading never creates the file

  t[kSavePeriod].Value = "5";
  EXPECT_TRUE(SaveParamTable(dir.folder(), t));
  ParamTable back;
  LoadParamTable(dir.folder(), true, back);
  EXPECT_EQ(back[kSavePeriod].Value, "5");
  // With false as the second argument the load gives the default table although the file holds 5,
  // so that flag decides whether the file is read at all.
  LoadParamTable(dir.folder(), false, back);
  EXPECT_EQ(back, DefaultParamTable());
}

TEST(KeyTable, FirstLookupWritesTheDefaultFileAndFindsTheKey) {
  TempProgramDir dir;
  std::vector<TKV> table;
  // No configP.ini yet, so the key table reads as zero entries.
  EXPECT_EQ(ReadKeyTable(dir.folder(), table), 0);
  // The lookup writes the default file first and then finds F8 in it.
  EXPECT_EQ(KeyCodeByName(dir.folder(), "F8", table), 119);  // the repaired file's code, not 0
  EXPECT_EQ(dir.get("configP.ini"), DefaultFileBytes());
  EXPECT_EQ(KeyCodeByName(dir.folder(), "F8", table), 119);
  // After that write the file holds 16 key names.
  EXPECT_EQ(ReadKeyTable(dir.folder(), table), 16);
}

TEST(KeyTable, NamesAreExact) {
  TempProgramDir dir;
  std::vector<TKV> table;
  dir.put("configP.ini", DefaultFileBytes());
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"DOWN", 40}, {"Down", 0},  {"", 0},      {"ENTER", 13}, {"enter", 0},
               {"ESC", 27},  {"F10", 121}, {"NEXT", 34}, {"F11", 0}};
  // Lookup is exact and case-sensitive: 'Down' and 'enter' give 0, like the unlisted F11 and the
  // empty name. A complete file is not rewritten for a missing name, as the last check shows.
  for (const auto& c : cases) EXPECT_EQ(KeyCodeByName(dir.folder(), c.name, table), c.code) << c.name;
  EXPECT_EQ(dir.get("configP.ini"), DefaultFileBytes());  // not rewritten
}

TEST(KeyTable, MissingKeyLineKeepsTheUsersParameters) {
  TempProgramDir dir;
  std::vector<TKV> table;
  ParamTable mine = DefaultParamTable();
  mine[kSavePeriod].Value = "7";
  mine[kFontText].Value = "Arial|0|204|10|3|";
  std::string file = FormatParamFile(mine);
  // Erases everything from the key-name line to the end of the file.
  file.erase(file.find("KV="));
  dir.put("configP.ini", file);
  // The lookup restores the key line from the defaults and still finds ESC. The records above it
  // come back exactly as the user wrote them, so the rewritten file equals a fresh formatting of
  // the user's table.
  EXPECT_EQ(KeyCodeByName(dir.folder(), "ESC", table), 27);
  ParamTable back;
  LoadParamTable(dir.folder(), true, back);
  EXPECT_EQ(back, mine);
  EXPECT_EQ(dir.get("configP.ini"), FormatParamFile(mine));
}

TEST(KeyTable, LinesAndEntries) {
  std::vector<TKV> kv;
  // 'KVX|' is read while 'kv=' is not, so the match is case-sensitive and needs no '='. Entries
  // sit between '|' signs, and the last '-' parts name from code. Codes accept '$' or '0x' hex, so
  // B-C-$10 gives name B-C with code 16, and D-0x1F gives 31. Text after the last '|' is not an
  // entry.
  ParseKeyNameLines("x\r\nKV=|A-1|B-C-$10|trailing\r\nkv=|L-5|\r\nKVX|D-0x1F|\r\n", kv);
  ASSERT_EQ(kv.size(), 3u);
  EXPECT_EQ(kv[0].Name, "A");
  EXPECT_EQ(kv[1].Name, "B-C");
  EXPECT_EQ(kv[1].Code, 16);
  EXPECT_EQ(kv[2].Name, "D");
  EXPECT_EQ(kv[2].Code, 31);
  kv.clear();
  ParseKeyNameLines("KV=|BIG-65537|", kv);
  // 65537 is 65536 + 1, so cutting it to 16 bits leaves 1.
  EXPECT_EQ(kv[0].Code, 1);  // kept in 16 bits
  // A code that is not a number, a missing code or an empty entry throws Error instead of being
  // skipped.
  EXPECT_THROW(ParseKeyNameLines("KV=|A-x1|", kv), Error);
  EXPECT_THROW(ParseKeyNameLines("KV=|A-|", kv), Error);
  EXPECT_THROW(ParseKeyNameLines("KV=|A-1||", kv), Error);  // an empty entry has no code
}

TEST(FontText, ToAndFromText) {
  FontRecord arial;
  arial.face = "Arial";
  arial.color = 0;
  arial.charset = 204;
  arial.size = 10;
  arial.style = kBold | kItalic;
  // Fields are face, colour, character set, size and style, each followed by '|'; bold with italic
  // is written as 3.
  EXPECT_EQ(FontToString(arial), "Arial|0|204|10|3|");
  EXPECT_EQ(StringToFont("Arial|0|204|10|3|"), arial);

  // Missing trailing fields read as zero, and an empty string gives a default FontRecord.
  const FontRecord red = StringToFont("Arial|255|");
  EXPECT_EQ(red.face, "Arial");
  EXPECT_EQ(red.color, 255);
  EXPECT_FALSE(red.charset || red.size || red.style);

  EXPECT_EQ(StringToFont(""), FontRecord());
  // Fields past the fifth are ignored and negative colours stay signed. A field that is not a
  // whole number throws Error.
  EXPECT_EQ(StringToFont("MS Sans Serif|4468738|1|12|0|extra|").size, 12);
  EXPECT_EQ(StringToFont("x|-16777208|1|12|0|").color, -16777208);
  EXPECT_THROW(StringToFont("Arial|red|"), Error);
  EXPECT_THROW(StringToFont("Arial|0|1|12.5|0|"), Error);
}

namespace {

// A user's file: every record usable, several of them not the default.
ParamTable UsersTable() {
  // Every change here is still usable, so the repair tests can tell a reset record from a kept one
  // by comparing with this table.
  ParamTable t = DefaultParamTable();
  t[kClovar].Value = "1";
  t[kFontText].Value = "DejaVu Sans|255|204|14|1|";
  t[kSavePeriod].Value = "15";
  t[kKeyAddClovar].Value = "F6";
  // The record also takes the name Deistvai, which line twelve accepts as shown above.
  t[kDeistvia].set("Deistvai", "01..!?02.,0", "");
  return t;
}

// Copies each view out of SplitLines so the lines outlive the bytes they point into.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(bytes)) out.emplace_back(line);
  return out;
}

}  // namespace

TEST(ParamRepair, UsableFileIsNeitherChangedNorWritten) {
  TempProgramDir dir;
  const std::string bytes = FormatParamFile(UsersTable());
  dir.put("configP.ini", bytes);
  const ParamFileState state = LoadRepairedParamTable(dir.folder());
  EXPECT_TRUE(state.reset.empty());
  EXPECT_FALSE(state.written);
  // A plain parse of the same bytes gives the same table, so repair adds nothing to a usable file.
  EXPECT_EQ(state.table, ParseParamFile(bytes));
  EXPECT_EQ(dir.get("configP.ini"), bytes);
}

TEST(ParamRepair, EachUnusableRecordIsResetAloneAndTheRestKept) {
  const ParamTable defaults = DefaultParamTable();
  // Each case breaks one record of an otherwise usable file. The breaks are empty values, text
  // where a number or font field belongs, and a period in hex, with a sign or too large. Others
  // are key names the table lacks or in the wrong case, and a '2' for kZbykKLABA.
  struct Case {
    int index;
    std::string value;
  } cases[] = {
      {kClovar, ""},
      {kClovar, "x"},
      {kFontText, ""},
      {kFontText, "Arial|red|0|12|0|"},
      {kFontClovar, "A|0|0|zz|0|"},
      {kSavePeriod, ""},
      {kSavePeriod, "abc"},
      {kSavePeriod, "$A"},
      {kSavePeriod, "0x1E"},
      {kSavePeriod, "+5"},
      {kSavePeriod, "40000"},
      {kKeyKClovar, "F11"},
      {kKeyExitClovar, ""},
      {kKeyAddClovar, "f5"},
      {kKeyOnOffClovar, "X"},
      {kKeySelectClovar, ""},
      {kDeistvia, ""},
      {kVirtualKLABA, ""},
      {kZbykKLABA, "2"},
  };
  for (const Case& c : cases) {
    TempProgramDir dir;
    ParamTable users = UsersTable();
    users[c.index].Value = c.value;
    dir.put("configP.ini", FormatParamFile(users));
    const ParamFileState state = LoadRepairedParamTable(dir.folder());
    // Only the broken record is reported, by its index.
    ASSERT_EQ(state.reset, std::vector<int>{c.index}) << c.index << " " << c.value;
    EXPECT_TRUE(state.written);
    // The expected table is the user's table after a format and parse round trip, which is what
    // the file really holds, with just the broken record set back to its default.
    ParamTable expected = ParseParamFile(FormatParamFile(UsersTable()));
    expected[c.index] = defaults[c.index];
    EXPECT_EQ(state.table, expected) << c.index;
    // The repaired table is also exactly what was written back to disk.
    EXPECT_EQ(ParseParamFile(dir.get("configP.ini")), expected) << c.index;
    // The second start finds nothing to repair.
    const ParamFileState again = LoadRepairedParamTable(dir.folder());
    EXPECT_TRUE(again.reset.empty()) << c.index;
    EXPECT_FALSE(again.written) << c.index;
  }
}

TEST(ParamRepair, DamagedFilesKeepWhatIsLeftAndHealInOneWrite) {
  const std::string full = FormatParamFile(UsersTable());
  const std::vector<std::string> lines = Lines(full);
  // An empty file, a few bytes of binary, and the user's file without its key-name line.
  std::vector<std::pair<std::string, std::string>> files = {
      {"empty", ""},
      {"binary", std::string("\x00\xFF\x13=\x80/\r\n\x00\x01\x02", 11)},
      {"no key-name line", full.substr(0, full.rfind("KV="))},
  };
  std::string cut;
  // Adds every cut that ends on a line end, from one line up to all but the last, so each cut
  // loses one more line.
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    cut += lines[k] + "\r\n";
    files.push_back({"cut after line " + std::to_string(k + 1), cut});
  }
  for (const auto& [name, bytes] : files) {
    TempProgramDir dir;
    dir.put("configP.ini", bytes);
    const ParamFileState state = LoadRepairedParamTable(dir.folder());
    // Every damaged file is rewritten, even the one that lost only its key-name line.
    EXPECT_TRUE(state.written) << name;
    // Whatever the file kept is kept; everything else is the default.
    const ParamTable read = ParseParamFile(bytes);
    const ParamTable users = ParseParamFile(full);
    for (int i = 0; i < 12; ++i) {
      // A record counts as kept when the damaged bytes parse to the same record as the full file;
      // any other record must come back as its default.
      const bool kept = read[i] == users[i];
      EXPECT_EQ(state.table[i], kept ? users[i] : DefaultParamTable()[i]) << name << " record " << i;
    }
    // Reloading the healed file finds nothing to do and gives the same table, so one write was
    // enough.
    const ParamFileState again = LoadRepairedParamTable(dir.folder());
    EXPECT_TRUE(again.reset.empty()) << name;
    EXPECT_FALSE(again.written) << name;
    EXPECT_EQ(again.table, state.table) << name;
  }
}

TEST(ParamRepair, MissingFileBecomesTheDefaultFileWithoutResets) {
  TempProgramDir dir;
  const ParamFileState state = LoadRepairedParamTable(dir.folder());
  // A missing file reports no reset records, yet the default file is still written.
  EXPECT_TRUE(state.reset.empty());
  EXPECT_TRUE(state.written);
  EXPECT_EQ(dir.get("configP.ini"), FormatParamFile(DefaultParamTable()));
}

// The Сервис switch writes only the Clovar line: the user's other values stay,
// a missing file gets the default table, and a file that cannot be read is
// left as it is (the reader at start takes the default table for it).
TEST(ParamFile, ModeAtStartSwitchKeepsTheOtherLines) {
  ParamTable users = DefaultParamTable();
  users[kSavePeriod].Value = "7";
  users[kKeyAddClovar].Value = "F6";
  // One byte over kMaxSettingsBytes makes the file too long for the loaders to read.
  const std::string tooLong(kMaxSettingsBytes + 1, 'x');
  struct Case {
    const char* name;
    const std::string* before;  // null: no file
    bool on;
    bool written;
  };
  const std::string usersFile = FormatParamFile(users);
  const Case cases[] = {
      {"no file", nullptr, true, true},
      {"the user's file, on", &usersFile, true, true},
      {"the user's file, off", &usersFile, false, true},
      {"a file too long to read", &tooLong, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramDir dir;
    if (c.before) dir.put("configP.ini", *c.before);
    // Only the user's file keeps its values; with no file the switch starts from the default
    // table.
    ParamTable expected = c.before == &usersFile ? users : DefaultParamTable();
    if (!c.written) {
      // The switch reports the unreadable file by throwing Error instead of writing defaults over
      // it.
      EXPECT_THROW(SaveDictionaryModeAtStart(dir.folder(), c.on), Error);
      EXPECT_EQ(dir.get("configP.ini"), *c.before);
      ParamTable read;
      LoadParamTable(dir.folder(), true, read);
      EXPECT_EQ(read, DefaultParamTable());
      continue;
    }
    SaveDictionaryModeAtStart(dir.folder(), c.on);
    // Only kClovar changes, to "1" or "0". Because the file must equal a full formatting of this
    // table, every other line stays byte for byte what it was.
    expected[kClovar].Value = c.on ? "1" : "0";
    EXPECT_EQ(dir.get("configP.ini"), FormatParamFile(expected));
    EXPECT_EQ(ReadParamTable(dir.folder()), expected);
  }
}
