#include "suggest/counts_files.h"

#include <cerrno>

#include "document/document_format.h"
#include "system/error.h"
#include "system/file_io.h"
#include "system/shared_file.h"
#include "text/cp1251.h"
#include "texts/suggestions.h"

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
  out.onDisk.halvings = out.counts.halvings();
  if (!FileExists(learnedPath)) return out;
  try {
    std::string bytes = ReadFile(learnedPath, kMaxLearnedFileBytes);
    out.onDisk.counts.loadLearned(bytes);
    out.counts.loadLearned(bytes);
    out.onDisk.bytes = std::move(bytes);
  } catch (const Error& e) {
    out.learnedProblem = e.what();
    out.keptAside = MoveAside(learnedPath);
  }
  return out;
}

std::string SaveLearnedCounts(Suggestions& counts, LearnedOnDisk& onDisk, const std::string& learnedPath) {
  std::string keptAside;
  std::string written;
  Suggestions merged;  // the learned counts as written
  bool othersWrote = false;
  UpdateSharedFile(learnedPath, kMaxLearnedFileBytes, [&](const std::optional<std::string>& bytes) {
    merged = Suggestions();
    const Suggestions none;
    const Suggestions* since = &onDisk.counts;  // what `counts` has learned beyond
    if (onDisk.replace || !bytes) {
      since = &none;  // a file removed meanwhile gets all that is known here
    } else if (bytes && *bytes != onDisk.bytes) {
      try {
        merged.loadLearned(*bytes);
        othersWrote = true;
      } catch (const Error&) {
        // Damaged since it was read: kept for the user, ours written in its place.
        keptAside = MoveAside(learnedPath);
        if (keptAside.empty()) throw Error(texts::kLearnedNotWrittenDamaged, learnedPath, errno);
        since = &none;
      }
    } else {
      merged = onDisk.counts;
    }
    // Only forgetting and halving take learned entries away; anything else that
    // did is a fault that must not reach the file.
    const std::size_t entries = counts.learnedEntries();
    if (!onDisk.replace && counts.halvings() == onDisk.halvings && entries < onDisk.counts.learnedEntries())
      throw Error(texts::LearnedNotWrittenFewer(entries, onDisk.counts.learnedEntries()), learnedPath);
    merged.addLearnedDifference(counts, *since, false);
    written = merged.learnedBytes();
    return written;
  });
  if (othersWrote) {
    // Take in what the other copies learned, so that they are offered here too.
    Suggestions mine;
    mine.addLearnedDifference(counts, Suggestions(), false);
    counts.addLearnedDifference(merged, mine);
  }
  onDisk.counts = std::move(merged);
  onDisk.bytes = std::move(written);
  onDisk.halvings = counts.halvings();
  onDisk.replace = false;
  return keptAside;
}

std::string ReadTextToLearn(const std::string& path) {
  const DecodedDocument document = DecodeDocument(ReadFile(path, kMaxTextToLearnBytes));
  return cp1251::Encode(document.text);
}

}  // namespace tarvil
