#pragma once
// tarvil.ini in the program folder: the settings configP.ini has no line for
// (Qt's INI format). configP.ini keeps its own lines; new settings go here.
// Each setting has a getter with its default and a setter that writes at once.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace tarvil {

class TarvilIni {
 public:
  // Opens ProgramDir + "tarvil.ini"; a missing file gives the defaults.
  TarvilIni();
  explicit TarvilIni(const QString& path);

  // [suggestions] smart: the smart suggestions mode (default off).
  bool smartSuggestions() const;
  void setSmartSuggestions(bool on);

  // [spelling] check: spell checking of the text (default: on when a Russian
  // Hunspell dictionary is there, see `byDefault`).
  bool spellCheck(bool byDefault) const;
  void setSpellCheck(bool on);

  // [files] recent: the files opened or saved last, newest first (at most kMaxRecent).
  static constexpr int kMaxRecent = 10;
  QStringList recentFiles() const;
  void setRecentFiles(const QStringList& files);

  // [files] newUtf8: new documents in UTF-8 with LF (true) or in Windows-1251
  // with CR LF (false, the default).
  bool newDocumentsUtf8() const;
  void setNewDocumentsUtf8(bool on);

  // False when the last write did not reach the disk (a read-only folder, a full disk).
  bool written() const;
  QString path() const;

 private:
  bool flag(const char* key, bool byDefault) const;
  void setFlag(const char* key, bool on);
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tarvil
