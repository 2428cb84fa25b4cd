/*
 * Defines the dictionary-mode globals the header declares: the mode starts off, no dictionary or
 * words are loaded, and the change counter and next-word index start at zero.
 */
#include "typing/dictionary_state.h"

namespace tarvil {

bool ClovarMode = false;
WordList ClovarWords;
TActiveClovar ActiveClovar;
std::string KeyOnOffName;
std::size_t NextWordIndex = 0;

std::uint16_t KeyK = 40;
std::uint16_t KeyExit = 27;
std::uint16_t KeyAdd = 116;
std::uint16_t KeyOnOff = 119;
std::uint16_t KeySelect = 13;

}  // namespace tarvil

namespace tarvil {
std::int32_t ClovarChangeCount = 0;
}  // namespace tarvil
