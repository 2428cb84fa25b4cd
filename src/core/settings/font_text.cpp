/*
 * Converts a FontRecord to and from its pipe-separated text. FontToString fills missing fields
 * with defaults (empty face, colour 0, charset 1, size 12, style 0). StringToFont reads up to five
 * '|'-terminated fields in order and stops at the first missing '|', leaving the later fields
 * unset.
 */
#include "settings/font_text.h"

#include "system/error.h"
#include "settings/key_table.h"
#include "text/cp1251.h"
#include "texts/settings.h"

namespace tarvil {

std::string FontToString(const FontRecord& f) {
  return f.face.value_or("") + "|" + std::to_string(f.color.value_or(0)) + "|" +
         std::to_string(f.charset.value_or(1)) + "|" + std::to_string(f.size.value_or(12)) + "|" +
         std::to_string(f.style.value_or(0)) + "|";
}

FontRecord StringToFont(std::string_view text) {
  FontRecord font;
  // Text after the last '|' is ignored; for example, "Arial|255|" sets only face and colour.
  for (int field = 0; field < 5; ++field) {
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) break;
    const std::string_view value = text.substr(0, bar);
    text.remove_prefix(bar + 1);
    if (field == 0) {
      font.face = std::string(value);
      continue;
    }
    long long number = 0;
    if (!ParseWholeNumber(value, number)) throw Error(texts::FontNotNumber(cp1251::ToUtf8(value)));
    switch (field) {
      case 1: font.color = static_cast<std::int32_t>(number); break;
      // charset keeps only its low byte and style only its low four bits; for example, 300 gives
      // charset 44 and 17 gives style 1.
      case 2: font.charset = static_cast<int>(number & 0xFF); break;
      case 3: font.size = static_cast<int>(number); break;
      case 4: font.style = static_cast<int>(number & 0x0F); break;
    }
  }
  return font;
}

}  // namespace tarvil
