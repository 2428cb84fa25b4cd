#pragma once
// An exclusive lock on a file that lasts while the program holds it open: the
// operating system drops it when the program ends in any way, a crash included.
// A lock that can be taken therefore belongs to no running program.

#include <string>

namespace tarvil {

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { unlock(); }

  // Creates `path` when missing and locks it without waiting. False when another
  // program holds it or the file cannot be opened.
  bool tryLock(const std::string& path);
  // The same, waiting up to `timeoutMs` for another program to let go. 0 when
  // locked, else the reason (an errno value; EWOULDBLOCK: still held).
  int waitLock(const std::string& path, int timeoutMs);
  void unlock();
  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tarvil
