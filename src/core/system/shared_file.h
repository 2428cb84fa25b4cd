#pragma once
// Files that every running copy of the program in one program folder rewrites:
// the learned counts, the spelling word list, tarvil.ini. A write holds the
// file's lock, reads what is on disk at that moment and builds the new content
// from it, so one copy never drops what another has added since it read the file.

#include <functional>
#include <optional>
#include <string>

namespace tarvil {

// `merge` gets the file's bytes (nullopt: no file) and returns the new content;
// it may throw Error to leave the file as it is. The result is written with the
// safe writer. Throws Error (the lock not had within a few seconds, the file not
// read or not written).
void UpdateSharedFile(const std::string& path, std::size_t limit,
                      const std::function<std::string(const std::optional<std::string>& onDisk)>& merge);

// The lock file beside `path` that UpdateSharedFile holds while it works.
std::string SharedFileLockPath(const std::string& path);

}  // namespace tarvil
