// The sign-group value of configP.ini and the rules it drives.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "typing/sign_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  tarvil::SignGroupTable groups{};
  tarvil::ParseSignGroups(value, groups);
  for (const auto& g : groups)
    if (g.Signs.size() > tarvil::TSignGroup::kSignsCapacity || g.Action > 9) std::abort();
  // Every rule on a line made of the value itself keeps the column in step.
  for (std::uint8_t action = 0; action < 10; ++action) {
    int column = static_cast<int>(value.size());
    bool capital = false, glued = false;
    const std::string line = tarvil::ApplySignRule(value, action, column, capital, glued);
    if (column != static_cast<int>(line.size())) std::abort();
  }
  return 0;
}
