/*
 * Manages this process's recovery copy in one folder and lists the copies other processes left
 * there. start must run first: it creates the folder, picks a fresh id and takes that id's lock
 * file. write, remove and finish then act on the file named from that id, and active() reports
 * whether the lock is held. leftovers collects the other ids, skips those whose lock cannot be
 * taken, parses the rest and returns them newest first. discard deletes one such file together
 * with its lock file.
 */
#include "document/recovery_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>

#include "system/error.h"
#include "system/file_io.h"
#include "texts/document.h"

namespace tarvil {
namespace {

// The id is the process id followed by the steady-clock time in microseconds in hex; for example,
// pid 4321 at 0x1a2b microseconds gives "4321-1a2b". The pid separates running programs, and the
// time separates two starts under one pid.
std::string NewId() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  char buffer[48];
  std::snprintf(
      buffer, sizeof buffer, "%ld-%llx", static_cast<long>(::getpid()),
      static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  return buffer;
}

}  // namespace

bool RecoveryStore::start(const std::string& folder) {
  folder_ = folder;
  startError_ = 0;
  // mkdir runs only when the folder is missing. The second IsDirectory accepts a folder another
  // process created between the check and mkdir, so only a real failure records errno.
  if (!IsDirectory(folder_) && ::mkdir(folder_.c_str(), 0755) != 0 && !IsDirectory(folder_)) {
    startError_ = errno;
    return false;
  }
  id_ = NewId();
  copyPath_ = folder_ + RecoveryFileName(id_);
  lockPath_ = folder_ + RecoveryLockName(id_);
  // errno is cleared so that a tryLock failure which sets no errno leaves startError_ at 0,
  // meaning unknown.
  errno = 0;
  if (lock_.tryLock(lockPath_)) return true;
  startError_ = errno;
  return false;
}

void RecoveryStore::write(const RecoveryCopy& copy) {
  // Writing is refused unless start took the lock; the Error names the folder.
  if (!active()) throw Error(texts::kRecoveryNotKept, folder_);
  WriteFileSafely(copyPath_, FormatRecoveryFile(copy));
}

void RecoveryStore::remove() {
  // Checks only that start has named a copy path; an unlink failure, such as when no copy was
  // written yet, is ignored.
  if (!copyPath_.empty()) ::unlink(copyPath_.c_str());
}

void RecoveryStore::finish() {
  if (!active()) return;
  remove();
  ::unlink(lockPath_.c_str());
  lock_.unlock();
}

std::vector<LeftoverCopy> RecoveryStore::leftovers() const {
  std::vector<LeftoverCopy> found;
  if (folder_.empty()) return found;
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return found;
  std::vector<std::string> ids;
  while (const dirent* e = ::readdir(dir)) {
    const std::string id = RecoveryIdOf(e->d_name);
    // This program's own id is skipped.
    if (!id.empty() && id != id_) ids.push_back(id);
  }
  ::closedir(dir);
  for (const std::string& id : ids) {
    LeftoverCopy leftover;
    leftover.path = folder_ + RecoveryFileName(id);
    leftover.lockPath = folder_ + RecoveryLockName(id);
    FileLock probe;
    // Taking the lock shows that no running program holds it.
    if (!probe.tryLock(leftover.lockPath)) continue;  // its program is running
    std::optional<RecoveryCopy> copy;
    try {
      // A read Error leaves copy empty, so that file is skipped like one that does not parse.
      copy = ParseRecoveryFile(ReadFile(leftover.path, 4 * kMaxDocumentBytes));
    } catch (const Error&) {
    }
    if (!copy) continue;  // not readable as a copy: left where it is
    leftover.copy = std::move(*copy);
    found.push_back(std::move(leftover));
  }
  // Newest first, by savedAt.
  std::sort(found.begin(), found.end(),
            [](const LeftoverCopy& a, const LeftoverCopy& b) { return a.copy.savedAt > b.copy.savedAt; });
  return found;
}

void RecoveryStore::discard(const LeftoverCopy& leftover) {
  ::unlink(leftover.path.c_str());
  ::unlink(leftover.lockPath.c_str());
}

}  // namespace tarvil
