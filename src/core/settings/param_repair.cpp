#include "settings/param_repair.h"

#include <cstdint>
#include <string_view>

#include "settings/font_text.h"
#include "settings/key_table.h"
#include "system/error.h"
#include "system/file_io.h"

namespace tarvil {
namespace {

bool KnownKey(const std::string& name, const std::vector<TKV>& keys) {
  for (const TKV& kv : keys)
    if (kv.Name == name) return true;
  return false;
}

bool FontParses(const std::string& text) {
  try {
    StringToFont(text);
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool Usable(int index, const TParamRecord& r, const std::vector<TKV>& keys) {
  if (r.Value.empty()) return false;
  switch (index) {
    case kClovar:
    case kVirtualKLABA:
    case kZbykKLABA: return r.Value == "0" || r.Value == "1";
    case kFontText:
    case kFontClovar: return FontParses(r.Value);
    case kSavePeriod: {
      std::uint32_t minutes = 0;
      std::string problem;
      return ParseSavePeriod(r.Value, minutes, problem);
    }
    case kKeyKClovar:
    case kKeyExitClovar:
    case kKeyAddClovar:
    case kKeyOnOffClovar:
    case kKeySelectClovar: return KnownKey(r.Value, keys);
    default: return true;
  }
}

// The file's own key-name table when it has a usable one; empty otherwise.
std::vector<TKV> FileKeys(const std::string& bytes) {
  std::vector<TKV> keys;
  try {
    ParseKeyNameLines(bytes, keys);
  } catch (const Error&) {
    keys.clear();
  }
  return keys;
}

}  // namespace

std::vector<int> RepairParamTable(ParamTable& table, const std::string& keyNameLines) {
  std::vector<TKV> keys = FileKeys(keyNameLines);
  if (keys.empty()) keys = FileKeys(std::string(kKeyNameLine));
  const ParamTable defaults = DefaultParamTable();
  std::vector<int> reset;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    if (Usable(i, table[i], keys)) continue;
    table[i] = defaults[i];
    reset.push_back(i);
  }
  return reset;
}

ParamFileState LoadRepairedParamTable(const ProgramFolder& folder) {
  ParamFileState state;
  const std::string path = ParamFilePath(folder);
  auto write = [&state, &folder] {
    try {
      SaveParamTable(folder, state.table);
      state.written = true;
    } catch (const Error& e) {
      state.writeError = e;
    }
  };
  if (!FileExists(path)) {
    state.table = DefaultParamTable();
    write();
    return state;
  }
  std::string bytes;
  try {
    bytes = ReadFile(path, kMaxSettingsBytes);
  } catch (const Error&) {
    state.table = DefaultParamTable();  // never written over: it may be the user's
    return state;
  }
  state.table = ParseParamFile(bytes);
  if (!FileKeys(bytes).empty()) {
    // A file with a usable key-name line of its own is kept as it is when every
    // record is usable with that line.
    ParamTable checked = state.table;
    if (RepairParamTable(checked, bytes).empty()) return state;
  }
  // Written with the standard key-name line, so the hot keys are checked against it.
  state.reset = RepairParamTable(state.table, std::string(kKeyNameLine));
  write();
  return state;
}

}  // namespace tarvil
