#pragma once
// The program folder: where the program keeps configP.ini, словари and
// несохраненые. It is the executable's folder when the program may write there
// (a build or a portable copy); an installed program uses the user's data
// folder ($XDG_DATA_HOME/tarvil/, by default ~/.local/share/tarvil/) instead.

#include <string>
#include <string_view>

namespace tarvil {

// The program folder, chosen once at start and handed to whatever builds paths in it.
class ProgramFolder {
 public:
  // UTF-8; the path ends in one '/' (an empty path is the current folder).
  explicit ProgramFolder(std::string path);
  // Ends in exactly one '/'.
  const std::string& path() const { return path_; }
  // The file or folder `utf8Name` in it.
  std::string file(std::string_view utf8Name) const { return path_ + std::string(utf8Name); }

 private:
  std::string path_;
};

// "/opt/a b/tarvil" -> "/opt/a b/"; a path without '/' -> "./".
std::string ProgramDirOf(const std::string& executablePath);
// The running executable's folder, ending in '/'.
std::string ExecutableDir();
// The user's data folder for the program, ending in '/' (not created here).
std::string UserDataDir();
// A file the program ships (word counts, the ready dictionary): beside the
// executable or in share/tarvil/ beside it (a build, a portable copy), or in the
// install prefix's share/tarvil/ for an executable in a bin/ folder. Empty when
// it is in none of them.
std::string ShippedFile(const std::string& name);
// How the program folder was chosen.
struct ProgramDirChoice {
  ProgramFolder folder;
  // The executable's folder could not be written (and is no system folder, where
  // an installed program lives): the user's data folder is used instead.
  bool movedFromReadOnly = false;
  std::string executableDir;
};
// Chooses the program folder as described above, creating the user's data folder when it is used.
ProgramDirChoice ComputeProgramDir();

}  // namespace tarvil
