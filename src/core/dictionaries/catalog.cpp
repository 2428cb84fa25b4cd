/*
 * Reads and writes the dictionary catalogue: ParseCatalog turns each non-blank '|'-separated line
 * into a record numbered by position, and FormatCatalog writes records back with one start entry.
 * LoadClovarCatalog and SaveClovarCatalog tie these to the catalogue file, and DeleteClovarEntry
 * keeps numbers equal to positions after a removal.
 */
#include "dictionaries/catalog.h"

#include <cstdio>

#include "system/error.h"
#include "system/file_io.h"
#include "settings/key_table.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "texts/dictionaries.h"

namespace tarvil {

// Each field is cut to its capacity in bytes; the start flag keeps at most one byte.
void TClovarRecord::set(std::string_view name, std::string_view fileName, std::string_view startFlag) {
  Name = std::string(name.substr(0, kNameCapacity));
  FileName = std::string(fileName.substr(0, kFileNameCapacity));
  StartFlag = std::string(startFlag.substr(0, 1));
}

std::string CatalogPath(const ProgramFolder& folder) { return folder.file("словари/config.ini"); }

std::vector<TClovarRecord> ParseCatalog(std::string_view bytes) {
  std::vector<TClovarRecord> catalog;
  for (std::string_view line : SplitLines(bytes)) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string_view fields[4];
    // At most four fields are read; for "3|Names|a.txt" the flag stays empty, and text after a
    // fourth '|' is ignored.
    for (int f = 0; f < 4 && !line.empty(); ++f) {
      const std::size_t bar = line.find('|');
      fields[f] = line.substr(0, bar);
      line = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 1);
    }
    // The number is only checked; the record takes its position, so a first line "7|..." gets
    // Number 0.
    long long number = 0;
    if (!ParseWholeNumber(fields[0], number))
      throw Error(texts::CatalogNumberNotNumber(cp1251::ToUtf8(fields[0])));
    TClovarRecord r;
    r.Number = static_cast<std::int32_t>(catalog.size());
    r.set(fields[1], fields[2], fields[3]);
    catalog.push_back(std::move(r));
  }
  return catalog;
}

std::string FormatCatalog(const std::vector<TClovarRecord>& catalog, int startPosition) {
  std::string out;
  for (std::size_t p = 0; p < catalog.size(); ++p) {
    const TClovarRecord& r = catalog[p];
    // Only the entry at startPosition gets "1"; an out-of-range position marks none.
    out += std::to_string(r.Number) + "|" + r.Name + "|" + r.FileName + "|" +
           (static_cast<int>(p) == startPosition ? "1" : "0") + "|\r\n";
  }
  return out;
}

int LoadClovarCatalog(const ProgramFolder& folder, std::vector<TClovarRecord>& ClovarCatalog,
                      std::string* keptAside) {
  ClovarCatalog.clear();
  const std::string path = CatalogPath(folder);
  if (!FileExists(path) && !IsDirectory(path)) return 0;
  try {
    ClovarCatalog = ParseCatalog(ReadFile(path, kMaxSettingsBytes));
  } catch (const Error&) {
    // Any read or parse Error leaves the catalogue empty and the file moved aside; keptAside is
    // set only when the move gave a path.
    ClovarCatalog.clear();
    const std::string aside = MoveAside(path);
    if (!aside.empty() && keptAside) *keptAside = aside;
    return 0;
  }
  return static_cast<int>(ClovarCatalog.size());
}

void SaveClovarCatalog(const ProgramFolder& folder, const std::vector<TClovarRecord>& ClovarCatalog,
                       int startPosition) {
  WriteFileSafely(CatalogPath(folder), FormatCatalog(ClovarCatalog, startPosition));
}

int DeleteClovarEntry(std::vector<TClovarRecord>& ClovarCatalog, int position) {
  // With zero or one entries the catalogue is emptied, whatever the position.
  if (ClovarCatalog.size() <= 1) {
    ClovarCatalog.clear();
    return 0;
  }
  if (position < 0 || position >= static_cast<int>(ClovarCatalog.size()))
    return static_cast<int>(ClovarCatalog.size());
  ClovarCatalog.erase(ClovarCatalog.begin() + position);
  for (std::size_t p = 0; p < ClovarCatalog.size(); ++p)
    ClovarCatalog[p].Number = static_cast<std::int32_t>(p);
  return static_cast<int>(ClovarCatalog.size());
}

}  // namespace tarvil
