// Reading the learned counts of smart suggestions: bytes that are not such a
// file are refused with an error, and what was read is written so that it
// reads again as the same counts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/suggestions.h"
#include "system/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tarvil::Suggestions counts;
  try {
    counts.loadLearned(bytes);
  } catch (const tarvil::Error&) {
    return 0;
  }
  const std::string written = counts.learnedBytes();
  tarvil::Suggestions again;
  again.loadLearned(written);  // an Error here ends the run: what is written must read
  if (again.learnedBytes() != written) std::abort();
  // The counts answer as they would while typing.
  std::vector<std::string_view> words;
  counts.best(std::string_view(bytes).substr(0, 2), 0, 8, words);
  counts.next(std::string_view(bytes).substr(0, 4), 8, words);
  return 0;
}
