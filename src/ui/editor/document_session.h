#pragma once
// The document of the main window: its file, its format (encoding, line ends),
// whether it is saved, opening and writing it, autosave, and the caption. The
// saved state is the text document's own modification flag, so undoing back to
// the saved text makes it saved again.

#include <QObject>
#include <QString>
#include <cstdint>

#include "document/document_format.h"

class QPlainTextEdit;
class QTimer;
class QWidget;

namespace tarvil {

class DocumentSession : public QObject {
  Q_OBJECT
 public:
  // `window` gets the caption and is the parent of every question; `memo` holds the text.
  DocumentSession(QWidget* window, QPlainTextEdit* memo);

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
  // An empty document without a file.
  void clear();
  // Writes the document to `path` in its format; false when cancelled or failed
  // (the user has been told why). The caller makes `path` the current file.
  bool write(const QString& path);

  // Autosave: on with a period in minutes (0 never fires), or off. Setting the
  // same period again while it runs keeps the running count.
  void switchAutosave(bool on, std::uint32_t minutes);
  // One autosave, as the timer does it.
  void autosave();
  QTimer* autosaveTimer() const { return autosaveTimer_; }
  static QString AutosaveFile();

 signals:
  // The autosave could not write the user's file and kept the text elsewhere.
  void autosaveNote(const QString& text);

 private:
  enum class Asker { User, Autosave };
  bool writeTo(const QString& path, Asker asker);
  void updateCaption();

  QWidget* window_;
  QPlainTextEdit* memo_;
  QString fileName_;
  DocumentFormat format_;
  QTimer* autosaveTimer_;
  bool autosaveErrorShown_ = false;
};

}  // namespace tarvil
