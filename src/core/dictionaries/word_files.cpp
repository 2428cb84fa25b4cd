#include "dictionaries/word_files.h"

#include "system/program_files.h"
#include "system/file_io.h"
#include "document/document_format.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "text/utf8.h"

namespace tarvil {

void LoadWordFile(WordList& list, std::string_view fileName) {
  list.loadFromBytes(ReadFile(ProgramFilePath(fileName), kMaxWordFileBytes));
}

LoadedWords LoadSortedWordFile(const std::string& fileName, bool forTyping) {
  LoadedWords result;
  try {
    LoadWordFile(result.words, fileName);
    result.words.sort();
    if (forTyping) result.words.prepareSearch();
  } catch (const Error& e) {
    result.error = e;
  } catch (const std::bad_alloc&) {
    result.error = Error("Не хватает памяти, чтобы загрузить словарь.");
  }
  return result;
}

void SaveWordFile(const WordList& list, std::string_view fileName) {
  WriteFileSafely(ProgramFilePath(fileName), list.toFileBytes());
}

void CopyFileWithDate(const std::string& source, const std::string& target) {
  WriteFileSafely(target, ReadFile(source));
  CopyModificationTime(source, target);
}

std::string WordFileInCp1251(std::string_view bytes, std::size_t* leftOut) {
  *leftOut = 0;
  DocumentFormat format;
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeDocumentInto(bytes, text.data(), &format));
  if (format.encoding == TextEncoding::Cp1251) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line(text.data() + start, end - start);
    if (!(end == text.size() && line.empty())) {
      if (cp1251::CanEncode(line)) {
        out += cp1251::Encode(line);
        out += "\r\n";
      } else {
        ++*leftOut;
      }
    }
    start = end + 1;
  }
  return out;
}

void ImportWordFile(const std::string& source, const std::string& target, std::size_t* leftOut) {
  WriteFileSafely(target, WordFileInCp1251(ReadFile(source, kMaxWordFileBytes), leftOut));
  CopyModificationTime(source, target);
}

std::string DictionaryNameProblem(std::string_view name) {
  const std::string_view blanks = " \t";
  const auto first = name.find_first_not_of(blanks);
  if (first == std::string_view::npos)
    return "Имя словаря не может быть пустым. Дайте словарю имя.";
  const std::string_view trimmed = name.substr(first, name.find_last_not_of(blanks) - first + 1);
  if (trimmed == "." || trimmed == "..")
    return "Имя словаря не может быть «.» или «..». Дайте словарю другое имя.";
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '|' || c == '/' || c == '\\' || b < 32 || b == 127)
      return "Имя словаря не может содержать символы «|», «/», «\\» и управляющие символы. "
             "Дайте словарю другое имя.";
  }
  return {};
}

}  // namespace tarvil
