// The font text form "face|colour|charset|size|style|".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/error.h"
#include "settings/font_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const tarvil::FontRecord font = tarvil::StringToFont(text);
    // The round trip is checked only when every field was read and the face holds no '|', the
    // form's separator; such a font must format and parse back equal.
    if (font.face && font.color && font.charset && font.size && font.style &&
        font.face->find('|') == std::string::npos &&
        !(tarvil::StringToFont(tarvil::FontToString(font)) == font))
      std::abort();
  } catch (const tarvil::Error&) {
  }
  return 0;
}
