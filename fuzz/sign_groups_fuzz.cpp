// The sign-group value of configP.ini and the rules it drives.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "typing/sign_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  tarvil::SignGroupTable groups{};
  tarvil::ParseSignGroups(value, groups);
  // Every group holds a rule the value can name again, or none.
  for (const auto& g : groups)
    if (g.Signs.size() > tarvil::TSignGroup::kSignsCapacity ||
        tarvil::SignActionOfDigit(tarvil::SignActionDigit(g.Action)) != g.Action)
      std::abort();
  // Every rule on a line made of the value itself keeps the column in step.
  std::vector<tarvil::SignAction> actions(tarvil::kSignRules.begin(), tarvil::kSignRules.end());
  actions.push_back(tarvil::SignAction::kNone);
  for (const tarvil::SignAction action : actions) {
    int column = static_cast<int>(value.size());
    bool capital = false, glued = false;
    const std::string line = tarvil::ApplySignRule(value, action, column, capital, glued);
    if (column != static_cast<int>(line.size())) std::abort();
  }
  return 0;
}
