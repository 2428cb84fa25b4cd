#pragma once
// tarvil.ini in the program folder: the settings configP.ini has no line for
// (Qt's INI form). configP.ini keeps its own lines; new settings go here.
// The switches are one table (tarvil_ini.cpp): section, key and default each;
// every setting has a typed getter and a setter that writes at once.
// Every copy of the program in the folder writes this file: a setter changes
// its own line in the file as it is on disk then, and keeps every other line,
// and a getter reads the file again once it has changed on disk.
// The window keeps one of these and hands it to what shows or uses a setting;
// `changed` tells them when it sets one.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "system/file_io.h"
#include "system/program_dir.h"

namespace tarvil {

// The on/off settings.
enum class TarvilFlag {
  SmartSuggestions,       // [suggestions] smart (off)
  SpellCheck,             // [spelling] check (on when a Russian Hunspell dictionary is there)
  NewDocumentsUtf8,       // [files] newUtf8: UTF-8 with LF instead of Windows-1251 with CR LF (off)
  ReopenLastDocument,     // [files] reopenLast: at start, the last document and its caret (off)
  DictionaryModeAtStart,  // [typing] modeAtStart: dictionary mode on at every start (off)
  Typography,             // [typing] typography: Russian quotes, dashes and ellipsis (off)
  LayoutFix,              // [typing] layoutFix: words typed in the wrong layout turned (off)
  ReadyOfferDeclined,     // [start] readyOfferDeclined: the first-start setup is not offered again (off)
};

class TarvilIni : public QObject {
  Q_OBJECT
 public:
  // tarvil.ini of the program folder `folder`.
  explicit TarvilIni(const ProgramFolder& folder, QObject* parent = nullptr);
  explicit TarvilIni(const QString& path, QObject* parent = nullptr);

  // A flag as stored, or its default when the line is missing or does not read.
  bool flag(TarvilFlag which) const;
  // Writes the flag; `changed` follows when its value changes.
  void setFlag(TarvilFlag which, bool on);

  bool smartSuggestions() const { return flag(TarvilFlag::SmartSuggestions); }
  void setSmartSuggestions(bool on) { setFlag(TarvilFlag::SmartSuggestions, on); }

  // `byDefault`: whether a Russian Hunspell dictionary is there.
  bool spellCheck(bool byDefault) const;
  void setSpellCheck(bool on) { setFlag(TarvilFlag::SpellCheck, on); }

  // [files] recent: the files opened or saved last, newest first (at most kMaxRecent).
  static constexpr int kMaxRecent = 10;
  QStringList recentFiles() const;
  // Puts `file` first in the list as it is on disk now.
  void noteRecentFile(const QString& file);
  // Takes `file` out of the list as it is on disk now.
  void dropRecentFile(const QString& file);

  bool newDocumentsUtf8() const { return flag(TarvilFlag::NewDocumentsUtf8); }
  void setNewDocumentsUtf8(bool on) { setFlag(TarvilFlag::NewDocumentsUtf8, on); }

  bool reopenLastDocument() const { return flag(TarvilFlag::ReopenLastDocument); }
  void setReopenLastDocument(bool on) { setFlag(TarvilFlag::ReopenLastDocument, on); }
  // [files] lastPlace: the document last closed, saved or left at exit and its
  // caret (characters from the start). Empty file when none is kept.
  struct Place {
    QString file;
    int caret = 0;
  };
  Place lastPlace() const;
  void setLastPlace(const Place& place);

  // [typing] modeAtStart: where an earlier version kept "dictionary mode on at
  // every start"; now configP.ini's Clovar line holds it, and a true value here
  // is taken over into it once at start and then cleared.
  bool dictionaryModeAtStart() const { return flag(TarvilFlag::DictionaryModeAtStart); }
  void setDictionaryModeAtStart(bool on) { setFlag(TarvilFlag::DictionaryModeAtStart, on); }

  bool typography() const { return flag(TarvilFlag::Typography); }
  void setTypography(bool on) { setFlag(TarvilFlag::Typography, on); }

  bool layoutFix() const { return flag(TarvilFlag::LayoutFix); }
  void setLayoutFix(bool on) { setFlag(TarvilFlag::LayoutFix, on); }

  bool readyOfferDeclined() const { return flag(TarvilFlag::ReadyOfferDeclined); }
  void setReadyOfferDeclined(bool on) { setFlag(TarvilFlag::ReadyOfferDeclined, on); }

  QString path() const;

  // The setters throw Error when the file cannot be written (the file is left
  // as it was; the message gives the operating system's reason).

 signals:
  // This object has just written a new value of `which`.
  void changed(tarvil::TarvilFlag which);
  // This object has just written the list of recent files.
  void recentFilesChanged();

 private:
  bool flagOr(TarvilFlag which, bool byDefault) const;
  // The file's text, read again when the file or the path has changed since.
  const std::string& text() const;
  // Writes what `change` makes of the file as it is on disk; `what` begins the
  // message when it cannot be written.
  void update(const std::function<std::string(const std::string&)>& change, const char* what);
  const QString path_;
  mutable QString readPath_;
  mutable FileStamp readStamp_;
  mutable std::string text_;  // the file as last read or written
};

}  // namespace tarvil
