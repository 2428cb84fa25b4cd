/*
 * Tests WriteFileSafely and ReadFile on real folders under /tmp: whole-file replacement, two
 * threads writing at once, writing through a symlink, missing folders, files that are not regular,
 * files the writing user may not change, and a full disk. TempDir gives each test a fresh folder
 * and lists its entries, so a test can check that no temporary file stays behind. The cases that
 * need another user run a separate helper program, under setpriv when the tests run as root; the
 * full disk case mounts a tiny tmpfs and is reported as not tested without root.
 */
#include "system/file_io.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "not_tested.h"
#include "system/error.h"

using namespace tarvil;

namespace {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/tarvil-io-XXXXXX";
    path_ = mkdtemp(tmpl);
    // mkdtemp makes the folder 0700; opening it to 0755 lets the unprivileged user reach the
    // helper and the folders below.
    chmod(path_.c_str(), 0755);
  }
  ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  // Entries other than . and .. in readdir order; the tests compare only a single-entry list or
  // the count.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    if (DIR* d = opendir(path_.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
      closedir(d);
    }
    return out;
  }

 private:
  std::string path_;
};

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(WriteFileSafely, CreatesAndReplacesWholeFiles) {
  TempDir dir;
  const std::string file = dir / "Документ.txt";
  WriteFileSafely(file, "first");
  EXPECT_EQ(ReadFile(file), "first");
  WriteFileSafely(file, "");
  EXPECT_EQ(ReadFile(file), "");
  const std::string big(3 << 20, 'x');  // more than one write call
  WriteFileSafely(file, big);
  EXPECT_EQ(ReadFile(file), big);
  // Three writes leave only the file itself, no temporary name beside it.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"Документ.txt"});
}

// The writer's thread and the window's thread save at the same time (the copy of
// the unsaved text, the document): their temporary names must not come from one
// shared generator. Under ThreadSanitizer a shared one is a data race.
TEST(WriteFileSafely, TwoThreadsWriteAtOnce) {
  TempDir dir;
  auto writeMany = [&dir](const std::string& name) {
    for (int i = 0; i < 50; ++i) WriteFileSafely(dir / name, name + std::to_string(i));
  };
  std::thread other(writeMany, "copy.txt");
  writeMany("document.txt");
  other.join();
  // Each thread's last write is what reads back, and nothing but the two files remains.
  EXPECT_EQ(ReadFile(dir / "copy.txt"), "copy.txt49");
  EXPECT_EQ(ReadFile(dir / "document.txt"), "document.txt49");
  EXPECT_EQ(dir.names().size(), 2u);
}

TEST(WriteFileSafely, KeepsPermissionBitsAndSymlinks) {
  TempDir dir;
  const std::string target = dir / "target.txt";
  const std::string link = dir / "link.txt";
  Put(target, "old");
  chmod(target.c_str(), 0640);
  ASSERT_EQ(symlink("target.txt", link.c_str()), 0);

  // Writing through the link must replace the target's bytes while the link stays a link and the
  // target keeps 0640.
  WriteFileSafely(link, "new");

  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(dir.names().size(), 2u);
}

TEST(WriteFileSafely, MissingFolderIsReportedWithReason) {
  TempDir dir;
  try {
    WriteFileSafely(dir / "нет/файла.txt", "x");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.osError(), ENOENT);
    // The message must carry both the reason and the file's name.
    EXPECT_NE(e.fullText().find("нет такого файла или папки"), std::string::npos);
    EXPECT_NE(e.fullText().find("файла.txt"), std::string::npos);
  }
}

TEST(ReadFile, MissingFileAndFolderAreErrors) {
  TempDir dir;
  EXPECT_THROW(ReadFile(dir / "none"), Error);
  // A folder is refused as well as a missing file.
  EXPECT_THROW(ReadFile(dir.path()), Error);
}

TEST(ReadFile, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir / "pipe.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // No writer ever comes: a blocking open would hang here.
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    try {
      ReadFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("не обычный файл"), std::string::npos) << e.what();
    }
  }
}

