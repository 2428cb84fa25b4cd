// The dictionary catalogue "словари\config.ini".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/error.h"
#include "dictionaries/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto catalog = tarvil::ParseCatalog(std::string(reinterpret_cast<const char*>(data), size));
    // ParseCatalog numbers each entry by its position and cuts StartFlag to one byte, so any other
    // number or a longer flag aborts.
    for (std::size_t p = 0; p < catalog.size(); ++p)
      if (catalog[p].Number != static_cast<int>(p) || catalog[p].StartFlag.size() > 1) std::abort();
    const auto back = tarvil::ParseCatalog(tarvil::FormatCatalog(catalog, 0));
    // A catalogue written with start position 0 and read again may not come back with more
    // entries.
    if (back.size() > catalog.size()) std::abort();
  } catch (const tarvil::Error&) {
  }
  return 0;
}
