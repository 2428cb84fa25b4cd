#pragma once
// The main window's text area. A large paste or drop goes into the document in
// slices under a progress dialog, so that the window keeps answering; undo still
// takes the whole paste back in one step, and cancelling leaves the text as it
// was before the paste. Redo is the window's command (Правка → «Повторить»), not
// the text area's own, so that a hot key set to the same key wins over it.

#include <QString>

#include "typing/typing_assistant.h"

class QKeyEvent;
class QMimeData;
class QPlainTextEdit;
class QTextCursor;

namespace tarvil {

class DocumentTextArea : public TextArea {
  Q_OBJECT
 public:
  explicit DocumentTextArea(QWidget* parent);

  // Texts at least this long go in slices.
  static constexpr qsizetype kLargePaste = 1 << 18;
  // Inserts `text` at the cursor in place of the selection, as a paste does,
  // in slices of about `firstSlice` characters at first (then as many as take
  // about one frame). False when the user cancelled: nothing is inserted then.
  bool insertInSlices(const QString& text, qsizetype firstSlice = 1 << 16);
  // Ctrl+Shift+Z, Ctrl+Y and the platform's redo key.
  static bool IsRedoKey(const QKeyEvent* event);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void dropEvent(QDropEvent* event) override;
};

// Puts `text` in place of `cursor`'s selection in slices of about `firstSlice`
// characters at first (then as many as take about one frame), under a progress
// dialog saying `label`, as one edit block. False when the user cancelled: the
// text is then as it was before.
bool InsertInSlices(QPlainTextEdit* edit, QTextCursor& cursor, const QString& text, const QString& label,
                    qsizetype firstSlice = 1 << 16);

}  // namespace tarvil
