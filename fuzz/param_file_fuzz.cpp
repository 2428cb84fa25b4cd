// configP.ini: the parameter lines and their writer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/param_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const tarvil::ParamTable table = tarvil::ParseParamFile(bytes);
  // Every parsed record keeps its name within 20 bytes, its value within 100 and its comment
  // within 255; a longer one aborts.
  for (const auto& r : table)
    if (r.Name.size() > 20 || r.Value.size() > 100 || r.Comment.size() > 255) std::abort();
  // The written file must parse again without crashing.
  tarvil::ParseParamFile(tarvil::FormatParamFile(table));
  return 0;
}
