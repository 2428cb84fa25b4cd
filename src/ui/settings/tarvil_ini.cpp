/*
 * Keeps the settings of tarvil.ini, each read through text() and each written through update().
 * text() keeps the file's text and rereads it only when the path or the file's stamp has changed.
 * update() hands its change the text as it is on disk at that moment and writes the result with
 * UpdateSharedFile, so lines written meanwhile by another copy of the program survive. The on/off
 * settings are rows of kFlagLines, found by LineOf; the recent list and the last place are
 * string-list values of the [files] section.
 */
#include "settings/tarvil_ini.h"

#include <QFile>

#include "settings/ini_text.h"
#include "system/error.h"
#include "system/shared_file.h"
#include "texts/settings.h"

namespace tarvil {

namespace {

// One row of the flag table: the flag, its [section] and key, and the value used when the line is
// missing or does not read.
struct FlagLine {
  TarvilFlag flag;
  const char* section;
  const char* key;
  bool byDefault;
};

// Every switch kept in tarvil.ini, with its line and its default.
constexpr FlagLine kFlagLines[] = {
    {TarvilFlag::SmartSuggestions, "suggestions", "smart", false},
    {TarvilFlag::SpellCheck, "spelling", "check", true},
    {TarvilFlag::NewDocumentsUtf8, "files", "newUtf8", false},
    {TarvilFlag::ReopenLastDocument, "files", "reopenLast", false},
    {TarvilFlag::DictionaryModeAtStart, "typing", "modeAtStart", false},
    {TarvilFlag::Typography, "typing", "typography", false},
    {TarvilFlag::LayoutFix, "typing", "layoutFix", false},
    {TarvilFlag::ReadyOfferDeclined, "start", "readyOfferDeclined", false},
};

// Searches the table in order; throws logic_error for a TarvilFlag with no row, so a new enum
// value without a row fails at its first use instead of reading some other line.
const FlagLine& LineOf(TarvilFlag flag) {
  for (const FlagLine& line : kFlagLines)
    if (line.flag == flag) return line;
  throw std::logic_error("a tarvil.ini flag without a line");
}

// The local 8-bit form of the path, for the file functions that take std::string.
std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Reads [files] recent from the given text, either the cached text or the disk text inside update.
// Skips empty and repeated names and stops at kMaxRecent, so a hand-edited list of 12 names with
// one repeat gives the first 10 distinct ones.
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

TarvilIni::TarvilIni(const ProgramFolder& folder, QObject* parent)
    : TarvilIni(QString::fromStdString(folder.file("tarvil.ini")), parent) {}

TarvilIni::TarvilIni(const QString& path, QObject* parent) : QObject(parent), path_(path) {}

QString TarvilIni::path() const { return path_; }

// The stamp is taken before any read. A match of path and stamp returns the cached text. Otherwise
// text_ is cleared first, so a missing or unreadable file gives empty text and every getter its
// default.
const std::string& TarvilIni::text() const {
  const QString path = this->path();
  const FileStamp stamp = StampOf(FileName(path));
  if (path == readPath_ && stamp == readStamp_) return text_;
  readPath_ = path;
  readStamp_ = stamp;
  text_.clear();
  try {
    if (stamp.exists) text_ = ReadFile(FileName(path), kMaxSettingsBytes);
  } catch (const Error&) {
    // Unreadable: the defaults; a setter tells why when it cannot write.
  }
  return text_;
}

// The result of `change` is both written and kept as text_. On success the path and a new stamp
// are recorded after the write, so the next text() does not reread what this object wrote itself.
void TarvilIni::update(const std::function<std::string(const std::string&)>& change, const char* what) {
  const QString path = this->path();
  try {
    UpdateSharedFile(FileName(path), kMaxSettingsBytes, [&](const std::optional<std::string>& onDisk) {
      text_ = change(onDisk.value_or(std::string()));
      return text_;
    });
  } catch (const Error& e) {
    // text_ may already hold the changed text although it was not written; clearing the path makes
    // the next text() read the file instead of showing that value.
    readPath_.clear();  // read again next time
    throw Error(std::string(what) + e.what(), e.path(), e.osError());
  }
  readPath_ = path;
  readStamp_ = StampOf(FileName(path));
}

// The value must be a list of exactly one item, compared after trimming and lower-casing: " TRUE "
// and "1" give true, "0" gives false, "yes" or a two-item list give byDefault.
bool TarvilIni::flagOr(TarvilFlag which, bool byDefault) const {
  const FlagLine& line = LineOf(which);
  const auto value = IniValue(text(), line.section, line.key);
  if (!value) return byDefault;
  const std::vector<std::string> items = ParseIniStringList(*value);
  const QString text = items.size() == 1 ? QString::fromStdString(items[0]).trimmed().toLower() : QString();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return byDefault;  // a value that does not read keeps the default
}

// spellCheck below takes the caller's default instead of the table's.
bool TarvilIni::flag(TarvilFlag which) const { return flagOr(which, LineOf(which).byDefault); }

bool TarvilIni::spellCheck(bool byDefault) const { return flagOr(TarvilFlag::SpellCheck, byDefault); }

void TarvilIni::setFlag(TarvilFlag which, bool on) {
  const FlagLine& line = LineOf(which);
  // Read before writing, so `changed` is emitted only when the value differs from the stored or
  // default one; the line is written even when the value is equal.
  const bool before = flag(which);
  update(
      [&](const std::string& onDisk) {
        return WithIniValue(onDisk, line.section, line.key, on ? "true" : "false");
      },
      texts::kSettingNotWritten);
  if (before != on) emit changed(which);
}

QStringList TarvilIni::recentFiles() const { return ListOf(text()); }

// The list is rebuilt from the disk text, not the cache. Example: disk [b, a, c] and file a give
// [a, b, c]; with 10 names and a new file, mid drops the oldest. recentFilesChanged is emitted
// after every successful write, even one that changes nothing.
void TarvilIni::noteRecentFile(const QString& file) {
  update(
      [&](const std::string& onDisk) {
        QStringList list = ListOf(onDisk);
        list.removeAll(file);
        list.prepend(file);
        std::vector<std::string> items;
        for (const QString& item : list.mid(0, kMaxRecent)) items.push_back(item.toStdString());
        return WithIniValue(onDisk, "files", "recent", IniStringList(items));
      },
      texts::kRecentNotWritten);
  emit recentFilesChanged();
}

// Same as noteRecentFile without the prepend; a file not in the list still causes a write and the
// signal.
void TarvilIni::dropRecentFile(const QString& file) {
  update(
      [&](const std::string& onDisk) {
        QStringList list = ListOf(onDisk);
        list.removeAll(file);
        std::vector<std::string> items;
        for (const QString& item : list.mid(0, kMaxRecent)) items.push_back(item.toStdString());
        return WithIniValue(onDisk, "files", "recent", IniStringList(items));
      },
      texts::kRecentNotWritten);
  emit recentFilesChanged();
}

// Needs two items, the file and a non-negative whole caret: ("doc.txt", "12") gives {doc.txt, 12}.
// One item, a caret "x" or "-3" all give the empty Place.
TarvilIni::Place TarvilIni::lastPlace() const {
  Place place;
  const auto raw = IniValue(text(), "files", "lastPlace");
  if (!raw) return place;
  const std::vector<std::string> items = ParseIniStringList(*raw);
  bool number = false;
  const int caret = items.size() == 2 ? QString::fromStdString(items[1]).trimmed().toInt(&number) : 0;
  if (!number || caret < 0) return place;  // damaged: as if none was kept
  place.file = QString::fromStdString(items[0]);
  place.caret = caret;
  return place;
}

// Writes the file and the caret as a two-item list; no signal follows.
void TarvilIni::setLastPlace(const Place& place) {
  update(
      [&](const std::string& onDisk) {
        return WithIniValue(onDisk, "files", "lastPlace",
                            IniStringList({place.file.toStdString(), std::to_string(place.caret)}));
      },
      texts::kPlaceNotWritten);
}

}  // namespace tarvil
