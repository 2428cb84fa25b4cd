#pragma once
// The recovery copies in a folder (the program folder's несохраненые): this
// program's own copy, kept under its own lock, and the copies that programs
// which ended without closing their window left behind.

#include <string>
#include <vector>

#include "document/recovery_file.h"
#include "system/file_lock.h"

namespace tarvil {

struct LeftoverCopy {
  std::string path;      // the recovery file
  std::string lockPath;  // the lock its program held
  RecoveryCopy copy;
};

class RecoveryStore {
 public:
  // Creates `folder` (UTF-8, ending in '/') when missing and takes this program's
  // lock in it. False when either fails: no copy is kept then.
  bool start(const std::string& folder);
  bool active() const { return lock_.locked(); }
  // Why start() failed: the operating system's error number (0 when unknown).
  int startError() const { return startError_; }
  const std::string& folder() const { return folder_; }
  const std::string& copyPath() const { return copyPath_; }

  // Replaces this program's copy. Throws Error.
  void write(const RecoveryCopy& copy);
  // Removes this program's copy, if there is one.
  void remove();
  // The window closed as the user chose: the copy and the lock go.
  void finish();

  // The readable copies of programs no longer running. Copies of
  // running programs (their lock is held) and files that are not copies are left out.
  // Newest first.
  std::vector<LeftoverCopy> leftovers() const;
  // Deletes a leftover copy and its lock file (restored, or deleted at the user's word).
  static void discard(const LeftoverCopy& leftover);

 private:
  std::string folder_;
  std::string id_;
  std::string copyPath_;
  std::string lockPath_;
  FileLock lock_;
  int startError_ = 0;
};

}  // namespace tarvil
