#pragma once
// Types text into a widget key by key, Cyrillic included (QTest::keyClicks takes Latin-1 only).

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QString>
#include <QWidget>

namespace tarvil::test {

// Between two keys the events the window posted run, as the event loop runs
// them while a person types (the word list is made there, after the letter).
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    const int key = ch == QLatin1Char(' ') ? Qt::Key_Space : int(ch.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
    QCoreApplication::sendPostedEvents();
  }
}

// Replaces the whole text as a user's edit would (paste over everything): unlike
// setPlainText, which loads a text, it leaves the document changed. The caret
// ends at the start, as after setPlainText.
inline void EditText(QPlainTextEdit* textArea, const QString& text) {
  textArea->selectAll();
  textArea->insertPlainText(text);
  textArea->moveCursor(QTextCursor::Start);
}

}  // namespace tarvil::test