// Runs the helper as an unprivileged user when the tests run as root.
static int WriteAsUser(const TempDir& dir, const std::string& path, std::size_t bytes) {
  const std::string helper = dir / "helper";
  // The copy sits in the 0755 test folder so that the unprivileged user can run it.
  std::system(("cp '" FILE_IO_HELPER "' '" + helper + "'").c_str());
  std::string cmd = "'" + helper + "' '" + path + "' " + std::to_string(bytes);
  // 65534 is the uid and gid these tests treat as the unprivileged user; without root the helper
  // runs as the current user.
  if (geteuid() == 0) cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups " + cmd;
  const int status = std::system((cmd + " 2>/dev/null").c_str());
  // The helper's exit code (0 written, 3 refused, 2 wrong arguments), or -1 when it did not exit
  // normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WriteFileSafely, ReadOnlyFileAndFolderAreLeftAlone) {
  TempDir dir;
  const std::string roDir = dir / "ro";
  const std::string rwDir = dir / "rw";
  mkdir(roDir.c_str(), 0755);  // root's: the unprivileged user may not write here
  mkdir(rwDir.c_str(), 0777);
  chmod(rwDir.c_str(), 0777);
  Put(roDir + "/a.txt", "old a");
  Put(rwDir + "/b.txt", "old b");
  // a.txt itself is 0666 but its folder becomes 0555, while b.txt's folder is open to everyone but
  // b.txt is 0444: both writes must be refused.
  chmod((roDir + "/a.txt").c_str(), 0666);
  chmod(roDir.c_str(), 0555);  // also closed to its owner when the tests do not run as root
  chmod((rwDir + "/b.txt").c_str(), 0444);
  // Under root the file belongs to the helper's user, so only its mode bars the write.
  if (geteuid() == 0) chown((rwDir + "/b.txt").c_str(), 65534, 65534);

  EXPECT_EQ(WriteAsUser(dir, roDir + "/a.txt", 10), 3);
  EXPECT_EQ(WriteAsUser(dir, rwDir + "/b.txt", 10), 3);
  EXPECT_EQ(ReadFile(roDir + "/a.txt"), "old a");
  EXPECT_EQ(ReadFile(rwDir + "/b.txt"), "old b");
  DIR* d = opendir(rwDir.c_str());
  int entries = 0;
  while (readdir(d)) ++entries;
  closedir(d);
  EXPECT_EQ(entries, 3);       // ".", ".." and b.txt: no temporary file left
  chmod(roDir.c_str(), 0755);  // so that the folder can be removed
}

TEST(WriteFileSafely, FullDiskKeepsTheOldFile) {
  if (geteuid() != 0) TARVIL_NOT_TESTED("a full disk (mounting a tiny tmpfs needs root)");
  TempDir dir;
  const std::string mnt = dir / "disk";
  mkdir(mnt.c_str(), 0755);
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
    TARVIL_NOT_TESTED("a full disk (no tmpfs could be mounted here)");
  const std::string file = mnt + "/doc.txt";
  // The old file takes 40 KiB of the 64 KiB disk, so neither 1 MiB nor 30 KiB fits beside it.
  const std::string old(40 * 1024, 'o');
  Put(file, old);
  // One large write, and one that a 16 KiB buffer would hold but the disk cannot.
  for (std::size_t size : {std::size_t(1) << 20, std::size_t(30 * 1024)}) {
    // Five tries each, so a temporary file or space lost by one failure would show in the next.
    for (int trial = 0; trial < 5; ++trial) {
      try {
        WriteFileSafely(file, std::string(size, 'n'));
        ADD_FAILURE() << "a full disk reported success for " << size;
      } catch (const Error& e) {
        EXPECT_EQ(e.osError(), ENOSPC);
      }
      EXPECT_EQ(ReadFile(file), old);
      DIR* d = opendir(mnt.c_str());
      int entries = 0;
      while (readdir(d)) ++entries;
      closedir(d);
      // Three entries: ".", ".." and doc.txt.
      EXPECT_EQ(entries, 3);
    }
  }
  umount(mnt.c_str());
}
