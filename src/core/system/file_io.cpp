#include "system/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <random>

#include "system/error.h"

namespace tarvil {
namespace {

constexpr const char* kCannotRead = "Не удалось прочитать файл.";
constexpr const char* kCannotWrite = "Не удалось записать файл. Файл на диске не изменён.";

// A symlink is written through: its final target is replaced, the link stays.
std::string ResolveTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buf[PATH_MAX];
    const ssize_t n = readlink(current.c_str(), buf, sizeof buf - 1);
    if (n < 0) throw Error(kCannotWrite, path, errno);
    std::string target(buf, static_cast<std::size_t>(n));
    if (target.empty() || target[0] != '/') {
      const auto slash = current.rfind('/');
      target = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
    }
    current = target;
  }
  throw Error(kCannotWrite, path, ELOOP);
}

std::string RandomSuffix() {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(8, 'x');
  for (char& c : s) c = kAlphabet[rng() % (sizeof kAlphabet - 1)];
  return s;
}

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
  if (!S_ISREG(st.st_mode))
    throw Error("Это не обычный файл (канал, устройство или сокет), и программа его не читает. "
                "Выберите текстовый файл.",
                path);
  auto tooLarge = [&](std::size_t size) {
    auto mb = [](std::size_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20); };
    return Error("Файл слишком велик: " + mb(size) + " МБ, а программа читает такие файлы " +
                     "размером не больше " + mb(limit) + " МБ. Разделите файл на части.",
                 path);
  };
  if (st.st_size > 0 && static_cast<std::size_t>(st.st_size) > limit)
    throw tooLarge(static_cast<std::size_t>(st.st_size));
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error(kCannotRead, path, errno);
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > limit) throw tooLarge(data.size());  // grew while being read
  }
  return data;
}

void WriteFileSafely(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveTarget(path);
  const auto slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throw Error(kCannotWrite, path, EISDIR);
  // Refuse early what rename would allow: replacing a file the user may not write.
  if (exists && ::access(target.c_str(), W_OK) != 0) throw Error(kCannotWrite, path, errno);

  std::string temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = dir + "." + base + std::string(kTempMarker) + RandomSuffix();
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
    if (n == 0) fail(EIO);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (fsync(fd.get()) != 0) fail(errno);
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
    throw Error("Не удалось установить дату изменения файла.", target, errno);
}

int RemoveLeftoverTemporaryFiles(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() > 1 && name[0] == '.' && name.find(kTempMarker) != std::string::npos) {
      const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
      struct stat st;
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
        ++removed;
    }
  }
  closedir(dir);
  return removed;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace tarvil
