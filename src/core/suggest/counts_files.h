#pragma once
// The files behind smart suggestions: the base counts shipped with the program
// and the user's learned counts in the program folder.

#include <cstdint>
#include <string>

#include "suggest/suggestions.h"

namespace tarvil {

// The learned counts never grow past a few megabytes; a larger file is not ours.
inline constexpr std::size_t kMaxLearnedFileBytes = 64u << 20;

// The learned file as this program last read or wrote it. A write adds what was
// learned since then to what the file holds at that moment, so the words that
// another copy of the program sharing the folder learned meanwhile stay.
struct LearnedOnDisk {
  Suggestions counts;          // the learned counts only
  std::string bytes;           // the file's bytes then (empty: no file)
  std::uint64_t halvings = 0;  // halvings() of the counts in memory then
  bool replace = false;        // «Забыть выученное»: the next write replaces the file
};

struct LoadedCounts {
  Suggestions counts;
  LearnedOnDisk onDisk;
  std::string baseProblem;     // why the base counts could not be read (UTF-8), or empty
  std::string learnedProblem;  // why the learned file could not be read, or empty
  std::string keptAside;       // where an unreadable learned file went, or empty
};

// Reads both files (a missing learned file is no problem: nothing learned yet).
// A learned file that cannot be read is moved aside, so it is never overwritten.
LoadedCounts LoadCounts(const std::string& basePath, const std::string& learnedPath);
// Writes the learned counts with the safe writer, merged with the file as it is
// now (see LearnedOnDisk); `counts` then holds what other copies added as well.
// Refuses (throws Error, the file untouched) to write fewer entries than were
// read, unless the counts were halved or forgotten since. A file that no longer
// reads is moved aside first; the return value names where (empty: nothing moved).
// Throws Error.
std::string SaveLearnedCounts(Suggestions& counts, LearnedOnDisk& onDisk, const std::string& learnedPath);

// The text of a file to learn from, in code page 1251: UTF-8 or code page 1251
// as the document reader tells them apart. Throws Error.
std::string ReadTextToLearn(const std::string& path);

}  // namespace tarvil
