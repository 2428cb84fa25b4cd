/*
 * Reads and writes the program's word files. Loading decodes the bytes through DecodeWordFile into
 * code page 1251 before WordList takes them. Saving goes through UpdateSharedFile: its callback
 * decodes the file's current words, merges them with the in-memory list minus the deleted words,
 * and throws rather than write fewer words. Importing converts outside files line by line, and
 * DictionaryNameProblem checks names that become catalogue fields and file names.
 */
#include "dictionaries/word_files.h"

#include <algorithm>

#include "system/program_files.h"
#include "system/file_io.h"
#include "system/shared_file.h"
#include "document/document_format.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "text/utf8.h"
#include "texts/dictionaries.h"

namespace tarvil {

WordFileEncoding LoadWordFile(const ProgramFolder& folder, WordList& list, std::string_view fileName) {
  const std::string path = ProgramFilePath(folder, fileName);
  // DecodeWordFile runs before loadFromBytes, so a file it refuses leaves `list` as it was.
  WordFileText text = DecodeWordFile(ReadFile(path, kMaxWordFileBytes), path);
  list.loadFromBytes(std::move(text.words));
  return text.encoding;
}

std::string ConversionNotice(WordFileEncoding encoding) {
  if (encoding == WordFileEncoding::Cp1251) return {};
  return texts::DictionaryFileConverted(EncodingName(encoding));
}

LoadedWords LoadSortedWordFile(const ProgramFolder& folder, const std::string& fileName, bool forTyping) {
  LoadedWords result;
  // Failures are stored in the result instead of thrown, so a caller on another thread receives
  // them with the result. bad_alloc from a huge list becomes a message of its own.
  try {
    result.encoding = LoadWordFile(folder, result.words, fileName);
    result.words.sort();
    if (forTyping) result.words.prepareSearch();
  } catch (const Error& e) {
    result.error = e;
  } catch (const std::bad_alloc&) {
    result.error = Error(texts::kNoMemoryForDictionary);
  }
  return result;
}

std::size_t CountWords(std::string_view bytes) {
  std::size_t words = 0;
  bool inWord = false;
  for (const char c : bytes) {
    const bool lineEnd = c == '\r' || c == '\n';
    // A word is counted at its first byte after a line end or the start, so empty lines add
    // nothing: "a\r\n\r\nb" gives 2.
    if (!lineEnd && !inWord) ++words;
    inWord = !lineEnd;
  }
  return words;
}

void CheckNoWordsLost(std::size_t onDisk, std::size_t deletedOnDisk, std::size_t toWrite) {
  // With 100 words on disk and 3 deleted, 97 to write passes and 96 throws.
  if (toWrite + deletedOnDisk >= onDisk) return;
  throw Error(texts::DictionaryWouldLoseWords(onDisk, toWrite, deletedOnDisk));
}

namespace {

// The words the file holds now, sorted; none when there is no file.
WordList WordsOnDisk(const std::optional<std::string>& bytes, const std::string& path) {
  WordList disk;
  if (!bytes) return disk;
  try {
    disk.loadFromBytes(DecodeWordFile(*bytes, path).words);
  } catch (const Error& e) {
    // The message gains a prefix, but the path and OS error of the decoding failure are kept.
    throw Error(std::string(texts::kDictionaryFileUnreadable) + "\n" + e.what(), e.path(), e.osError());
  }
  disk.sort();
  return disk;
}

// Our words and the file's, in the one order; the file's words deleted in the
// editor are left out. Refuses (throws Error) to lose words.
std::string Merged(const WordList& ours, const WordList& disk, const std::vector<std::string>& deleted,
                   std::size_t& fromDisk) {
  std::vector<std::string> gone(deleted);
  auto before = [](const std::string& a, const std::string& b) { return CompareWords(a, b) < 0; };
  // Sorted so that isDeleted can find a word by binary search.
  std::sort(gone.begin(), gone.end(), before);
  auto isDeleted = [&](std::string_view word) {
    const auto at =
        std::lower_bound(gone.begin(), gone.end(), word,
                         [](const std::string& a, std::string_view w) { return CompareWords(a, w) < 0; });
    return at != gone.end() && CompareWords(*at, word) == 0;
  };

  // Both lists are in the one order: walk them side by side.
  std::string out;
  std::size_t total = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) total += ours[i].size() + 2;
  // Room for our words plus a sixty-fourth more for words taken from disk.
  out.reserve(total + total / 64);
  fromDisk = 0;
  std::size_t deletedOnDisk = 0;
  std::size_t i = 0, j = 0;
  while (i < ours.size() || j < disk.size()) {
    // An exhausted side makes the other win. For equal words, ours is written and both sides
    // advance, so our spelling wins.
    const int order = i == ours.size() ? 1 : j == disk.size() ? -1 : CompareWords(ours[i], disk[j]);
    if (order <= 0) {
      out.append(ours[i++]);
      out += "\r\n";
      if (order == 0) ++j;
    } else {
      const std::string_view word = disk[j++];
      // `deleted` only drops disk words that ours lacks; a word still in `ours` is written even
      // when it is listed as deleted.
      if (isDeleted(word)) {
        ++deletedOnDisk;
        continue;
      }
      out.append(word);
      out += "\r\n";
      ++fromDisk;
    }
  }
  // The written lines are recounted, so the check rests on what would actually reach the file.
  CheckNoWordsLost(disk.size(), deletedOnDisk, CountWords(out));
  return out;
}

}  // namespace

