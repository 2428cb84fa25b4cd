/*
 * Builds and installs the shipped ready dictionary. MakeWordFile turns UTF-8 text into a sorted
 * code page 1251 word file with one entry per case-folded word. FindReadyDictionary locates the
 * file to install, and AddReadyDictionary copies it into the dictionaries folder and appends its
 * catalogue record. HasReadyDictionary matches records by file name, so a caller can check it
 * before adding the dictionary a second time.
 */
#include "dictionaries/ready_dictionary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "dictionaries/word_files.h"
#include "dictionaries/word_list.h"
#include "system/error.h"
#include "system/file_io.h"
#include "system/program_files.h"
#include "text/cp1251.h"
#include "texts/dictionaries.h"

namespace tarvil {

std::string ReadyDictionaryFile;

// A word with even one character code page 1251 lacks is dropped whole and counted in `left`,
// never partly kept.
std::string MakeWordFile(std::string_view utf8Words, std::size_t* leftOut) {
  std::size_t left = 0;
  std::vector<std::string> words;
  const std::string_view blanks = " \t\r\n";
  std::size_t pos = 0;
  while ((pos = utf8Words.find_first_not_of(blanks, pos)) != std::string_view::npos) {
    std::size_t end = utf8Words.find_first_of(blanks, pos);
    if (end == std::string_view::npos) end = utf8Words.size();
    std::size_t unmappable = 0;
    std::string word = cp1251::FromUtf8(utf8Words.substr(pos, end - pos), &unmappable);
    if (unmappable > 0)
      ++left;
    else
      words.push_back(std::move(word));
    pos = end;
  }
  // CompareWords orders by key, then by folded form, then by bytes, so words equal after folding
  // end up next to each other.
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; });
  // Words equal after case folding stand together in this order; of each such
  // run one is kept, the lower-case form when there is one ("роза", not "Роза").
  std::string out;
  for (std::size_t i = 0; i < words.size();) {
    std::size_t kept = i, j = i;
    // Each word is compared with the run's first word. `kept` moves to a lower-case member, and
    // otherwise stays on the first word, the one with the smallest bytes. For "Роза" and "роза",
    // the capital byte sorts lower, so "Роза" comes first and `kept` moves to "роза".
    for (; j < words.size() && EqualFolded(words[i], words[j]); ++j)
      if (kept == i && words[j] == cp1251::Lower(words[j])) kept = j;
    out += words[kept];
    out += "\r\n";
    i = j;
  }
  // `leftOut` may be null, and then the count is dropped.
  if (leftOut) *leftOut = left;
  return out;
}

std::string FindReadyDictionary() {
  // When set, the override is used or nothing is: a missing file gives "" and does not fall back
  // to the shipped file.
  if (!ReadyDictionaryFile.empty()) return FileExists(ReadyDictionaryFile) ? ReadyDictionaryFile : "";
  return ShippedFile("russian.txt");
}

std::size_t CountWordLines(std::string_view bytes) {
  // A final line without LF still counts, and empty bytes give 0: "a\r\nb" has one LF and gives 2.
  std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() != '\n') ++lines;
  return lines;
}

std::string ReadyDictionaryName() { return cp1251::FromUtf8("Русский"); }
std::string ReadyDictionaryFileName() { return cp1251::FromUtf8("словари\\Русский.txt"); }

bool HasReadyDictionary(const std::vector<TClovarRecord>& ClovarCatalog) {
  const std::string file = ReadyDictionaryFileName();
  return std::any_of(ClovarCatalog.begin(), ClovarCatalog.end(),
                     [&](const TClovarRecord& e) { return e.FileName == file; });
}

int AddReadyDictionary(const ProgramFolder& folder, std::vector<TClovarRecord>& ClovarCatalog,
                       const std::string& source, bool start) {
  const std::string dictionaries = folder.file("словари");
  // A failing mkdir is tolerated when the folder exists afterwards. errno is saved first because
  // the following IsDirectory call may overwrite it.
  if (!IsDirectory(dictionaries) && ::mkdir(dictionaries.c_str(), 0777) != 0) {
    const int reason = errno;
    if (!IsDirectory(dictionaries)) throw Error(texts::kCannotCreateDictionaryFolder, dictionaries, reason);
  }
  TClovarRecord entry;
  // The size before push_back is the index the entry will have.
  entry.Number = static_cast<std::int32_t>(ClovarCatalog.size());
  entry.set(ReadyDictionaryName(), ReadyDictionaryFileName(), start ? "1" : "");
  const std::string target = ProgramFilePath(folder, entry.FileName);
  // A file of that name left from before keeps the user's words.
  if (!FileExists(target)) CopyFileWithDate(source, target);
  // Flags are cleared only after the copy, so a copy that throws leaves the catalogue unchanged.
  // Only the new entry keeps a start flag.
  if (start)
    for (TClovarRecord& other : ClovarCatalog) other.StartFlag.clear();
  ClovarCatalog.push_back(entry);
  return entry.Number;
}

}  // namespace tarvil
