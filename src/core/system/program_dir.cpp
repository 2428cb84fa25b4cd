/*
 * Chooses the program folder from the running executable's path, read from /proc/self/exe, and
 * from the environment: the executable's own folder when it may be written and is no system
 * folder, else the user's data folder, which is then created. Every folder string returned ends in
 * '/'.
 */
#include "system/program_dir.h"

#include "system/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace tarvil {

// Trailing slashes are dropped but the root stays: "a//" gives "a/", "/" stays "/" and "" becomes
// "./".
ProgramFolder::ProgramFolder(std::string path) : path_(std::move(path)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  if (path_.empty()) path_ = ".";
  if (path_.back() != '/') path_ += '/';
}

namespace {

// A folder of the system's own programs: root may write there, but the program's
// files do not belong there.
bool IsSystemFolder(const std::string& dir) {
  // The executable's folder always ends in '/', so "/usr/bin/" matches while "/usrx/" does not.
  for (const char* prefix : {"/usr/", "/bin/", "/sbin/", "/lib/"})
    if (dir.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
  return false;
}

void MakeFolders(const std::string& path) {
  // Calls mkdir for each prefix ending before a '/', skipping the root; failures such as an
  // existing folder are ignored, and a last component with no '/' after it is not created.
  for (std::size_t at = 1; (at = path.find('/', at)) != std::string::npos; ++at)
    ::mkdir(path.substr(0, at).c_str(), 0700);
}

}  // namespace

std::string ProgramDirOf(const std::string& executablePath) {
  const auto slash = executablePath.rfind('/');
  if (slash == std::string::npos) return "./";
  std::string dir = executablePath.substr(0, slash);
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir + "/";
}

std::string ExecutableDir() {
  char buf[PATH_MAX];
  // readlink does not end the text with a zero, so n gives its length; on failure the empty path
  // yields "./".
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return ProgramDirOf(n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string());
}

std::string UserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] ? home : "/tmp") + "/.local/share";
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/tarvil/";
}

ProgramDirChoice ComputeProgramDir() {
  const std::string executableDir = ExecutableDir();
  const bool system = IsSystemFolder(executableDir);
  // A system folder goes to the data folder even when writable (a program run by root), and
  // movedFromReadOnly is false then.
  if (::access(executableDir.c_str(), W_OK) == 0 && !system)
    return {ProgramFolder(executableDir), false, executableDir};
  const std::string dataDir = UserDataDir();
  MakeFolders(dataDir);
  return {ProgramFolder(dataDir), !system, executableDir};
}

std::string ShippedFile(const std::string& name) {
  const std::string exeDir = ExecutableDir();
  for (const std::string& here : {exeDir + name, exeDir + "share/tarvil/" + name})
    if (FileExists(here)) return here;
  // Installed: <prefix>/bin/tarvil and <prefix>/share/tarvil/.
  const std::string bin = "/bin/";
  if (exeDir.size() >= bin.size() && exeDir.compare(exeDir.size() - bin.size(), bin.size(), bin) == 0) {
    const std::string installed = exeDir + "../share/tarvil/" + name;
    if (FileExists(installed)) return installed;
  }
  return {};
}

}  // namespace tarvil
