/*
 * Reads and writes files through POSIX calls, throwing Error with the path and errno on failure.
 * WriteFileSafely resolves symlinks, clears temporaries left by killed saves of the same file,
 * writes and syncs a uniquely named temporary beside the target and renames it over the target.
 * Temporaries carry kTempMarker and the writer's pid, and are removed only when that writer cannot
 * still be running. ReadFile checks its limit both before and while reading.
 */
#include "system/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "system/error.h"
#include "system/memory.h"
#include "texts/errors.h"

namespace tarvil {
namespace {

using texts::kCannotCreate;
using texts::kCannotRead;
using texts::kCannotWrite;

// A symlink is written through: its final target is replaced, the link stays.
std::string ResolveTarget(const std::string& path) {
  std::string current = path;
  // Follows a chain of at most 40 links; a longer chain is reported as ELOOP, as a loop of links
  // would otherwise never end.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A path that cannot be lstat'ed, such as one not yet existing, is returned as is, so the
    // write creates it.
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buf[PATH_MAX];
    // readlink writes no terminating zero; the returned length n bounds the string instead.
    const ssize_t n = readlink(current.c_str(), buf, sizeof buf - 1);
    if (n < 0) throw Error(kCannotWrite, path, errno);
    std::string target(buf, static_cast<std::size_t>(n));
    // A relative target is taken from the link's folder: link /a/b/x pointing to c resolves to
    // /a/b/c.
    if (target.empty() || target[0] != '/') {
      const auto slash = current.rfind('/');
      target = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
    }
    current = target;
  }
  throw Error(kCannotWrite, path, ELOOP);
}

std::string RandomSuffix() {
  // One generator per thread: the writer's thread and the window's thread both
  // write files, and a generator shared between them would be a data race.
  thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(8, 'x');
  for (char& c : s) c = kAlphabet[rng() % (sizeof kAlphabet - 1)];
  return s;
}

// Owns a descriptor and closes it at scope exit unless release() took it back, so the caller can
// close it itself and check the result.
class FdGuard {
 public:
  explicit FdGuard(int fd) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

std::string MoveAside(const std::string& path) {
  std::string aside = path + ".bad";
  // Tries path.bad, then path.bad2, path.bad3 and so on until a name is free; an empty result
  // means the rename failed.
  for (int n = 2; FileExists(aside) || IsDirectory(aside); ++n) aside = path + ".bad" + std::to_string(n);
  return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

std::string ReadFile(const std::string& path, std::size_t limit) {
  // Without waiting: opening a named pipe for reading would block until a writer came.
  FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) throw Error(kCannotRead, path, errno);
  struct stat st;
  if (fstat(fd.get(), &st) != 0) throw Error(kCannotRead, path, errno);
  if (S_ISDIR(st.st_mode)) throw Error(kCannotRead, path, EISDIR);
  if (!S_ISREG(st.st_mode)) throw Error(texts::kNotRegularFile, path);
  auto tooLarge = [&](std::size_t size) {
    // Rounds up to whole mebibytes: 1 byte shows as 1, 1048577 bytes as 2.
    auto mb = [](std::size_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20); };
    return Error(texts::FileTooLarge(mb(size), mb(limit)), path);
  };
  // The stated size refuses an oversized file before any reading.
  if (st.st_size > 0 && static_cast<std::size_t>(st.st_size) > limit)
    throw tooLarge(static_cast<std::size_t>(st.st_size));
  std::string data;
  if (st.st_size > 0) {
    data.reserve(static_cast<std::size_t>(st.st_size));
    AdviseLargeBuffer(data.data(), data.capacity());
  }
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error(kCannotRead, path, errno);
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    // The size on disk may change after fstat, so the limit is checked again against what was
    // actually read.
    if (data.size() > limit) throw tooLarge(data.size());  // grew while being read
  }
  return data;
}

