#pragma once
// tarvil.ini in the program folder: the settings configP.ini has no line for
// (Qt's INI format). configP.ini keeps its own lines; new settings go here.
// Each setting has a getter with its default and a setter that writes at once.

#include <QSettings>
#include <QString>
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

  // False when the last write did not reach the disk (a read-only folder, a full disk).
  bool written() const;
  QString path() const;

 private:
  bool flag(const char* key, bool byDefault) const;
  void setFlag(const char* key, bool on);
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tarvil
