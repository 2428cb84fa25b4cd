#pragma once
// The twelve user parameters and their file configP.ini in the program folder.
// All texts are code-page-1251 bytes. A record is found by its index, never by name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "system/program_dir.h"

namespace tarvil {

struct TParamRecord {
  static constexpr std::size_t kNameCapacity = 20;
  static constexpr std::size_t kValueCapacity = 100;
  static constexpr std::size_t kCommentCapacity = 255;

  std::string Name;
  std::string Value;
  std::string Comment;

  // Stores the three fields cut to their capacities.
  void set(std::string_view name, std::string_view value, std::string_view comment);
  bool operator==(const TParamRecord& o) const {
    return Name == o.Name && Value == o.Value && Comment == o.Comment;
  }
};

using ParamTable = std::array<TParamRecord, 12>;

enum ParamIndex {
  kClovar = 0,
  kFontText = 1,
  kFontClovar = 2,
  kSavePeriod = 3,
  kKeyKClovar = 4,
  kKeyExitClovar = 5,
  kKeyAddClovar = 6,
  kKeyOnOffClovar = 7,
  kKeySelectClovar = 8,
  kDeistvia = 9,
  kVirtualKLABA = 10,
  kZbykKLABA = 11,
};

inline constexpr std::string_view kKeyNameLine =
    "KV=|ENTER-13|UP-$26|DOWN-$28|NEXT-$22|RIGHT-$27|LEFT-$25|ESC-27|F2-$71|F3-$72|F4-$73|"
    "F5-$74|F6-$75|F7-$76|F8-$77|F9-$78|F10-$79|";

ParamTable DefaultParamTable();

// The file's bytes as a table: lines 1-9 give indexes 0-8, lines 10 and 11 give
// 10 and 11, line 12 gives 9; missing lines leave empty records.
ParamTable ParseParamFile(std::string_view bytes);
// The 13 lines the program writes, each ended by CR LF.
std::string FormatParamFile(const ParamTable& table);

// configP.ini as a table; the default table when there is no such file. Throws
// Error when the file is there but cannot be read.
ParamTable ReadParamTable(const ProgramFolder& folder);
// fromFile false: the default table. fromFile true: the file, or the default
// table when it cannot be read. Never writes.
void LoadParamTable(const ProgramFolder& folder, bool fromFile, ParamTable& table);
// Replaces configP.ini with the table and the key-name line. Throws Error.
bool SaveParamTable(const ProgramFolder& folder, const ParamTable& table);

std::string ParamFilePath(const ProgramFolder& folder);

// Writes the `Clovar` line (dictionary mode on at every start), keeping every
// other line as it is in the file (a missing file gets the default table).
// Throws Error, and writes nothing, when the file cannot be read.
void SaveDictionaryModeAtStart(const ProgramFolder& folder, bool on);

}  // namespace tarvil

namespace tarvil {

// The longest autosave period a timer of 32-bit milliseconds can hold.
inline constexpr std::uint32_t kMaxSavePeriod = 35791;
// The autosave period in whole minutes, 0 to kMaxSavePeriod. False with a Russian
// reason (UTF-8) for anything else.
bool ParseSavePeriod(std::string_view value, std::uint32_t& minutes, std::string& problem);

// The stored sign-group value for five groups of signs (code page 1251), group k
// with the k-th rule of kSignRules. Empty `problem` when it can be stored; otherwise why not, naming
// the group: a "0" (it separates the groups) or a value over 100 characters.
std::string SignGroupValue(const std::array<std::string, 5>& groups, std::string& problem);

}  // namespace tarvil