std::size_t SaveWordFile(const ProgramFolder& folder, const WordList& list, std::string_view fileName,
                         const std::vector<std::string>& deleted) {
  const std::string path = ProgramFilePath(folder, fileName);
  std::optional<WordList> sortedCopy;
  // `list` is const, so an unsorted one is sorted in a copy for the merge.
  if (!list.sorted()) {
    sortedCopy.emplace(list);
    sortedCopy->sort();
  }
  const WordList& ours = sortedCopy ? *sortedCopy : list;
  std::size_t fromDisk = 0;
  UpdateSharedFile(path, kMaxWordFileBytes, [&](const std::optional<std::string>& bytes) {
    // fromDisk is set by Merged inside the callback and returned once UpdateSharedFile is done.
    return Merged(ours, WordsOnDisk(bytes, path), deleted, fromDisk);
  });
  return fromDisk;
}

void CopyFileWithDate(const std::string& source, const std::string& target) {
  WriteFileSafely(target, ReadFile(source));
  CopyModificationTime(source, target);
}

std::string WordFileInCp1251(std::string_view bytes, std::size_t* leftOut) {
  *leftOut = 0;
  DocumentFormat format;
  std::u16string text(bytes.size(), u'\0');
  // Resized to the number of UTF-16 units DecodeDocumentInto reports.
  text.resize(DecodeDocumentInto(bytes, text.data(), &format));
  // Code page 1251 input is returned byte for byte, line ends included.
  if (format.encoding == TextEncoding::Cp1251) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line(text.data() + start, end - start);
    // The empty piece after a final LF is skipped; inner empty lines become "\r\n".
    if (!(end == text.size() && line.empty())) {
      if (cp1251::CanEncode(line)) {
        out += cp1251::Encode(line);
        out += "\r\n";
      } else {
        // Whole lines are counted, not words.
        ++*leftOut;
      }
    }
    start = end + 1;
  }
  return out;
}

void ImportWordFile(const std::string& source, const std::string& target, std::size_t* leftOut) {
  // `leftOut` must not be null, because WordFileInCp1251 writes through it unchecked.
  WriteFileSafely(target, WordFileInCp1251(ReadFile(source, kMaxWordFileBytes), leftOut));
  CopyModificationTime(source, target);
}

std::string DictionaryNameProblem(std::string_view name) {
  const std::string_view blanks = " \t";
  const auto first = name.find_first_not_of(blanks);
  if (first == std::string_view::npos) return texts::kDictionaryNameEmpty;
  // Spaces and tabs are trimmed, so " .. " is refused too; the character check below still runs
  // over the untrimmed name.
  const std::string_view trimmed = name.substr(first, name.find_last_not_of(blanks) - first + 1);
  if (trimmed == "." || trimmed == "..") return texts::kDictionaryNameDots;
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes of 128 and above, where code page 1251 keeps Cyrillic, are allowed.
    if (c == '|' || c == '/' || c == '\\' || b < 32 || b == 127) return texts::kDictionaryNameBadCharacters;
  }
  return {};
}

}  // namespace tarvil
