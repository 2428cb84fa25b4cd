#pragma once
// Faults of the typing engine that are known and being mended elsewhere. The
// short run in the test suite passes over these invariants (and says so every
// time); the long run counts them apart. Delete a line once its fault is mended.

#include <array>
#include <string_view>

namespace tarvil::test {

inline constexpr std::array<std::string_view, 0> kKnownFaults = {};

// Found by these sessions and reported for mending with the faults above; not
// mended on this branch.
inline constexpr std::array<std::string_view, 0> kReportedFaults = {};

// The phrase steps (numbers, ranges, addresses, abbreviations, quotations
// typed and expected back as typed: the invariant "typed-exactly");
// session_tester --phrases off leaves them out.
inline constexpr bool kPhraseSteps = true;

inline bool IsKnownFault(std::string_view invariant) {
  for (std::string_view known : kKnownFaults)
    if (known == invariant) return true;
  for (std::string_view reported : kReportedFaults)
    if (reported == invariant) return true;
  return false;
}

}  // namespace tarvil::test
