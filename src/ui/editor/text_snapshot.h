#pragma once
// Takes a document's text between the window's events, a slice at a time, so
// that copying a large text never stops the window for long. Changes made while
// it runs are followed: the text it delivers is the document's text at the moment
// it finishes, lines joined by U+2029 as QTextDocument::toRawText() gives them.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTextDocument;

namespace tarvil {

// The document's text as QTextDocument::toRawText() gives it, read block by block
// into a buffer that a large text fills without thousands of page faults.
QString DocumentText(const QTextDocument* document);

class TextSnapshot : public QObject {
  Q_OBJECT
 public:
  // Starts taking the text of `document`; `done` gets it on the window's thread.
  // A short text is taken at once. The snapshot is a child of `parent` and
  // deletes itself once done; deleting it earlier drops the text.
  static TextSnapshot* take(QTextDocument* document, QObject* parent, std::function<void(QString)> done);
  // Takes the rest at once and delivers now.
  void finishNow();

 private:
  TextSnapshot(QTextDocument* document, QObject* parent, std::function<void(QString)> done);
  void step();
  // Reads up to `budget` characters from the end of what was taken; true when all is taken.
  bool readMore(qsizetype budget);
  void onChange(int position, int removed, int added);
  void deliver();

  QPointer<QTextDocument> document_;
  std::function<void(QString)> done_;
  QString text_;  // the document's characters 0 .. text_.size(), as they are now
  bool delivered_ = false;
};

}  // namespace tarvil
