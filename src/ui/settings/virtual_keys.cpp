/*
 * Translates hot keys between Windows virtual-key codes and Qt::Key in both directions. Each
 * lookup first tries the kPairs table of named keys, then three runs that are contiguous on both
 * sides: digits, Latin letters and F1–F12. Anything else gives Key_unknown or 0.
 */
#include "settings/virtual_keys.h"

namespace tarvil {
namespace {

struct Pair {
  std::uint16_t code;
  Qt::Key key;
};

constexpr Pair kPairs[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},     {13, Qt::Key_Return},   {27, Qt::Key_Escape},
    {32, Qt::Key_Space},    {33, Qt::Key_PageUp}, {34, Qt::Key_PageDown}, {35, Qt::Key_End},
    {36, Qt::Key_Home},     {37, Qt::Key_Left},   {38, Qt::Key_Up},       {39, Qt::Key_Right},
    {40, Qt::Key_Down},     {45, Qt::Key_Insert}, {46, Qt::Key_Delete},
};

}  // namespace

Qt::Key QtKeyFromVirtualKey(std::uint16_t code) {
  for (const Pair& p : kPairs)
    if (p.code == code) return p.key;
  // Digit and letter codes equal their ASCII characters: code 67 ('C') gives Key_A + 2, which is
  // Key_C.
  if (code >= '0' && code <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (code - '0'));
  if (code >= 'A' && code <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (code - 'A'));
  // 112 to 123 map in order to F1 to F12: 115 gives Key_F4.
  if (code >= 112 && code <= 123) return static_cast<Qt::Key>(Qt::Key_F1 + (code - 112));
  return Qt::Key_unknown;
}

std::uint16_t VirtualKeyFromQtKey(int key) {
  // Checked before the table, whose Return row also gives 13; the reverse direction always gives
  // Key_Return.
  if (key == Qt::Key_Enter) return 13;
  for (const Pair& p : kPairs)
    if (p.key == key) return p.code;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint16_t>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::uint16_t>(112 + (key - Qt::Key_F1));
  return 0;
}

}  // namespace tarvil
