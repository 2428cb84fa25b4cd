/*
 * Holds the learned-words file's error texts. Three of them are built by functions that insert a
 * header, a line number or two counts.
 */
#pragma once
// Texts of smart suggestions: the learned words' file and its errors. UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvil::texts {

inline std::string LearnedFileWithoutHeader(std::string_view header) {
  return "Файл выученных слов повреждён: в его первой строке нет «" + std::string(header) + "».";
}

// The line number is printed as given, so the caller decides whether counting starts at 1.
inline std::string LearnedFileBadLine(std::size_t lineNumber) {
  return "Файл выученных слов повреждён: строка " + std::to_string(lineNumber) + " не читается.";
}

inline constexpr char kLearnedNotWrittenDamaged[] =
    "Выученные слова не записаны: файл на диске повреждён, а отложить его в сторону "
    "не удалось. Файл не изменён.";

// Both counts go in through std::to_string, inMemory first. With 90 and 120 it reads «…меньше
// (90), чем было прочитано из файла (120)…».
inline std::string LearnedNotWrittenFewer(std::size_t inMemory, std::size_t read) {
  return "Выученные слова не записаны: в памяти их оказалось меньше (" + std::to_string(inMemory) +
         "), чем было прочитано из файла (" + std::to_string(read) +
         "). Файл на диске не изменён; перезапустите программу, чтобы прочитать его заново.";
}

}  // namespace tarvil::texts
