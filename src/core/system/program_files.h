#pragma once
// Files of the program, named by a relative name in code page 1251 as the
// program's own files store them ("словари\№ 1.txt").

#include <string>
#include <string_view>

#include "system/program_dir.h"

namespace tarvil {

// The folder's path + the name, with '\' turned into '/' and the name in UTF-8.
// Throws Error for a name that would lead outside the program folder: an
// absolute path or a ".." component.
std::string ProgramFilePath(const ProgramFolder& folder, std::string_view cp1251RelativeName);

}  // namespace tarvil
