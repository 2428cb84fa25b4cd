#pragma once
// The program folder: the running executable's folder, ending in exactly one '/'.
// Every file of the program is named from it.

#include <string>

namespace tarvil {

extern std::string ProgramDir;  // UTF-8; empty until ComputeProgramDir has run

// "/opt/a b/tarvil" -> "/opt/a b/"; a path without '/' -> "./".
std::string ProgramDirOf(const std::string& executablePath);
// Sets ProgramDir from /proc/self/exe.
void ComputeProgramDir();

}  // namespace tarvil
