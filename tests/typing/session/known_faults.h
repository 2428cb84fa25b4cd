#pragma once
// Faults of the typing engine that are known and being mended elsewhere. The
// short run in the test suite passes over these invariants (and says so every
// time); the long run counts them apart. Delete a line once its fault is mended.

#include <array>
#include <string_view>

namespace tarvil::test {

inline constexpr std::array<std::string_view, 9> kKnownFaults = {
    "hyphen-split",              // a hyphen right after a letter is taken as a dash: «что - то»
    "double-space",              // a space typed behind the space the program put there stays
    "letter-lost",               // letters typed while the list has the focus go nowhere
    "note-picked",               // Alt+1 on «Можно добавить!» adds the typed word
    "list-includes-after-caret", // the list is for the whole word, letters after the caret too
    "alt-digit-typed",           // Alt+digit with no list types the digit
    "list-stale-after-paste",    // the list stays for a word a paste has changed
    "no-capital-at-start",       // no capital at the text's start after «"», Tab or empty lines
    "list-duplicate-yo",         // a word listed twice, once with ё and once with е
};

// Found by these sessions and reported for mending with the faults above; not
// mended on this branch.
inline constexpr std::array<std::string_view, 3> kReportedFaults = {
    "list-stale-after-undo",      // the list stays for the word as it was before an undo
    "add-key-stale-word",         // the add key adds the word typed before the caret left it
    "pick-replaced-after-caret",  // a pick replaces the letters behind the caret too
};

inline bool IsKnownFault(std::string_view invariant) {
  for (std::string_view known : kKnownFaults)
    if (known == invariant) return true;
  for (std::string_view reported : kReportedFaults)
    if (reported == invariant) return true;
  return false;
}

}  // namespace tarvil::test
