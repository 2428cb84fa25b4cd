#pragma once
// configP.ini names hot keys by Windows virtual-key codes; Qt reports Qt::Key.

#include <Qt>
#include <cstdint>

namespace tarvil {

// Qt::Key_unknown for a code without a key here.
Qt::Key QtKeyFromVirtualKey(std::uint16_t code);
// 0 for a key without a code here. Enter and Return are both 13.
std::uint16_t VirtualKeyFromQtKey(int key);

}  // namespace tarvil
