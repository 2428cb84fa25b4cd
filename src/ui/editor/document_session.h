#pragma once
// The document of the main window: its file, its format (encoding, line ends),
// whether it is saved, opening and writing it, autosave, and the caption. The
// saved state is the text document's own modification flag, so undoing back to
// the saved text makes it saved again. While the text is unsaved, a recovery copy
// of it is kept in the program folder's несохраненые, at most about two seconds
// behind the typing, and offered at the next start if the program did not close.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "document/document_format.h"
#include "document/recovery_file.h"
#include "document/recovery_store.h"
#include "system/file_io.h"

class QPlainTextEdit;
class QTimer;
class QWidget;

namespace tarvil {

class BackgroundWriter;
class TextSnapshot;

class DocumentSession : public QObject {
  Q_OBJECT
 public:
  // `window` gets the caption and is the parent of every question; `memo` holds the text.
  DocumentSession(QWidget* window, QPlainTextEdit* memo);
  ~DocumentSession() override;

  const QString& fileName() const { return fileName_; }  // empty while the document has no file
  const DocumentFormat& format() const { return format_; }
  bool isSaved() const;
  // The text exactly as the user sees it, lines joined by '\n'.
  QString text() const;

  // The one place where the document's file, format and saved state change; the
  // caption follows.
  void setCurrentFile(const QString& fileName, const DocumentFormat& format, bool saved);
  // Marks the text as changed without changing it (a restored text is not saved).
  void markUnsaved();

  // Loads a file as "Открыть..." does; false (and the user told) when it cannot be read.
  bool open(const QString& path);
  // An empty document without a file, in the format for new documents.
  void clear();
  // The format new documents take; a document without a file takes it at once.
  void setNewDocumentFormat(const DocumentFormat& format);
  // Writes the document to `path` in its format; false when cancelled or failed
  // (the user has been told why). The caller makes `path` the current file.
  bool write(const QString& path);

  // Autosave: on with a period in minutes (0 never fires), or off. Setting the
  // same period again while it runs keeps the running count.
  void switchAutosave(bool on, std::uint32_t minutes);
  // One autosave, as the timer does it: the text is taken now and written on the
  // writer's thread; the document counts as saved once that has succeeded and
  // nothing was typed meanwhile. None starts while one is in flight.
  void autosave();
  QTimer* autosaveTimer() const { return autosaveTimer_; }
  // Where a document without a file is autosaved, each in a file of its own:
  // Новый.txt, Новый (2).txt, ...
  static QString AutosaveFolder();

  // Starts keeping recovery copies in `folder` (UTF-8, ending in '/'); false when
  // its lock cannot be taken there (then no copy is kept).
  bool startRecovery(const std::string& folder);
  // Offers the copies left by programs that did not close: restore, keep or
  // delete each. True when one was restored (it is then the unsaved document).
  bool offerRecovery();
  // Writes the recovery copy now if the text is unsaved and waits for it; false
  // when not written.
  bool writeRecovery();
  // Waits for the autosave or recovery copy in flight and delivers its outcome.
  void waitForWrites();
  QTimer* recoveryTimer() const { return recoveryTimer_; }
  const RecoveryStore& recoveryStore() const { return recovery_; }
  // The window closes as the user chose: the copy is no longer needed.
  void finishRecovery();

 signals:
  // A note for the status bar: autosave kept the text in the recovery copy, or
  // the copy could not be written.
  void statusNote(const QString& text);

 private:
  // The recovery copy of the current text, written on the writer's thread.
  void queueRecovery();
  void recoveryWritten(bool ok, const QString& why);
  RecoveryCopy recoveryHeader() const;  // all but the text
  // Encodes and writes `text`, taken from the document just now, on the writer's thread.
  void postAutosave(QString text);
  void updateCaption();
  // Replaces the whole text as loading a file does; a large text goes in slices
  // under a progress dialog. False when the user cancelled (the text as before).
  bool replaceText(const QString& text, const QString& label);
  // A status-bar note about autosave, once until the document is saved again.
  void noteOnce(const QString& text);
  // The file's bytes are not what saving it would write: says what saving will change.
  void WarnSaveChangesMore(const QString& path, const DocumentFormat& format);
  void onModificationChanged(bool modified);
  void onEdited();
  // After a save, a new document or a restored one: no copy, or a fresh one.
  void savedStateChanged(bool saved);

  QWidget* window_;
  QPlainTextEdit* memo_;
  QString fileName_;
  DocumentFormat format_;
  DocumentFormat newFormat_;
  FileStamp stamp_;       // the file as this document last read or wrote it
  bool inexact_ = false;  // the file's bytes are not what saving it would write
  QString writtenFile_;   // another file write() has just written, and its stamp
  FileStamp writtenStamp_;
  QTimer* autosaveTimer_;
  bool autosaveErrorShown_ = false;
  bool autosaveNoteShown_ = false;
  RecoveryStore recovery_;
  QTimer* recoveryTimer_;
  QElapsedTimer pendingSince_;  // the first edit the copy does not hold yet
  bool recoveryErrorShown_ = false;
  bool recoveryInFlight_ = false;
  bool lastRecoveryWritten_ = false;
  bool autosaveInFlight_ = false;
  bool userWriting_ = false;
  bool loading_ = false;  // a large text is going into the document
  QPointer<TextSnapshot> autosaveSnapshot_;
  QPointer<TextSnapshot> recoverySnapshot_;
  std::uint64_t edits_ = 0;       // changes of the text
  std::uint64_t generation_ = 0;  // changes of the file, format or saved state
  // Last: destroyed first, so a job in flight still finds the members above.
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace tarvil
