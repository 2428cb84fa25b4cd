#pragma once
// Word files: one word per line, code page 1251, in the program folder.

#include <optional>
#include <string>
#include <string_view>

#include "system/error.h"

#include "dictionaries/word_list.h"

namespace tarvil {

// Replaces the list with the lines of ProgramDir + fileName, in file order. Throws Error.
void LoadWordFile(WordList& list, std::string_view fileName);
// A word file loaded and sorted, or why it could not be; made to be run off the
// window's thread and handed back whole.
struct LoadedWords {
  WordList words;
  std::optional<Error> error;
};
// With `forTyping`, the search index is built too (see WordList::prepareSearch).
LoadedWords LoadSortedWordFile(const std::string& fileName, bool forTyping = true);

// Writes every word with CR LF to ProgramDir + fileName, replacing the file. Throws Error.
void SaveWordFile(const WordList& list, std::string_view fileName);
// Copies all bytes and gives the target the source's modification time (UTF-8 paths).
void CopyFileWithDate(const std::string& source, const std::string& target);

// A word file from outside in code page 1251: UTF-8 (with or without BOM) is
// converted line by line, and lines with characters the code page cannot hold
// are left out (their number in `leftOut`); anything else is taken as it is.
std::string WordFileInCp1251(std::string_view bytes, std::size_t* leftOut);
// CopyFileWithDate for a dictionary: the copy is in code page 1251 (see above).
void ImportWordFile(const std::string& source, const std::string& target, std::size_t* leftOut);

// Empty when `name` (code page 1251) can name a dictionary; otherwise why not, in
// Russian. The name becomes a catalogue field and a file name.
std::string DictionaryNameProblem(std::string_view name);

}  // namespace tarvil
