#pragma once
// The ready Russian dictionary the program ships: a word file made at build time
// from Debian's word forms, installed as share/tarvil/russian.txt, and added to
// the catalogue as «Русский» on the user's word.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/catalog.h"

namespace tarvil {

// A word file from UTF-8 text with words separated by blanks or line ends: every
// word in code page 1251 (words the code page cannot hold are left out and counted
// in `leftOut`), each once, in the word list's order, with CR LF.
std::string MakeWordFile(std::string_view utf8Words, std::size_t* leftOut = nullptr);

// Where the shipped word file is: share/tarvil/ beside the executable (a build)
// or, for an executable in a bin/ folder, in the install prefix
// (../share/tarvil/); empty when there is none.
// Tests may set ReadyDictionaryFile to a file of their own.
extern std::string ReadyDictionaryFile;  // UTF-8; empty: looked up as said above
std::string FindReadyDictionary();
// Lines in a word file (its words).
std::size_t CountWordLines(std::string_view bytes);

// The catalogue name and file of the ready dictionary (code page 1251).
std::string ReadyDictionaryName();
std::string ReadyDictionaryFileName();
// True when the catalogue already lists the ready dictionary's file.
bool HasReadyDictionary(const std::vector<TClovarRecord>& ClovarCatalog);
// Copies `source` into словари\Русский.txt (the folder is made when missing) and
// appends its entry, marked as the start dictionary when `start`. Returns the
// entry's position. Throws Error; the catalogue is unchanged then.
int AddReadyDictionary(const ProgramFolder& folder, std::vector<TClovarRecord>& ClovarCatalog,
                       const std::string& source, bool start);

}  // namespace tarvil
