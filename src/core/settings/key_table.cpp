/*
 * Reads whole numbers and key-name lines, and looks up virtual-key codes by name. ParseWholeNumber
 * reads decimal or hex text for both key codes and font fields. ParseKeyNameLines splits each "KV"
 * line into '|'-delimited name-code entries. ReadKeyTable fills the table from the parameter file.
 * KeyCodeByName rewrites that file once when the table comes back empty, then looks the name up.
 */
#include "settings/key_table.h"

#include "system/error.h"
#include "system/file_io.h"
#include "settings/param_table.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "texts/settings.h"

namespace tarvil {

// Takes an optional sign, then '$' or 0x for hex, then digits. It returns false as soon as the
// magnitude passes 0xFFFFFFFF, so the loop cannot overflow. A negative value must fit in int32:
// "-$80000000" passes and "-$80000001" fails.
bool ParseWholeNumber(std::string_view t, long long& out) {
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (!t.empty() && t[0] == '$') {
    base = 16;
    t.remove_prefix(1);
  } else if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  if (t.empty()) return false;
  long long value = 0;
  for (char c : t) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) return false;
  }
  out = negative ? -value : value;
  return out >= INT32_MIN && out <= 0xFFFFFFFFLL;
}

void ParseKeyNameLines(std::string_view bytes, std::vector<TKV>& out, const std::string& filePath) {
  for (std::string_view line : SplitLines(bytes)) {
    // Only lines starting with "KV" count. Each entry lies between two '|', so text after the last
    // '|' is not read.
    if (line.substr(0, 2) != "KV") continue;
    std::size_t bar = line.find('|');
    while (bar != std::string_view::npos) {
      const std::size_t next = line.find('|', bar + 1);
      if (next == std::string_view::npos) break;
      const std::string_view entry = line.substr(bar + 1, next - bar - 1);
      // The code follows the last '-', so a name may itself hold '-'. An entry without '-' is a
      // bare code with an empty name; for example, "UP-$26" gives name "UP" and code 38.
      const std::size_t dash = entry.rfind('-');
      const std::string_view name =
          dash == std::string_view::npos ? std::string_view() : entry.substr(0, dash);
      const std::string_view code = dash == std::string_view::npos ? entry : entry.substr(dash + 1);
      long long value = 0;
      if (!ParseWholeNumber(code, value))
        throw Error(texts::KeyCodeNotNumber(cp1251::ToUtf8(code)), filePath);
      // The code is cut to 16 bits; for example, 65537 is stored as 1.
      out.push_back({static_cast<std::uint16_t>(value), std::string(name)});
      bar = next;
    }
  }
}

int ReadKeyTable(const ProgramFolder& folder, std::vector<TKV>& keyTable) {
  const std::string path = ParamFilePath(folder);
  std::string bytes;
  try {
    // Any read Error empties the table and returns 0, which KeyCodeByName treats as a need to
    // repair.
    bytes = ReadFile(path, kMaxSettingsBytes);
  } catch (const Error&) {
    keyTable.clear();
    return 0;
  }
  std::vector<TKV> table;
  ParseKeyNameLines(bytes, table, path);
  // The table is replaced only after parsing succeeds; a parse Error leaves keyTable as it was.
  keyTable = std::move(table);
  return static_cast<int>(keyTable.size());
}

std::uint16_t KeyCodeByName(const ProgramFolder& folder, std::string_view name, std::vector<TKV>& keyTable) {
  if (ReadKeyTable(folder, keyTable) == 0) {
    // Keep the user's parameters: only the key-name line is missing. A missing
    // or unreadable file gives the default table.
    ParamTable table;
    LoadParamTable(folder, true, table);
    SaveParamTable(folder, table);
    ReadKeyTable(folder, keyTable);
  }
  // The file is repaired at most once per call; a name still not found afterwards gives 0.
  for (const TKV& kv : keyTable)
    if (kv.Name == name) return kv.Code;
  return 0;
}

}  // namespace tarvil
