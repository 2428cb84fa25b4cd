#include "settings/tarvil_ini.h"

#include "system/program_dir.h"

namespace tarvil {

TarvilIni::TarvilIni() : TarvilIni(QString::fromStdString(ProgramDir) + "tarvil.ini") {}

TarvilIni::TarvilIni(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

bool TarvilIni::flag(const char* key, bool byDefault) const {
  const QVariant value = settings_->value(QLatin1String(key));
  if (!value.isValid()) return byDefault;
  const QString text = value.toString().trimmed().toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return byDefault;  // a value that does not read keeps the default
}

void TarvilIni::setFlag(const char* key, bool on) {
  settings_->setValue(QLatin1String(key), on ? "true" : "false");
  settings_->sync();
}

bool TarvilIni::smartSuggestions() const { return flag("suggestions/smart", false); }
void TarvilIni::setSmartSuggestions(bool on) { setFlag("suggestions/smart", on); }

bool TarvilIni::spellCheck(bool byDefault) const { return flag("spelling/check", byDefault); }
void TarvilIni::setSpellCheck(bool on) { setFlag("spelling/check", on); }

QStringList TarvilIni::recentFiles() const {
  QStringList files;
  for (const QString& file : settings_->value(QStringLiteral("files/recent")).toStringList())
    if (!file.isEmpty() && !files.contains(file) && files.size() < kMaxRecent) files << file;
  return files;
}
void TarvilIni::setRecentFiles(const QStringList& files) {
  settings_->setValue(QStringLiteral("files/recent"), files.mid(0, kMaxRecent));
  settings_->sync();
}

bool TarvilIni::newDocumentsUtf8() const { return flag("files/newUtf8", false); }
void TarvilIni::setNewDocumentsUtf8(bool on) { setFlag("files/newUtf8", on); }

bool TarvilIni::written() const { return settings_->status() == QSettings::NoError; }
QString TarvilIni::path() const { return settings_->fileName(); }

}  // namespace tarvil
