#pragma once
// Word files: one word per line, code page 1251, in the program folder.

#include <string>
#include <string_view>

#include "dictionaries/word_list.h"

namespace tarvil {

// Replaces the list with the lines of ProgramDir + fileName, in file order. Throws Error.
void LoadWordFile(WordList& list, std::string_view fileName);
// Writes every word with CR LF to ProgramDir + fileName, replacing the file. Throws Error.
void SaveWordFile(const WordList& list, std::string_view fileName);
// Copies all bytes and gives the target the source's modification time (UTF-8 paths).
void CopyFileWithDate(const std::string& source, const std::string& target);

}  // namespace tarvil
