#pragma once
// Autosave: every period an unsaved text is written to the document's file on the
// writer's thread; a document without a file gets one of its own in the program
// folder's несохраненые. When the file must not be overwritten, the text goes to
// the recovery copy instead and the user is told why.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

#include "document/document_format.h"
#include "system/error.h"

class QTextDocument;
class QTimer;

namespace tarvil {

class BackgroundWriter;
class DocumentFile;
class RecoveryKeeper;
class TextSnapshot;

class Autosaver : public QObject {
  Q_OBJECT
 public:
  // `loading` tells when the text going into the document is no edit of the user's;
  // `folder` is where a document without a file is autosaved.
  Autosaver(QTextDocument* text, DocumentFile& file, RecoveryKeeper& recovery, BackgroundWriter& writer,
            std::function<bool()> loading, const QString& folder, QObject* parent);

  // On with a period in minutes (0 never fires), or off. Setting the same period
  // again while it runs keeps the running count.
  void switchOn(bool on, std::uint32_t minutes);
  // One autosave, as the timer does it: the text is taken now and written on the
  // writer's thread. None starts while one is in flight or while held.
  void run();
  QTimer* timer() const { return timer_; }
  // Where a document without a file is autosaved: Новый.txt, Новый (2).txt, ...
  const QString& Folder() const { return folder_; }

  // No autosave starts between hold() and release() (the user's own save).
  void hold() { ++holds_; }
  void release() { --holds_; }
  // A text still being taken is taken at once.
  void finishTaking();
  void edited() { ++edits_; }
  // The document is saved: the next note is shown again.
  void saved() { noteShown_ = false; }

 signals:
  // A note for the status bar.
  void statusNote(const QString& text);
  // The text is about to be taken for an autosave (the receiver may still edit it).
  void aboutToTakeText();
  // The autosave could not write: the user is told by the receiver.
  void failed(const tarvil::Error& error);
  // A document without a file is autosaved to `file` from now on.
  void fileCreated(const QString& file);
  // `file` now holds the text in `format`, and nothing changed since it was taken.
  void written(const QString& file, const tarvil::DocumentFormat& format);

 private:
  void post(QString text);
  void fail(const Error& error);
  // A status-bar note, once until the document is saved again.
  void noteOnce(const QString& text);

  QTextDocument* text_;
  DocumentFile& file_;  // an autosave's own write is noted in it
  RecoveryKeeper& recovery_;
  BackgroundWriter& writer_;
  std::function<bool()> loading_;
  QTimer* timer_;
  const QString folder_;
  int holds_ = 0;
  bool inFlight_ = false;
  bool errorShown_ = false;
  bool noteShown_ = false;
  std::uint64_t edits_ = 0;  // changes of the text
  QPointer<TextSnapshot> snapshot_;
};

}  // namespace tarvil
