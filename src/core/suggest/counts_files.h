#pragma once
// The files behind smart suggestions: the base counts shipped with the program
// and the user's learned counts in the program folder.

#include <string>

#include "suggest/suggestions.h"

namespace tarvil {

// The learned counts never grow past a few megabytes; a larger file is not ours.
inline constexpr std::size_t kMaxLearnedFileBytes = 64u << 20;

struct LoadedCounts {
  Suggestions counts;
  std::string baseProblem;     // why the base counts could not be read (UTF-8), or empty
  std::string learnedProblem;  // why the learned file could not be read, or empty
  std::string keptAside;       // where an unreadable learned file went, or empty
};

// Reads both files (a missing learned file is no problem: nothing learned yet).
// A learned file that cannot be read is moved aside, so it is never overwritten.
LoadedCounts LoadCounts(const std::string& basePath, const std::string& learnedPath);
// Writes the learned counts with the safe writer. Throws Error.
void SaveLearnedCounts(const Suggestions& counts, const std::string& learnedPath);

// The text of a file to learn from, in code page 1251: UTF-8 or code page 1251
// as the document reader tells them apart. Throws Error.
std::string ReadTextToLearn(const std::string& path);

}  // namespace tarvil
