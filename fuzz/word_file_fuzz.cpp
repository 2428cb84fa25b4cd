// Word files: splitting, ordering, adding, searching and writing back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dictionaries/word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tarvil::WordList list;
  list.loadFromBytes(bytes);
  const std::size_t words = list.size();
  // After sort, each neighbouring pair must be in CompareWords order.
  list.sort();
  for (std::size_t i = 1; i < list.size(); ++i)
    if (tarvil::CompareWords(list[i - 1], list[i]) > 0) std::abort();
  // The probe is at most the first four bytes, less any CR or LF; once added it must be found by
  // indexOf and by findPrefix, even when empty.
  std::string probe = bytes.substr(0, 4);
  probe.erase(std::remove_if(probe.begin(), probe.end(), [](char c) { return c == '\r' || c == '\n'; }),
              probe.end());
  list.add(probe);
  if (list.indexOf(probe) == tarvil::WordList::npos) std::abort();
  const std::size_t at = list.findPrefix(probe);
  if (at == tarvil::WordList::npos) std::abort();
  tarvil::WordList again;
  again.loadFromBytes(list.toFileBytes());
  // Writing and reloading must keep the count, and adding the probe must not have lost loaded
  // words.
  if (again.size() != list.size() || list.size() < words) std::abort();
  return 0;
}
