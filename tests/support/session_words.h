#pragma once
// Dictionary mode on with a handful of words, without a word file.

#include <string>

#include "dictionaries/dictionary_session.h"
#include "text/cp1251.h"

namespace tarvil::test {

inline void UseWords(DictionarySession& session, const std::string& utf8Lines,
                     const char* fileName = "t.txt") {
  WordList words;
  words.loadFromBytes(cp1251::FromUtf8(utf8Lines));
  words.sort();
  session.SwitchOn({0, "t", fileName}, std::move(words));
}

}  // namespace tarvil::test
