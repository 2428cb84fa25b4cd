#pragma once
// Dictionary mode, program-wide: whether it is on, the active dictionary and its
// words, and the hot-key codes that drive it (Windows virtual-key codes).

#include <cstdint>
#include <string>

#include "dictionaries/word_list.h"

namespace tarvil {

struct TActiveClovar {
  std::int32_t Number = 0;
  std::string Name;      // code page 1251
  std::string FileName;  // relative to the program folder, as the catalogue stores it
};

extern bool ClovarMode;
extern WordList ClovarWords;  // kept sorted while the mode is on
extern TActiveClovar ActiveClovar;
extern std::string KeyOnOffName;
// Index of the next word to append to a visible word list.
extern std::size_t NextWordIndex;

// Hot keys; until the parameters are read they hold the default table's keys.
extern std::uint16_t KeyK;       // into the word list (Down)
extern std::uint16_t KeyExit;    // back to the text (Esc)
extern std::uint16_t KeyAdd;     // add the typed word (F5)
extern std::uint16_t KeyOnOff;   // dictionary mode on/off (F8)
extern std::uint16_t KeySelect;  // take the selected word (Enter)

}  // namespace tarvil

namespace tarvil {
// Words added to the active dictionary and not yet written to its file.
extern std::int32_t ClovarChangeCount;
}  // namespace tarvil
