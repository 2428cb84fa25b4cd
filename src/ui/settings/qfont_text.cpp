#include "settings/qfont_text.h"

#include "text/qtext.h"

namespace tarvil {

ShownFont ToShownFont(const FontRecord& r, const ShownFont& defaults) {
  ShownFont shown = defaults;
  if (r.face) shown.font.setFamily(ToQString(*r.face));
  if (r.color) {
    const std::uint32_t c = static_cast<std::uint32_t>(*r.color);
    // Negative values are the system's colours: the text colour is the closest match.
    shown.color =
        *r.color < 0 ? QColor(Qt::black) : QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  }
  if (r.size && *r.size > 0) shown.font.setPointSize(*r.size);
  if (r.style) {
    shown.font.setBold(*r.style & kBold);
    shown.font.setItalic(*r.style & kItalic);
    shown.font.setUnderline(*r.style & kUnderline);
    shown.font.setStrikeOut(*r.style & kStrikeOut);
  }
  return shown;
}

FontRecord ToFontRecord(const QFont& font, const QColor& color) {
  FontRecord r;
  r.face = ToCp1251(font.family());
  r.color = color.red() | (color.green() << 8) | (color.blue() << 16);
  r.charset = 1;  // the default character set: Qt fonts have none of their own
  r.size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
  r.style = (font.bold() ? kBold : 0) | (font.italic() ? kItalic : 0) | (font.underline() ? kUnderline : 0) |
            (font.strikeOut() ? kStrikeOut : 0);
  return r;
}

}  // namespace tarvil
