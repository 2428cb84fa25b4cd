/*
 * Derives the program folder: ComputeProgramDir reads the /proc/self/exe link, and ProgramDirOf
 * cuts it after its last '/', filling the shared ProgramDir.
 */
#include "app/program_dir.h"

#include <unistd.h>

#include <climits>

namespace tarvil {

std::string ProgramDir;

std::string ProgramDirOf(const std::string& executablePath) {
  const auto slash = executablePath.rfind('/');
  if (slash == std::string::npos) return "./";
  // Repeated slashes are dropped, so "/opt//t" gives "/opt/" and "/t" gives "/".
  std::string dir = executablePath.substr(0, slash);
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir + "/";
}

void ComputeProgramDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // A failed readlink gives an empty path, hence "./".
  ProgramDir = ProgramDirOf(n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string());
}

}  // namespace tarvil
