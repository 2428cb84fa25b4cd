#pragma once
// The key-name table of configP.ini ("KV=|ENTER-13|UP-$26|...") and the lookup
// of a hot key's Windows virtual-key code by its name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/program_dir.h"

namespace tarvil {

struct TKV {
  std::uint16_t Code = 0;
  std::string Name;
};

// Appends the entries of every "KV" line of the file's bytes. Throws Error when a
// code is not a whole number; the Error names `filePath`, the file the bytes came from.
void ParseKeyNameLines(std::string_view bytes, std::vector<TKV>& out, const std::string& filePath = {});
// Refills `keyTable` from configP.ini; 0 when the file cannot be read.
int ReadKeyTable(const ProgramFolder& folder, std::vector<TKV>& keyTable);
// Rereads `keyTable` from configP.ini and gives the code of the key called `name` (exact, case-sensitive), 0
// when there is none. A file without a usable key-name line is repaired first: a missing file becomes the
// default file, an existing one keeps its parameters and gets the standard key-name line. Throws Error when
// the repair cannot be written.
std::uint16_t KeyCodeByName(const ProgramFolder& folder, std::string_view name, std::vector<TKV>& keyTable);

// "13" -> 13, "$26" -> 38 (also "0x26"); false when not a whole number.
bool ParseWholeNumber(std::string_view text, long long& out);

}  // namespace tarvil
