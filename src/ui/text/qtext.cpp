/*
 * Converts between Qt's QString and the core's code-page-1251 bytes, UTF-16 views and UTF-8
 * program texts; the code-page-1251 conversions pass through cp1251's UTF-16 functions.
 */
#include "text/qtext.h"

#include "text/cp1251.h"

namespace tarvil {

// The view points into the QString's own buffer, so it is valid only while that string lives
// unchanged.
std::u16string_view AsUtf16(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString FromUtf16(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString UiText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ToQString(std::string_view cp1251Bytes) { return FromUtf16(cp1251::Decode(cp1251Bytes)); }

std::string ToCp1251(const QString& text, std::size_t* unmappable) {
  return cp1251::Encode(AsUtf16(text), unmappable);
}

}  // namespace tarvil
