#pragma once
// The word lists the layout fix is tested with: the real-size Russian word
// forms (sorted) and Debian's English words, each read once per test program;
// null when missing (the test then says what is not tested and why).

#include <memory>
#include <string>

#include "dictionaries/word_list.h"
#include "not_tested.h"
#include "shared_data.h"
#include "system/file_io.h"
#include "typing/layout_fix.h"

namespace tarvil::test {

inline const WordList* Forms() {
  static std::unique_ptr<WordList> forms = [] {
    const std::string path = FormsListPath();
    if (path.empty()) return std::unique_ptr<WordList>();
    auto words = std::make_unique<WordList>();
    words->loadFromBytes(ReadFile(path));
    words->sort();
    return words;
  }();
  return forms.get();
}

inline EnglishWords* English() {
  static std::unique_ptr<EnglishWords> english = [] {
    auto words = std::make_unique<EnglishWords>();
    return words->load() ? std::move(words) : std::unique_ptr<EnglishWords>();
  }();
  return english.get();
}

}  // namespace tarvil::test

#define NEED_WORD_LISTS()                                                                                   \
  do {                                                                                                      \
    if (!tarvil::test::Forms()) TARVIL_NOT_TESTED("no word forms at " + tarvil::test::FormsListExpected()); \
    if (!tarvil::test::English()) TARVIL_NOT_TESTED("no English word list (Debian package wamerican)");     \
  } while (0)
