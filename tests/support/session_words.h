#pragma once
// Dictionary mode on with a handful of words, without a word file, and the sign
// groups a new configP.ini holds.

#include <string>

#include "dictionaries/dictionary_session.h"
#include "text/cp1251.h"
#include "typing/sign_rules.h"

namespace tarvil::test {

constexpr const char* kDefaultSignGroups = "01..!?02.,:;03.-+=04.<{([05.>])}0 ";

inline void UseWords(DictionarySession& session, const std::string& utf8Lines,
                     const char* fileName = "t.txt") {
  WordList words;
  words.loadFromBytes(cp1251::FromUtf8(utf8Lines));
  words.sort();
  session.SwitchOn({0, "t", fileName}, std::move(words));
}

inline void UseDefaultSignGroups(DictionarySession& session) {
  session.parametersApplied(HotKeys{}, kDefaultSignGroups);
}

}  // namespace tarvil::test
