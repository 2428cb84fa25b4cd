#pragma once

#include <QFont>
#include <QString>

class QPrinter;

namespace tarvil {

// Prints the text line by line in `font`, wrapping long lines and starting new
// pages as needed. False when the printer reported an error.
bool PrintPlainText(QPrinter* printer, const QString& text, const QFont& font);

}  // namespace tarvil
