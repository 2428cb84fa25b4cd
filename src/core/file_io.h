#pragma once
// Reading and writing whole files. Every file the program writes goes through
// WriteFileSafely: the target is either left exactly as it was or replaced whole.

#include <string>
#include <string_view>

namespace tarvil {

// Both paths are UTF-8 file-system paths. Throw Error.
std::string ReadFile(const std::string& path);
void WriteFileSafely(const std::string& path, std::string_view bytes);

// The marker inside the names of temporary files the writer creates; a file
// holding it in a program folder was left behind by a save that was killed.
inline constexpr std::string_view kTempMarker = ".tarvil-tmp-";

// Gives `target` the modification time of `source`. Throws Error.
void CopyModificationTime(const std::string& source, const std::string& target);

// Removes the temporary files that a killed save left in `folder`; returns how many.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);

}  // namespace tarvil
