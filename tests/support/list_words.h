#pragma once
// A word list's words in UTF-8, to compare with the words a test expects.

#include <string>
#include <vector>

#include "dictionaries/word_list.h"
#include "text/cp1251.h"

namespace tarvil::test {

inline std::vector<std::string> Words(const WordList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(cp1251::ToUtf8(list[i]));
  return out;
}

}  // namespace tarvil::test
