#include "settings/tarvil_ini.h"

#include <QFile>

#include "settings/ini_text.h"
#include "system/error.h"
#include "system/file_io.h"
#include "system/program_dir.h"
#include "system/shared_file.h"

namespace tarvil {

namespace {

std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

QStringList ListOf(const std::string& text) {
  QStringList files;
  const auto raw = IniValue(text, "files", "recent");
  if (!raw) return files;
  for (const std::string& item : ParseIniStringList(*raw)) {
    const QString file = QString::fromStdString(item);
    if (!file.isEmpty() && !files.contains(file) && files.size() < TarvilIni::kMaxRecent) files << file;
  }
  return files;
}

}  // namespace

TarvilIni::TarvilIni() : TarvilIni(QString::fromStdString(ProgramDir) + "tarvil.ini") {}

TarvilIni::TarvilIni(const QString& path) : path_(path) {
  try {
    if (FileExists(FileName(path_))) text_ = ReadFile(FileName(path_), kMaxSettingsBytes);
  } catch (const Error&) {
    // Unreadable: the defaults; a setter tells why when it cannot write.
  }
}

bool TarvilIni::flag(const char* section, const char* key, bool byDefault) const {
  const auto value = IniValue(text_, section, key);
  if (!value) return byDefault;
  const std::vector<std::string> items = ParseIniStringList(*value);
  const QString text = items.size() == 1 ? QString::fromStdString(items[0]).trimmed().toLower() : QString();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return byDefault;  // a value that does not read keeps the default
}

void TarvilIni::setFlag(const char* section, const char* key, bool on) {
  try {
    UpdateSharedFile(FileName(path_), kMaxSettingsBytes, [&](const std::optional<std::string>& onDisk) {
      text_ = WithIniValue(onDisk.value_or(std::string()), section, key, on ? "true" : "false");
      return text_;
    });
  } catch (const Error& e) {
    throw Error(std::string("Настройка не записана в tarvil.ini; после перезапуска программы будет прежняя. ") +
                    e.what(),
                e.path(), e.osError());
  }
}

bool TarvilIni::smartSuggestions() const { return flag("suggestions", "smart", false); }
void TarvilIni::setSmartSuggestions(bool on) { setFlag("suggestions", "smart", on); }

bool TarvilIni::spellCheck(bool byDefault) const { return flag("spelling", "check", byDefault); }
void TarvilIni::setSpellCheck(bool on) { setFlag("spelling", "check", on); }

QStringList TarvilIni::recentFiles() const { return ListOf(text_); }

void TarvilIni::setRecentList(const std::function<QStringList(QStringList)>& change) {
  try {
    UpdateSharedFile(FileName(path_), kMaxSettingsBytes, [&](const std::optional<std::string>& onDisk) {
      const std::string text = onDisk.value_or(std::string());
      std::vector<std::string> items;
      for (const QString& file : change(ListOf(text)).mid(0, kMaxRecent)) items.push_back(file.toStdString());
      text_ = WithIniValue(text, "files", "recent", IniStringList(items));
      return text_;
    });
  } catch (const Error& e) {
    throw Error(std::string("Список недавних файлов не записан в tarvil.ini. ") + e.what(), e.path(),
                e.osError());
  }
}

void TarvilIni::noteRecentFile(const QString& file) {
  setRecentList([&file](QStringList list) {
    list.removeAll(file);
    list.prepend(file);
    return list;
  });
}

void TarvilIni::dropRecentFile(const QString& file) {
  setRecentList([&file](QStringList list) {
    list.removeAll(file);
    return list;
  });
}

bool TarvilIni::newDocumentsUtf8() const { return flag("files", "newUtf8", false); }
void TarvilIni::setNewDocumentsUtf8(bool on) { setFlag("files", "newUtf8", on); }

bool TarvilIni::reopenLastDocument() const { return flag("files", "reopenLast", false); }
void TarvilIni::setReopenLastDocument(bool on) { setFlag("files", "reopenLast", on); }

TarvilIni::Place TarvilIni::lastPlace() const {
  Place place;
  const auto raw = IniValue(text_, "files", "lastPlace");
  if (!raw) return place;
  const std::vector<std::string> items = ParseIniStringList(*raw);
  bool number = false;
  const int caret = items.size() == 2 ? QString::fromStdString(items[1]).trimmed().toInt(&number) : 0;
  if (!number || caret < 0) return place;  // damaged: as if none was kept
  place.file = QString::fromStdString(items[0]);
  place.caret = caret;
  return place;
}

void TarvilIni::setLastPlace(const Place& place) {
  try {
    UpdateSharedFile(FileName(path_), kMaxSettingsBytes, [&](const std::optional<std::string>& onDisk) {
      text_ = WithIniValue(onDisk.value_or(std::string()), "files", "lastPlace",
                           IniStringList({place.file.toStdString(), std::to_string(place.caret)}));
      return text_;
    });
  } catch (const Error& e) {
    throw Error(std::string("Место в последнем документе не записано в tarvil.ini. ") + e.what(), e.path(),
                e.osError());
  }
}

bool TarvilIni::dictionaryModeAtStart() const { return flag("typing", "modeAtStart", false); }
void TarvilIni::setDictionaryModeAtStart(bool on) { setFlag("typing", "modeAtStart", on); }

bool TarvilIni::typography() const { return flag("typing", "typography", false); }
void TarvilIni::setTypography(bool on) { setFlag("typing", "typography", on); }

bool TarvilIni::layoutFix() const { return flag("typing", "layoutFix", false); }
void TarvilIni::setLayoutFix(bool on) { setFlag("typing", "layoutFix", on); }

bool TarvilIni::readyOfferDeclined() const { return flag("start", "readyOfferDeclined", false); }
void TarvilIni::setReadyOfferDeclined(bool on) { setFlag("start", "readyOfferDeclined", on); }

}  // namespace tarvil
