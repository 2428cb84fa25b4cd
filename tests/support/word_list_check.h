#pragma once
// A word list answering as the spelling checker would: the forms dictionary
// stands in for Hunspell where the layout fix is tried without it.

#include <string_view>

#include "dictionaries/word_list.h"
#include "typing/layout_fix.h"

namespace tarvil::test {

class WordListCheck : public WordCheck {
 public:
  explicit WordListCheck(const WordList& words) : words_(words) {}
  bool available() const override { return !words_.empty(); }
  bool knows(std::string_view word) override { return words_.indexOf(word) != WordList::npos; }

 private:
  const WordList& words_;
};

}  // namespace tarvil::test
