// Prints the program folder the program would use, so that tests can ask as another user.
#include <cstdio>

#include "system/program_dir.h"

int main() {
  tarvil::ComputeProgramDir();
  std::printf("%s\n", tarvil::ProgramDir.c_str());
  return 0;
}
