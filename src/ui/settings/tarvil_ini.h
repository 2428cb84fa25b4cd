#pragma once
// tarvil.ini in the program folder: the settings configP.ini has no line for
// (Qt's INI form). configP.ini keeps its own lines; new settings go here.
// Each setting has a getter with its default and a setter that writes at once.
// Every copy of the program in the folder writes this file: a setter changes
// its own line in the file as it is on disk then, and keeps every other line.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

namespace tarvil {

class TarvilIni {
 public:
  // Reads ProgramDir + "tarvil.ini"; a missing or unreadable file gives the defaults.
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
  // Puts `file` first in the list as it is on disk now.
  void noteRecentFile(const QString& file);
  // Takes `file` out of the list as it is on disk now.
  void dropRecentFile(const QString& file);

  // [files] newUtf8: new documents in UTF-8 with LF (true) or in Windows-1251
  // with CR LF (false, the default).
  bool newDocumentsUtf8() const;
  void setNewDocumentsUtf8(bool on);

  // [files] reopenLast: at start, open the last document with the caret where it
  // was (default off).
  bool reopenLastDocument() const;
  void setReopenLastDocument(bool on);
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
  bool dictionaryModeAtStart() const;
  void setDictionaryModeAtStart(bool on);

  // [typing] typography: Russian quotes, dashes and ellipsis (default off).
  bool typography() const;
  void setTypography(bool on);

  // [typing] layoutFix: words typed in the wrong keyboard layout are turned
  // into the layout they were meant for (default off).
  bool layoutFix() const;
  void setLayoutFix(bool on);

  // [start] readyOfferDeclined: the user said «Нет» to the first-start setup;
  // it is not offered again (default off).
  bool readyOfferDeclined() const;
  void setReadyOfferDeclined(bool on);

  QString path() const { return path_; }

  // The setters throw Error when the file cannot be written (the file is left
  // as it was; the message gives the operating system's reason).

 private:
  bool flag(const char* section, const char* key, bool byDefault) const;
  void setFlag(const char* section, const char* key, bool on);
  void setRecentList(const std::function<QStringList(QStringList)>& change);
  QString path_;
  std::string text_;  // the file as read
};

}  // namespace tarvil
