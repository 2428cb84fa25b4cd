/*
 * Takes and drops the exclusive flock lock a FileLock holds through one open descriptor, kept in
 * fd_ (-1 when none); each lock call first drops any lock the object already holds.
 */
#include "system/file_lock.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarvil {

bool FileLock::tryLock(const std::string& path) {
  unlock();
  // O_CLOEXEC keeps programs started from here from inheriting the descriptor and with it the
  // lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

int FileLock::waitLock(const std::string& path, int timeoutMs) {
  unlock();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  // Holders keep it for one read and one write: a short poll is enough.
  constexpr int kPollMs = 5;
  for (int waited = 0;; waited += kPollMs) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    const int reason = errno;
    // With timeoutMs 5000 the lock is tried at waited 0, 5, ..., 5000 ms before EWOULDBLOCK is
    // returned; an EINTR is retried like a busy lock.
    if ((reason != EWOULDBLOCK && reason != EINTR) || waited >= timeoutMs) {
      ::close(fd);
      return reason;
    }
    const timespec pause{0, kPollMs * 1000000L};
    ::nanosleep(&pause, nullptr);
  }
  fd_ = fd;
  return 0;
}

void FileLock::unlock() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

}  // namespace tarvil
