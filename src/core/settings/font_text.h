#pragma once
// The text form of a font: "face|colour|charset|size|style|", each field followed
// by '|'. Colour is a Windows colour value (red in the low byte); style adds
// 1 bold, 2 italic, 4 underline, 8 strike-out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvil {

// A field the text did not give stays empty and takes the new font's default.
struct FontRecord {
  std::optional<std::string> face;  // code page 1251
  std::optional<std::int32_t> color;
  std::optional<int> charset;  // 0..255
  std::optional<int> size;     // points
  std::optional<int> style;

  bool operator==(const FontRecord& o) const {
    return face == o.face && color == o.color && charset == o.charset && size == o.size && style == o.style;
  }
};

enum FontStyleBits { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// Every field must be set.
std::string FontToString(const FontRecord& font);
// Throws Error when a numeric field is not a whole number.
FontRecord StringToFont(std::string_view text);

}  // namespace tarvil
