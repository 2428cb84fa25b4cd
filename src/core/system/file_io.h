#pragma once
// Reading and writing whole files. Every file the program writes goes through
// WriteFileSafely: the target is either left exactly as it was or replaced whole.

#include <string>
#include <string_view>

namespace tarvil {

// Both paths are UTF-8 file-system paths. Throw Error. A file larger than
// `limit` bytes is refused with a message that names both sizes.
std::string ReadFile(const std::string& path, std::size_t limit = static_cast<std::size_t>(-1));

// The largest files the program reads, each chosen so that loading stays quick
// and memory stays within a desktop's means.
inline constexpr std::size_t kMaxDocumentBytes = 64u << 20;   // a document
inline constexpr std::size_t kMaxWordFileBytes = 256u << 20;  // a dictionary's word file
inline constexpr std::size_t kMaxSettingsBytes = 1u << 20;    // configP.ini, the catalogue
void WriteFileSafely(const std::string& path, std::string_view bytes);

// The marker inside the names of temporary files the writer creates:
// ".<name>.tarvil-tmp-<pid>-<random>". A file of that name whose process has
// ended was left behind by a save that was killed.
inline constexpr std::string_view kTempMarker = ".tarvil-tmp-";

// Gives `target` the modification time of `source`. Throws Error.
void CopyModificationTime(const std::string& source, const std::string& target);

// Removes the temporary files that a killed save left in `folder` (only those
// for the file named `name` when it is given); returns how many. A file whose
// writer still runs is left alone: its name holds a live process's id and it is
// younger than that process (a name without an id counts as live while it is
// younger than this process).
int RemoveLeftoverTemporaryFiles(const std::string& folder, const std::string& name = {});

// What tells a file's version apart: a file changed or replaced by anyone gets
// another stamp. `exists` is false for a missing file.
struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0, size = 0;
  long long modifiedNs = 0;
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modifiedNs == o.modifiedNs;
  }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
FileStamp StampOf(const std::string& path);

// Creates `folder` + `stem` + `extension` as a new empty file, or, when that name
// is taken, `stem` + " (2)" + `extension`, " (3)", ...: never an existing file.
// Returns the path created. Throws Error.
std::string CreateFreshFile(const std::string& folder, const std::string& stem, const std::string& extension);

bool FileExists(const std::string& path);
// Renames an unreadable file to "<path>.bad" (".bad2", ... when taken) so that
// nothing overwrites it; returns the new path, empty when it could not be moved.
std::string MoveAside(const std::string& path);
bool IsDirectory(const std::string& path);

}  // namespace tarvil
