#pragma once
// The document of the main window: opening and writing it, its saved state and
// the caption, with three parts of its own: the document's file (name, format,
// the file as last read or written), the autosaver and the recovery keeper. The
// saved state is the text document's own modification flag, so undoing back to
// the saved text makes it saved again. Recovery copies left by a program that did
// not close are offered at the next start.

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "document/document_format.h"
#include "document/recovery_store.h"
#include "editor/document_file.h"
#include "system/program_dir.h"

class QPlainTextEdit;
class QTimer;
class QWidget;

namespace tarvil {

class Autosaver;
class Prompter;
class BackgroundWriter;
class RecoveryKeeper;

class DocumentSession : public QObject {
  Q_OBJECT
 public:
  // `window` gets the caption and is the parent of every question `prompter` asks;
  // `textArea` holds the text; `folder` holds the autosaved documents without a file.
  DocumentSession(QWidget* window, QPlainTextEdit* textArea, Prompter& prompter, const ProgramFolder& folder);
  ~DocumentSession() override;

  const QString& fileName() const { return file_.name(); }  // empty while the document has no file
  const DocumentFormat& format() const { return file_.format(); }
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
  QTimer* autosaveTimer() const;
  // Where a document without a file is autosaved, each in a file of its own:
  // Новый.txt, Новый (2).txt, ...
  QString AutosaveFolder() const;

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
  QTimer* recoveryTimer() const;
  const RecoveryStore& recoveryStore() const;
  // The window closes as the user chose: the copy is no longer needed.
  void finishRecovery();

 signals:
  // A note for the status bar: autosave kept the text in the recovery copy, or
  // the copy could not be written.
  void statusNote(const QString& text);
  // The text is about to be taken for a save, an autosave or the window's
  // close: whatever typing has left unfinished is finished now.
  void aboutToTakeText();

 private:
  // While it lives, no autosave starts.
  class SaveHold {
   public:
    explicit SaveHold(Autosaver& autosaver);
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

   private:
    Autosaver& autosaver_;
  };
  // The one step before the document's file, an autosave or the recovery copy is
  // written: the texts being taken are taken at once and every write in flight
  // finishes (its outcome delivered), so that one file has one writer at a time.
  [[nodiscard]] std::unique_ptr<SaveHold> prepareSave();

  void updateCaption();
  // Replaces the whole text as loading a file does; a large text goes in slices
  // under a progress dialog. False when the user cancelled (the text as before).
  bool replaceText(const QString& text, const QString& label);
  // The file's bytes are not what saving it would write: says what saving will change.
  void WarnSaveChangesMore(const QString& path, const DocumentFormat& format);
  void onModificationChanged(bool modified);
  void onEdited();
  // After a save, a new document or a restored one: no copy, or a fresh one.
  void savedStateChanged(bool saved);

  QWidget* window_;
  QPlainTextEdit* textArea_;
  Prompter& prompter_;
  DocumentFile file_;
  bool loading_ = false;  // a large text is going into the document
  // Children of this object, destroyed here after the writer, so that a job in
  // flight still finds them.
  std::unique_ptr<RecoveryKeeper> recovery_;
  std::unique_ptr<Autosaver> autosaver_;
  // Last: destroyed first.
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace tarvil
