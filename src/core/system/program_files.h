#pragma once
// Files of the program, named by a relative name in code page 1251 as the
// program's own files store them ("словари\№ 1.txt").

#include <string>
#include <string_view>

namespace tarvil {

// ProgramDir + the name, with '\' turned into '/' and the name in UTF-8.
// Throws Error for a name that would lead outside the program folder: an
// absolute path or a ".." component.
std::string ProgramFilePath(std::string_view cp1251RelativeName);

}  // namespace tarvil