void WriteFileSafely(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveTarget(path);
  const auto slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

  RemoveLeftoverTemporaryFiles(dir, base);  // of an earlier save of this file that was killed

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throw Error(kCannotWrite, path, EISDIR);
  // Refuse early what rename would allow: replacing a file the user may not write.
  if (exists && ::access(target.c_str(), W_OK) != 0) throw Error(kCannotWrite, path, errno);

  std::string temp;
  int raw = -1;
  // O_EXCL never opens an existing file; only a name clash (EEXIST) is retried with a new random
  // suffix, up to 100 times, and any other error ends the write.
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = dir + "." + base + std::string(kTempMarker) + std::to_string(::getpid()) + "-" + RandomSuffix();
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) throw Error(kCannotWrite, path, errno);
  }
  if (raw < 0) throw Error(kCannotWrite, path, EEXIST);
  FdGuard fd(raw);

  auto fail = [&](int err) {
    ::close(fd.release());
    ::unlink(temp.c_str());
    throw Error(kCannotWrite, path, err);
  };

  // The new file takes over the old one's permission bits and, where allowed, its owner and group,
  // since the rename puts a new file in its place.
  if (exists) {
    if (fchmod(fd.get(), old.st_mode & 07777) != 0) fail(errno);
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
      // Only root can hand the file back to its owner; others keep their own.
      if (fchown(fd.get(), old.st_uid, old.st_gid) != 0 && errno != EPERM) fail(errno);
    }
  }

  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const std::size_t chunk = left < (1u << 20) ? left : (1u << 20);
    const ssize_t n = ::write(fd.get(), p, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    // A write that makes no progress is reported as EIO rather than looped on.
    if (n == 0) fail(EIO);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Data reaches the disk before the rename, so after a crash the target holds either the old or
  // the complete new content.
  if (fsync(fd.get()) != 0) fail(errno);
  // close can report a delayed write error, so its result is checked before the temporary replaces
  // the target.
  if (::close(fd.release()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    throw Error(kCannotWrite, path, err);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    throw Error(kCannotWrite, path, err);
  }
  // Make the rename itself durable; the data is already safe, so a failure here is not reported.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    ::close(dfd);
  }
}

void CopyModificationTime(const std::string& source, const std::string& target) {
  struct stat st;
  if (::stat(source.c_str(), &st) != 0) throw Error(kCannotRead, source, errno);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (utimensat(AT_FDCWD, target.c_str(), times, 0) != 0)
    throw Error(texts::kCannotSetModificationTime, target, errno);
}

namespace {

// Seconds since 1970 when process `pid` started; 0 when it is not running.
long long ProcessStart(long pid) {
  // Reads /proc/<pid>/stat; a missing entry means no such process.
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return 0;
  char line[1024];
  const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = '\0';
  // The command name in parentheses may hold spaces; the fields after it do not.
  const char* p = std::strrchr(line, ')');
  if (!p) return 0;
  unsigned long long ticks = 0;
  // Field 22 (starttime) is the 20th after the name.
  for (int field = 0; field < 20 && p; ++field) p = std::strchr(p + 1, ' ');
  if (!p || std::sscanf(p + 1, "%llu", &ticks) != 1) return 0;
  static const long long bootTime = [] {
    long long btime = 0;
    if (std::FILE* s = std::fopen("/proc/stat", "r")) {
      char row[256];
      while (std::fgets(row, sizeof row, s))
        if (std::sscanf(row, "btime %lld", &btime) == 1) break;
      std::fclose(s);
    }
    return btime;
  }();
  // starttime counts clock ticks since boot: with btime 1000, 500 ticks and 100 ticks per second
  // the result is 1005.
  return bootTime + static_cast<long long>(ticks / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)));
}

// True when the temporary file `name`, last changed at `modified`, may still be
// written by the program that created it.
bool WriterMayRun(const std::string& name, long long modified) {
  // Callers pass only names holding kTempMarker; the pid follows it and must end at a '-'.
  const auto at = name.find(kTempMarker);
  const std::string tail = name.substr(at + kTempMarker.size());
  char* end = nullptr;
  const long pid = std::strtol(tail.c_str(), &end, 10);
  if (end != tail.c_str() && *end == '-' && pid > 0) {
    const long long started = ProcessStart(pid);
    // A recycled id: a process started after the file was last written did not write it.
    return started != 0 && started <= modified + 1;
  }
  // Without a pid in the name, a file changed since this process started may be its own.
  static const long long self = ProcessStart(::getpid());
  return modified + 1 >= self;
}

}  // namespace

int RemoveLeftoverTemporaryFiles(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  // An empty name matches every hidden entry holding kTempMarker in the folder.
  const std::string prefix = name.empty() ? std::string(".") : "." + name + std::string(kTempMarker);
  int removed = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string entry = e->d_name;
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.find(kTempMarker) == std::string::npos)
      continue;
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + entry;
    struct stat st;
    // lstat keeps symlinks and other non-regular entries from being removed; failed unlinks are
    // not counted.
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        !WriterMayRun(entry, static_cast<long long>(st.st_mtim.tv_sec)) && ::unlink(path.c_str()) == 0)
      ++removed;
  }
  closedir(dir);
  return removed;
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<unsigned long long>(st.st_size);
  stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return stamp;
}

std::string CreateFreshFile(const std::string& folder, const std::string& stem,
                            const std::string& extension) {
  // Tries stem+extension, then "stem (2)", "stem (3)" and so on up to 9999; creating the file with
  // O_EXCL reserves the name before returning it.
  for (int n = 1; n < 10000; ++n) {
    const std::string path =
        folder + stem + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + extension;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) throw Error(kCannotCreate, path, errno);
  }
  throw Error(kCannotCreate, folder + stem + extension, EEXIST);
}

// stat follows symlinks, so a link to a file counts as a file and a dangling link as absent.
bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace tarvil
