#pragma once
// The dictionary catalogue "словари\config.ini": one line per dictionary,
// "Number|Name|FileName|StartFlag|", in code page 1251 with CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/program_dir.h"

namespace tarvil {

struct TClovarRecord {
  static constexpr std::size_t kNameCapacity = 255;
  static constexpr std::size_t kFileNameCapacity = 255;

  std::int32_t Number = 0;  // always the entry's position in ClovarCatalog
  std::string Name;
  std::string FileName;   // relative to the program folder, with '\' as stored
  std::string StartFlag;  // "1" for the dictionary loaded at start

  void set(std::string_view name, std::string_view fileName, std::string_view startFlag);
  bool operator==(const TClovarRecord& o) const {
    return Number == o.Number && Name == o.Name && FileName == o.FileName && StartFlag == o.StartFlag;
  }
};

// Throws Error when a number field is not a whole number. Blank lines are
// skipped; fields a line lacks are empty; Number is the position.
std::vector<TClovarRecord> ParseCatalog(std::string_view bytes);
std::string FormatCatalog(const std::vector<TClovarRecord>& catalog, int startPosition);

// Reads the catalogue into `ClovarCatalog` and returns the entry count; 0 with an
// empty catalogue when there is no file or it cannot be read. A file that exists
// but cannot be read is moved aside first ("config.ini.bad", ".bad2", ...), so that
// nothing overwrites it; `keptAside` then receives where it went (UTF-8).
int LoadClovarCatalog(const ProgramFolder& folder, std::vector<TClovarRecord>& ClovarCatalog,
                      std::string* keptAside = nullptr);
// Writes `ClovarCatalog`, marking the entry at startPosition with "1". Throws Error.
void SaveClovarCatalog(const ProgramFolder& folder, const std::vector<TClovarRecord>& ClovarCatalog,
                       int startPosition);
// Removes the entry at position and renumbers the rest; returns the new count.
int DeleteClovarEntry(std::vector<TClovarRecord>& ClovarCatalog, int position);

std::string CatalogPath(const ProgramFolder& folder);

}  // namespace tarvil
