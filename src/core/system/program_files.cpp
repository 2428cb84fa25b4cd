/*
 * Turns a relative code-page-1251 name into a path in the program folder, refusing any name that
 * would lead out of it.
 */
#include "system/program_files.h"

#include "system/error.h"
#include "text/cp1251.h"
#include "texts/errors.h"

namespace tarvil {

std::string ProgramFilePath(const ProgramFolder& folder, std::string_view name) {
  std::string relative(name);
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::string shown = cp1251::ToUtf8(name);
  bool outside = relative.empty() || relative[0] == '/' || (relative.size() >= 2 && relative[1] == ':');
  std::size_t start = 0;
  while (!outside && start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    // Components are compared exactly, so "a/../b" throws while "..." passes; backslashes were
    // turned into '/' first, so "a\..\b" is caught too.
    if (relative.compare(start, end - start, "..") == 0) outside = true;
    start = end + 1;
  }
  if (outside) throw Error(texts::FileNameOutsideProgramFolder(shown));
  return folder.file(cp1251::ToUtf8(relative));
}

}  // namespace tarvil
