#pragma once
// While the document's text is unsaved, a recovery copy of it is kept in the
// program folder's несохраненые, at most about two seconds behind the typing:
// written once the typing pauses, on the writer's thread.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "document/recovery_file.h"
#include "document/recovery_store.h"

class QTextDocument;
class QTimer;

namespace tarvil {

class BackgroundWriter;
class DocumentFile;
class TextSnapshot;

class RecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  // `loading` tells when the text going into the document is no edit of the user's.
  RecoveryKeeper(QTextDocument* text, const DocumentFile& file, BackgroundWriter& writer,
                 std::function<bool()> loading, QObject* parent);

  // Starts keeping copies in `folder` (UTF-8, ending in '/'); false when its lock
  // cannot be taken there (then no copy is kept).
  bool start(const std::string& folder);
  bool active() const { return store_.active(); }
  const RecoveryStore& store() const { return store_; }
  QTimer* timer() const { return timer_; }

  // The text was edited, or its file or format changed while it is unsaved.
  void edited();
  // The document is saved: the copy goes, after any copy still being written.
  void saved();
  // Writes the copy of the current text now and waits for it; false when not
  // written. The writes in flight are finished first (the caller's part).
  bool writeNow();
  // The window closes as the user chose: the copy is no longer needed.
  void finish();
  // A text still being taken for the copy is taken at once.
  void finishTaking();

  // All of the copy but the text.
  RecoveryCopy header() const;
  // The copy's text for the document's raw text (lines joined by U+2029).
  static std::u16string CopyText(QString raw);
  // On the writer's thread: keeps `copy` as this document's copy. Throws Error.
  void writeOnWriterThread(const RecoveryCopy& copy);
  // The copy has been written by another part.
  void keptElsewhere() { errorShown_ = false; }

 signals:
  void statusNote(const QString& text);
  // The copy could not be written: a reason the user reads (told once until it works again).
  void failed(const QString& why);

 private:
  void queue();
  void written(bool ok, const QString& why);
  bool unsaved() const;

  QTextDocument* text_;
  const DocumentFile& file_;
  BackgroundWriter& writer_;
  std::function<bool()> loading_;
  RecoveryStore store_;
  QTimer* timer_;
  QElapsedTimer pendingSince_;  // the first edit the copy does not hold yet
  bool errorShown_ = false;
  bool inFlight_ = false;
  bool lastWritten_ = false;
  QPointer<TextSnapshot> snapshot_;
};

}  // namespace tarvil
