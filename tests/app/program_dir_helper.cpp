// Prints the program folder the program would use and whether a read-only folder
// moved it there, so that tests can ask as another user.
#include <cstdio>

#include "system/program_dir.h"

int main() {
  const tarvil::ProgramDirChoice choice = tarvil::ComputeProgramDir();
  std::printf("%s %s\n", choice.folder.path().c_str(), choice.movedFromReadOnly ? "moved" : "kept");
  return 0;
}
