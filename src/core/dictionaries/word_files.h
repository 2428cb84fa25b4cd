#pragma once
// Word files: one word per line, code page 1251, in the program folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/error.h"
#include "system/program_dir.h"

#include "dictionaries/word_file_text.h"
#include "dictionaries/word_list.h"

namespace tarvil {

// Replaces the list with the lines of the file `fileName` of the program folder, in file order, read
// as DecodeWordFile reads them; returns the file's encoding. Throws Error.
WordFileEncoding LoadWordFile(const ProgramFolder& folder, WordList& list, std::string_view fileName);
// A word file loaded and sorted, or why it could not be; made to be run off the
// window's thread and handed back whole.
struct LoadedWords {
  WordList words;
  std::optional<Error> error;
  WordFileEncoding encoding = WordFileEncoding::Cp1251;
};
// What the user is told about a word file read from another encoding; empty for
// code page 1251.
std::string ConversionNotice(WordFileEncoding encoding);
// With `forTyping`, the search index is built too (see WordList::prepareSearch).
LoadedWords LoadSortedWordFile(const ProgramFolder& folder, const std::string& fileName,
                               bool forTyping = true);

// Writes the words to the file `fileName` of the program folder in code page 1251 with CR LF, each in
// the list's order: every word of `list`, and every word the file holds now that
// `list` lacks (another program may have added it since the list was loaded),
// except the words in `deleted`, which the user deleted. This is the one place
// word files are replaced; it refuses (Error, the file left as it is) when fewer
// words would be written than the file holds, beyond the deleted ones.
// Returns how many words came from the file.
std::size_t SaveWordFile(const ProgramFolder& folder, const WordList& list, std::string_view fileName,
                         const std::vector<std::string>& deleted = {});
// The check SaveWordFile makes: throws Error unless `toWrite` words keep all of
// the `onDisk` words but `deletedOnDisk`.
void CheckNoWordsLost(std::size_t onDisk, std::size_t deletedOnDisk, std::size_t toWrite);
// Words in a word file's bytes (code page 1251): lines that are not empty.
std::size_t CountWords(std::string_view bytes);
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
