// The key-name line of configP.ini.
#include <cstdint>
#include <string>
#include <vector>

#include "system/error.h"
#include "settings/key_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<tarvil::TKV> table;
  try {
    // Only that parsing neither crashes nor throws anything but tarvil::Error is checked; the
    // filled table is not examined.
    tarvil::ParseKeyNameLines(std::string(reinterpret_cast<const char*>(data), size), table);
  } catch (const tarvil::Error&) {
  }
  return 0;
}
