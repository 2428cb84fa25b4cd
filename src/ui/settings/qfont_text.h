#pragma once
// A stored font record as a QFont with its colour, and back.

#include <QColor>
#include <QFont>

#include "settings/font_text.h"

namespace tarvil {

struct ShownFont {
  QFont font;
  QColor color;
};

// Fields the record lacks keep `defaults` (the new font's properties).
ShownFont ToShownFont(const FontRecord& record, const ShownFont& defaults);
FontRecord ToFontRecord(const QFont& font, const QColor& color);

}  // namespace tarvil
