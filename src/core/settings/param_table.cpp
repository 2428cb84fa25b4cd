#include "settings/param_table.h"

#include "system/error.h"
#include "system/file_io.h"
#include "settings/key_table.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "typing/sign_rules.h"
#include "texts/settings.h"

namespace tarvil {
namespace {

// substr clamps its count, so text within capacity is kept whole and only longer text loses its
// tail: with capacity 20, a 25-byte name keeps its first 20 bytes.
std::string Cut(std::string_view s, std::size_t capacity) { return std::string(s.substr(0, capacity)); }

// Table line order: lines 1..12 hold these indexes.
constexpr int kLineIndex[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9};
constexpr int kSignLine = 11;  // zero-based line 12

// The name is everything before the last '=', the value lies between that '=' and the last '/',
// and the comment is everything after that '/'. For example, "SavePeriod=0/text" gives
// "SavePeriod", "0" and "text". A line without '/' becomes all comment with an empty value. A line
// without '=' gets an empty name, and its value starts at the beginning of the line.
TParamRecord ParseRecordLine(std::string_view line) {
  TParamRecord r;
  const auto eq = line.rfind('=');
  const auto slash = line.rfind('/');
  std::string_view name, value, comment;
  if (eq != std::string_view::npos) name = line.substr(0, eq);
  if (slash == std::string_view::npos) {
    comment = line;
  } else {
    const std::size_t valueStart = eq == std::string_view::npos ? 0 : eq + 1;
    // When the last '=' falls after the last '/', slash is below valueStart and the value stays
    // empty instead of taking a negative length.
    if (slash >= valueStart) value = line.substr(valueStart, slash - valueStart);
    comment = line.substr(slash + 1);
  }
  r.set(name, value, comment);
  return r;
}

// Line 12 by position: the sign groups may hold '=' and '/'.
TParamRecord ParseSignLine(std::string_view line) {
  TParamRecord r;
  // The name is the first 8 bytes, the length of "Deistvia", and the value starts at 9, just past
  // its '='. The last space splits the value from the comment, so a value may end in spaces, as
  // the default one does, as long as the comment holds none.
  const auto space = line.rfind(' ');
  std::string_view value, comment;
  if (space != std::string_view::npos) {
    // A space at position 9 or earlier leaves the value empty.
    if (space > 9) value = line.substr(9, space - 9);
    comment = line.substr(space + 1);
  }
  r.set(line.substr(0, 8), value, comment);
  return r;
}

}  // namespace

void TParamRecord::set(std::string_view name, std::string_view value, std::string_view comment) {
  Name = Cut(name, kNameCapacity);
  Value = Cut(value, kValueCapacity);
  Comment = Cut(comment, kCommentCapacity);
}

ParamTable DefaultParamTable() {
  struct Row {
    const char* name;
    const char* value;
    const char* comment;  // UTF-8 here, code page 1251 in the table
  };
  // The rows are in ParamIndex order, so row i lands at table[i]; the count must stay at 12.
  static const Row rows[12] = {
      {"Clovar", "0", "0-словарь не загружаеться, 1-загружаеться"},
      {"FontText", "MS Sans Serif|4468738|1|12|0|", "шрифт в поле ввода текста"},
      {"FontClovar", "MS Sans Serif|4468738|1|12|0|", "шрифт в списке слов"},
      {"SavePeriod", "0", "Время автосохранения документа в минутах. 0 - автосохранение отключено"},
      {"KeyKClovar", "DOWN", "Горячия клавиша для перехода к списку"},
      {"KeyExitClovar", "ESC", "Горячия клавиша для возвращения к тексту"},
      {"KeyAddClovar", "F5", "Горячия клавиша для добавления нового слова в список"},
      {"KeyOnOffClovar", "F8", "Горячия клавиша для включения или отключения текужего списка"},
      {"KeySelectClovar", "ENTER", "Горячия клавиша для выбора слова в списке"},
      {"Deistvia", "01..!?02.,:;03.-+=04.<{([05.>])}0 ", ""},
      {"VirtualKLABA", "1", "Виртуальная клавиатура 0-выключена, 1-включена"},
      {"ZbykKLABA", "1", "Звуковая клавиатура 0-выключена, 1-включена"},
  };
  ParamTable table;
  // Comments are converted from UTF-8 here because every text in the table is code page 1251
  // bytes.
  for (int i = 0; i < 12; ++i) table[i].set(rows[i].name, rows[i].value, cp1251::FromUtf8(rows[i].comment));
  return table;
}

ParamTable ParseParamFile(std::string_view bytes) {
  ParamTable table;
  const auto lines = SplitLines(bytes);
  // Lines past the twelfth are ignored, including the key-name line that FormatParamFile writes.
  for (std::size_t line = 0; line < 12 && line < lines.size(); ++line)
    table[kLineIndex[line]] = line == kSignLine ? ParseSignLine(lines[line]) : ParseRecordLine(lines[line]);
  return table;
}

std::string FormatParamFile(const ParamTable& table) {
  std::string out;
  for (int line = 0; line < 12; ++line) {
    const TParamRecord& r = table[kLineIndex[line]];
    out += r.Name;
    out += '=';
    out += r.Value;
    // The sign line gets a space where the others get '/', which is what ParseSignLine looks for.
    out += line == kSignLine ? ' ' : '/';
    out += r.Comment;
    out += "\r\n";
  }
  // The key-name line is written as a thirteenth line; ParseParamFile never reads it back.
  out += kKeyNameLine;
  out += "\r\n";
  return out;
}

std::string ParamFilePath(const ProgramFolder& folder) { return folder.file("configP.ini"); }

ParamTable ReadParamTable(const ProgramFolder& folder) {
  const std::string path = ParamFilePath(folder);
  // Only a missing file yields the defaults here; a failed read propagates as Error to the caller.
  if (!FileExists(path)) return DefaultParamTable();
  return ParseParamFile(ReadFile(path, kMaxSettingsBytes));
}

void LoadParamTable(const ProgramFolder& folder, bool fromFile, ParamTable& table) {
  if (!fromFile) {
    table = DefaultParamTable();
    return;
  }
  try {
    table = ReadParamTable(folder);
  } catch (const Error&) {
    table = DefaultParamTable();
  }
}

bool SaveParamTable(const ProgramFolder& folder, const ParamTable& table) {
  // Failures come out as Error thrown by the writer, so the result is true whenever this returns.
  WriteFileSafely(ParamFilePath(folder), FormatParamFile(table));
  return true;
}

void SaveDictionaryModeAtStart(const ProgramFolder& folder, bool on) {
  // Reading first keeps the other eleven records as the file has them; if the read throws, nothing
  // is written.
  ParamTable table = ReadParamTable(folder);
  table[kClovar].Value = on ? "1" : "0";
  SaveParamTable(folder, table);
}

bool ParseSavePeriod(std::string_view value, std::uint32_t& minutes, std::string& problem) {
  long long number = 0;
  const std::string shown = cp1251::ToUtf8(value);
  // Decimal digits only: no sign, no "$" or "0x" of the key codes.
  bool digits = !value.empty() && value.size() <= 10;
  for (char c : value) digits = digits && c >= '0' && c <= '9';
  if (!digits || !ParseWholeNumber(value, number)) {
    problem = texts::SavePeriodNotNumber(shown);
    return false;
  }
  // "35792" is one above kMaxSavePeriod and gets the too-long message; "35791" is stored.
  if (number > kMaxSavePeriod) {
    problem = texts::SavePeriodTooLong(shown, kMaxSavePeriod);
    return false;
  }
  minutes = static_cast<std::uint32_t>(number);
  return true;
}

// Each group becomes '0', its action digit, '.' and then its signs, and a closing '0' ends the
// whole value. Five one-sign groups take 4 bytes each, 20 in all, and the closing '0' makes 21.
std::string SignGroupValue(const std::array<std::string, 5>& groups, std::string& problem) {
  problem.clear();
  std::string value;
  for (int k = 0; k < 5; ++k) {
    // A '0' inside a group would read as the start of the next group, so it is refused.
    if (groups[k].find('0') != std::string::npos) {
      problem = texts::SignGroupHasZero(k + 1);
      return {};
    }
    value += '0';
    value += SignActionDigit(kSignRules[static_cast<std::size_t>(k)]);
    value += "." + groups[k];
    // The +1 leaves room for the closing '0'. The check runs after each group, so the group named
    // is the first one that pushes the value past kValueCapacity.
    if (value.size() + 1 > TParamRecord::kValueCapacity) {
      problem = texts::SignGroupsTooLong(k + 1);
      return {};
    }
  }
  return value + "0";
}

}  // namespace tarvil
