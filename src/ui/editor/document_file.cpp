/*
 * Keeps the document's file name, format and the stamp of the file as last read or written, so
 * that a save can tell whether another program changed it. Each setCurrent call starts a new
 * generation. A save to a path that is not yet current is remembered until the next setCurrent.
 */
#include "editor/document_file.h"

#include <QFile>

namespace tarvil {

std::string DocumentFile::FsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

void DocumentFile::setCurrent(const QString& name, const DocumentFormat& format) {
  if (name != name_) {
    // A file just written by written() keeps the stamp of that write.
    stamp_ = name.isEmpty() ? FileStamp() : name == writtenFile_ ? writtenStamp_ : StampOf(FsPath(name));
    inexact_ = false;
  }
  // Cleared on every call, so a remembered write applies only to the setCurrent that directly
  // follows it.
  writtenFile_.clear();
  name_ = name;
  format_ = format;
  ++generation_;
}

void DocumentFile::setNewDocumentFormat(const DocumentFormat& format) {
  newFormat_ = format;
  if (name_.isEmpty()) format_ = format;
}

void DocumentFile::opened(const FileStamp& stamp, bool exact) {
  stamp_ = stamp;
  inexact_ = !exact;
}

void DocumentFile::written(const QString& path, const DocumentFormat& format) {
  format_ = format;
  if (path == name_) {
    stamp_ = StampOf(FsPath(path));
    inexact_ = false;  // the file now holds exactly what saving writes
  } else {
    writtenFile_ = path;
    writtenStamp_ = StampOf(FsPath(path));
  }
}

void DocumentFile::autosaved(const QString& path, const FileStamp& written) {
  if (path == name_) stamp_ = written;
}

bool DocumentFile::changedElsewhere(const QString& path) const {
  if (path != name_) return false;
  const FileStamp onDisk = StampOf(FsPath(path));
  // A missing file counts as unchanged, so a deleted file is written without a question.
  return onDisk.exists && onDisk != stamp_;
}

}  // namespace tarvil
