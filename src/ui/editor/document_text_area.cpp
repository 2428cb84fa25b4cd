#include "editor/document_text_area.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "editor/long_work.h"
#include "text/qtext.h"
#include "texts/document.h"

namespace tarvil {
namespace {

// One slice takes about this long, so that the window answers between slices.
constexpr qint64 kSliceMs = 15;

// Where a slice may end: never inside a surrogate pair or a CR LF, which the
// cursor takes as one character and one line end.
qsizetype SliceEnd(const QString& text, qsizetype from, qsizetype length) {
  qsizetype end = std::min(text.size(), from + std::max<qsizetype>(length, 2));
  if (end < text.size()) {
    const QChar last = text.at(end - 1);
    if (last.isHighSurrogate() || last == QLatin1Char('\r')) ++end;
  }
  return end;
}

}  // namespace

DocumentTextArea::DocumentTextArea(QWidget* parent) : TextArea(parent) {}

bool DocumentTextArea::IsRedoKey(const QKeyEvent* event) {
  const QKeyCombination combination = event->keyCombination();
  const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers() & ~Qt::KeypadModifier;
  return event->matches(QKeySequence::Redo) ||
         (combination.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
         (combination.key() == Qt::Key_Y && modifiers == Qt::ControlModifier);
}

bool DocumentTextArea::event(QEvent* event) {
  // The window's shortcut takes the redo key instead of the text area.
  if (event->type() == QEvent::ShortcutOverride && IsRedoKey(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  return TextArea::event(event);
}

void DocumentTextArea::keyPressEvent(QKeyEvent* event) {
  // Here only when the window has no shortcut on the key: a hot key has it.
  if (IsRedoKey(event)) {
    if (assistant()) assistant()->keyPressedInText(event->key());
    event->accept();
    return;
  }
  TextArea::keyPressEvent(event);
}

void DocumentTextArea::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText() || isReadOnly()) {
    TextArea::insertFromMimeData(source);
    return;
  }
  const QString text = source->text();
  if (text.size() < kLargePaste) {
    TextArea::insertFromMimeData(source);
    return;
  }
  insertInSlices(text);
}

void DocumentTextArea::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // A drag inside the program (moving text in the window) is the text area's own.
  if (isReadOnly() || !data || !data->hasText() || event->source() != nullptr ||
      data->text().size() < kLargePaste) {
    TextArea::dropEvent(event);
    return;
  }
  // A large text from another program: the drop finishes at once and the text
  // goes in afterwards, so the other program's drag does not wait for it.
  QTextCursor at = cursorForPosition(event->position().toPoint());
  event->acceptProposedAction();
  QPointer<DocumentTextArea> self(this);
  QTimer::singleShot(0, this, [self, at, text = data->text()] {
    if (!self) return;
    self->setTextCursor(at);
    self->setFocus();
    self->insertInSlices(text);
  });
}

bool DocumentTextArea::insertInSlices(const QString& text, qsizetype firstSlice) {
  QTextCursor cursor = textCursor();
  const bool done = InsertInSlices(this, cursor, text, UiText(texts::kInsertingText), firstSlice);
  setTextCursor(cursor);
  ensureCursorVisible();
  return done;
}

bool InsertInSlices(QPlainTextEdit* edit, QTextCursor& cursor, const QString& text, const QString& label,
                    qsizetype firstSlice) {
  LongWork work(edit->window(), label, true);
  qsizetype done = 0;
  qsizetype slice = firstSlice;
  bool first = true;
  bool cancelled = false;
  while (done < text.size() || first) {
    const qsizetype end = SliceEnd(text, done, slice);
    QElapsedTimer took;
    took.start();
    // Every slice joins the first one's edit block: one undo step for the paste.
    if (first)
      cursor.beginEditBlock();
    else
      cursor.joinPreviousEditBlock();
    cursor.insertText(QStringView(text).mid(done, end - done).toString());
    cursor.endEditBlock();
    first = false;
    const qint64 ms = std::max<qint64>(took.elapsed(), 1);
    slice = std::clamp<qsizetype>((end - done) * kSliceMs / ms, 1 << 12, 1 << 22);
    done = end;
    work.progress(text.isEmpty() ? 1000 : static_cast<int>(done * 1000 / text.size()));
    if (work.cancelled() && done < text.size()) {
      cancelled = true;
      break;
    }
  }
  if (cancelled && edit->document()->isUndoRedoEnabled()) {
    edit->document()->undo(&cursor);  // the whole block: the text as before the paste
    // Nothing was pasted: the cancelled slices are no step to redo.
    edit->document()->clearUndoRedoStacks(QTextDocument::RedoStack);
  }
  return !cancelled;
}

}  // namespace tarvil
