#pragma once
// The boundary between the core's code-page-1251 bytes and Qt's QString, and the way
// the program's own texts (UTF-8) become QString.

#include <QString>
#include <string>
#include <string_view>

namespace tarvil {

QString ToQString(std::string_view cp1251Bytes);
// Characters code page 1251 cannot hold become '?'; `unmappable` gets their count.
std::string ToCp1251(const QString& text, std::size_t* unmappable = nullptr);
std::u16string_view AsUtf16(const QString& text);
QString FromUtf16(std::u16string_view text);
// A text of the program (texts/, UTF-8) as the window shows it.
QString UiText(std::string_view utf8);

}  // namespace tarvil
