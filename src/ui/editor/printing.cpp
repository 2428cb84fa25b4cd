/*
 * Lays plain text out in a QTextDocument with the given default font and with wrapping at word
 * boundaries, or anywhere if needed. It prints that document and reports success by the printer's
 * state afterwards.
 */
#include "editor/printing.h"

#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace tarvil {

bool PrintPlainText(QPrinter* printer, const QString& text, const QFont& font) {
  QTextDocument document;
  document.setDefaultFont(font);
  QTextOption option = document.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document.setDefaultTextOption(option);
  document.setPlainText(text);
  document.print(printer);
  return printer->printerState() != QPrinter::Error;
}

}  // namespace tarvil
