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

// The marker inside the names of temporary files the writer creates; a file
// holding it in a program folder was left behind by a save that was killed.
inline constexpr std::string_view kTempMarker = ".tarvil-tmp-";

// Gives `target` the modification time of `source`. Throws Error.
void CopyModificationTime(const std::string& source, const std::string& target);

// Removes the temporary files that a killed save left in `folder`; returns how many.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

bool FileExists(const std::string& path);
// Renames an unreadable file to "<path>.bad" (".bad2", ... when taken) so that
// nothing overwrites it; returns the new path, empty when it could not be moved.
std::string MoveAside(const std::string& path);
bool IsDirectory(const std::string& path);

}  // namespace tarvil
