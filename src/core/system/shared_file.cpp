/*
 * Serialises rewrites of a shared file through a lock file beside it, held across the read, the
 * merge and the write.
 */
#include "system/shared_file.h"

#include <cerrno>

#include "system/error.h"
#include "system/file_io.h"
#include "system/file_lock.h"
#include "texts/errors.h"

namespace tarvil {

namespace {
constexpr int kLockWaitMs = 5000;
}  // namespace

std::string SharedFileLockPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // "/a/b.ini" gives "/a/.b.ini.lock"; "b.ini" with no folder gives ".b.ini.lock".
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".lock";
}

void UpdateSharedFile(const std::string& path, std::size_t limit,
                      const std::function<std::string(const std::optional<std::string>& onDisk)>& merge) {
  // The lock is dropped when lock leaves scope, also when reading, merge or writing throws.
  FileLock lock;
  const int reason = lock.waitLock(SharedFileLockPath(path), kLockWaitMs);
  if (reason == EWOULDBLOCK) throw Error(texts::kSharedFileBusy, path);
  if (reason != 0) throw Error(texts::kCannotWrite, path, reason);
  std::optional<std::string> onDisk;
  // A missing file gives nullopt, an existing empty one an empty string.
  if (FileExists(path)) onDisk = ReadFile(path, limit);
  WriteFileSafely(path, merge(onDisk));
}

}  // namespace tarvil
