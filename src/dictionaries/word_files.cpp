/*
 * Loads and saves word lists by name in the program folder. WordList does the byte conversion, and
 * the file helpers do the reading and writing.
 */
#include "dictionaries/word_files.h"

#include "app/program_files.h"
#include "core/file_io.h"

namespace tarvil {

void LoadWordFile(WordList& list, std::string_view fileName) {
  list.loadFromBytes(ReadFile(ProgramFilePath(fileName)));
}

void SaveWordFile(const WordList& list, std::string_view fileName) {
  WriteFileSafely(ProgramFilePath(fileName), list.toFileBytes());
}

void CopyFileWithDate(const std::string& source, const std::string& target) {
  // The time is copied after the write, because writing gives the target a new modification time.
  WriteFileSafely(target, ReadFile(source));
  CopyModificationTime(source, target);
}

}  // namespace tarvil
