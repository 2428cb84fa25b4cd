#pragma once
// The file a document belongs to: its name and format, the format new documents
// take, and the file as this program last read or wrote it, so that a change made
// by another program is seen before the file is overwritten. Every change of the
// file, format or saved state counts as a new generation: a write taken from an
// older one does not make the document saved.

#include <QString>
#include <cstdint>

#include "document/document_format.h"
#include "system/file_io.h"

namespace tarvil {

class DocumentFile {
 public:
  const QString& name() const { return name_; }  // empty while the document has no file
  const DocumentFormat& format() const { return format_; }
  const DocumentFormat& newDocumentFormat() const { return newFormat_; }
  std::uint64_t generation() const { return generation_; }
  // The file as this program last read or wrote it.
  const FileStamp& stamp() const { return stamp_; }
  // The file's bytes are not what saving it would write.
  bool inexact() const { return inexact_; }

  // The document's file and format from now on (the saved state may have changed
  // too): a new generation.
  void setCurrent(const QString& name, const DocumentFormat& format);
  // The format new documents take; a document without a file takes it at once.
  void setNewDocumentFormat(const DocumentFormat& format);
  // The file has just been read: `stamp` is how it was before reading.
  void opened(const FileStamp& stamp, bool exact);
  // The user's save has just written `path` in `format`.
  void written(const QString& path, const DocumentFormat& format);
  // An autosave has just written `path`: its own write is no change by another program.
  void autosaved(const QString& path, const FileStamp& written);
  // `path` is this document's file and another program has changed it since it
  // was read or written here.
  bool changedElsewhere(const QString& path) const;

  // The path as the operating system takes it.
  static std::string FsPath(const QString& path);

 private:
  QString name_;
  DocumentFormat format_;
  DocumentFormat newFormat_;
  FileStamp stamp_;
  bool inexact_ = false;
  QString writtenFile_;  // another file written() has just written, and its stamp
  FileStamp writtenStamp_;
  std::uint64_t generation_ = 0;
};

}  // namespace tarvil
