#pragma once
// The marks a text area draws over its text (QTextEdit::ExtraSelection) come
// from more than one part: the spelling marks and the find panel's highlights.
// Each part sets its own layer; the text area shows all layers together, so
// that setting one never wipes out another.

#include <QList>
#include <QTextEdit>

class QPlainTextEdit;

namespace tarvil {

enum class SelectionLayer { kFound = 0, kSpelling = 1 };  // later layers are drawn on top

void SetSelectionLayer(QPlainTextEdit* edit, SelectionLayer layer,
                       const QList<QTextEdit::ExtraSelection>& marks);

}  // namespace tarvil
