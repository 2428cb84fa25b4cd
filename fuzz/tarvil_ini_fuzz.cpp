// Reading and editing tarvil.ini a line at a time: every value the program
// reads, the lists it keeps there, and a list it sets, which must read back
// as set while the other lines keep their values.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_text.h"

namespace {

struct Line {
  const char* section;
  const char* key;
};
// The program's own lines, and one a user may have added.
constexpr Line kLines[] = {{"suggestions", "smart"},        {"files", "recent"},
                           {"files", "lastPlace"},          {"typing", "typography"},
                           {"start", "readyOfferDeclined"}, {"General", "x"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string ini(reinterpret_cast<const char*>(data), size);
  std::optional<std::string> before[std::size(kLines)];
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    before[i] = tarvil::IniValue(ini, kLines[i].section, kLines[i].key);
    if (!before[i]) continue;
    const std::vector<std::string> items = tarvil::ParseIniStringList(*before[i]);
    if (tarvil::ParseIniStringList(tarvil::IniStringList(items)) != items) std::abort();
  }
  // The file's own bytes as a list of two texts, set as one line's value.
  const std::vector<std::string> items = {ini.substr(0, ini.size() / 2), ini.substr(ini.size() / 2)};
  const std::string value = tarvil::IniStringList(items);
  for (std::size_t set = 0; set < std::size(kLines); ++set) {
    const std::string edited = tarvil::WithIniValue(ini, kLines[set].section, kLines[set].key, value);
    const std::optional<std::string> read = tarvil::IniValue(edited, kLines[set].section, kLines[set].key);
    // The raw value may come back trimmed, as Qt reads it; the texts must not change.
    if (!read || tarvil::ParseIniStringList(*read) != items) std::abort();
    for (std::size_t i = 0; i < std::size(kLines); ++i)
      if (i != set && tarvil::IniValue(edited, kLines[i].section, kLines[i].key) != before[i]) std::abort();
  }
  return 0;
}
