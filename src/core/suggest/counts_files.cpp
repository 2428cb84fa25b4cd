#include "suggest/counts_files.h"

#include "document/document_format.h"
#include "system/error.h"
#include "system/file_io.h"
#include "text/cp1251.h"

namespace tarvil {

namespace {
constexpr std::size_t kMaxBaseBytes = 64u << 20;
constexpr std::size_t kMaxTextToLearnBytes = 64u << 20;
}  // namespace

LoadedCounts LoadCounts(const std::string& basePath, const std::string& learnedPath) {
  LoadedCounts out;
  try {
    out.counts.loadBase(ReadFile(basePath, kMaxBaseBytes));
  } catch (const Error& e) {
    out.baseProblem = e.what();
  }
  if (!FileExists(learnedPath)) return out;
  try {
    out.counts.loadLearned(ReadFile(learnedPath, kMaxLearnedFileBytes));
  } catch (const Error& e) {
    out.learnedProblem = e.what();
    out.keptAside = MoveAside(learnedPath);
  }
  return out;
}

void SaveLearnedCounts(const Suggestions& counts, const std::string& learnedPath) {
  WriteFileSafely(learnedPath, counts.learnedBytes());
}

std::string ReadTextToLearn(const std::string& path) {
  const DecodedDocument document = DecodeDocument(ReadFile(path, kMaxTextToLearnBytes));
  return cp1251::Encode(document.text);
}

}  // namespace tarvil
