#pragma once
// Bringing configP.ini back to a usable state: records that are missing or that
// the program cannot use are taken from the default table, the rest is kept.

#include <optional>
#include <string>
#include <vector>

#include "system/error.h"

#include "settings/param_table.h"

namespace tarvil {

// Replaces every record of `table` that is missing or unusable (empty value, a
// period that is not a decimal number of minutes, a hot key the key-name table
// `keyNameLines` lacks, a font text that does not parse) by its default record.
// Returns the indexes of the parameters replaced, in table order.
std::vector<int> RepairParamTable(ParamTable& table, const std::string& keyNameLines);

struct ParamFileState {
  ParamTable table;                 // usable as it stands
  std::vector<int> reset;           // indexes of the parameters taken from the default table
  bool written = false;             // configP.ini was (re)written
  std::optional<Error> writeError;  // the repaired file could not be written
};

// Reads configP.ini, repairs it and writes it back once when anything was
// missing or unusable, with the standard key-name line. A missing file becomes
// the default file. A file that cannot be read is left alone and the default
// table is used. The table is usable even when the write failed.
ParamFileState LoadRepairedParamTable(const ProgramFolder& folder);

}  // namespace tarvil
