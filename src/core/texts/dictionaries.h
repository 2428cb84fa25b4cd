/*
 * Holds the dictionary feature's messages as compile-time strings and small builders. Fixed texts
 * are char arrays. Texts that carry figures or names are inline functions that join the parts,
 * while texts marked %1 or %2 keep placeholders for the caller to fill.
 */
#pragma once
// Texts about dictionaries: their files, the catalogue, names, the dictionary editor
// and dictionary mode. UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvil::texts {

// The list's line that offers to add the word being typed.
inline constexpr char kCanAdd[] = "Можно добавить!";

// Tells the user that the file holds binary data and is left untouched.
inline constexpr char kDictionaryFileBinary[] =
    "Файл словаря не похож на список слов: в нём двоичные данные (нулевые байты или управляющие "
    "символы). Программа не меняет этот файл. Проверьте, тот ли файл указан "
    "для словаря.";

inline std::string DictionaryFileUnmappable(std::string_view encoding, std::size_t lines) {
  return "Файл словаря записан в кодировке " + std::string(encoding) +
         ", и в нём есть слова (строк: " + std::to_string(lines) +
         ") с символами, которых нет в кодировке Windows-1251. Программа не меняет этот "
         "файл. Сохраните файл в кодировке Windows-1251 или уберите эти слова.";
}

// Only the encoding's name varies; the rest says the file will be written back in Windows-1251.
inline std::string DictionaryFileConverted(std::string_view encoding) {
  return "Файл словаря записан в кодировке " + std::string(encoding) +
         ". Его слова прочитаны и переведены в кодировку Windows-1251; когда словарь будет "
         "записан, файл будет записан в Windows-1251.";
}

inline constexpr char kDictionaryFileTooLarge[] =
    "Файл словаря слишком велик: словарь может занимать не больше 4 ГБ.";
inline constexpr char kDictionaryFull[] = "Словарь слишком велик: в него нельзя добавить слово.";
inline constexpr char kNoMemoryForDictionary[] = "Не хватает памяти, чтобы загрузить словарь.";

// The clause about deleted words is added only when deletedOnDisk is not zero. With 100, 90 and 3
// the text reads «…100 слов, а записано было бы только 90, хотя в редакторе словарей удалено лишь
// 3.…», and with 100, 90 and 0 the clause is dropped.
inline std::string DictionaryWouldLoseWords(std::size_t onDisk, std::size_t toWrite,
                                            std::size_t deletedOnDisk) {
  return "Словарь не записан: в его файле " + std::to_string(onDisk) + " слов, а записано было бы только " +
         std::to_string(toWrite) +
         (deletedOnDisk ? ", хотя в редакторе словарей удалено лишь " + std::to_string(deletedOnDisk)
                        : std::string()) +
         ". Файл оставлен как был, слова словаря остались в программе.";
}

// Followed by a new line and the reason the file could not be read.
inline constexpr char kDictionaryFileUnreadable[] =
    "Словарь не записан: его файл на диске не удалось прочитать, а без этого "
    "записать словарь значило бы потерять слова файла. Слова словаря остались "
    "в программе.";

inline constexpr char kDictionaryNameEmpty[] = "Имя словаря не может быть пустым. Дайте словарю имя.";
inline constexpr char kDictionaryNameDots[] =
    "Имя словаря не может быть «.» или «..». Дайте словарю другое имя.";
// The doubled backslash in the literal shows as one backslash.
inline constexpr char kDictionaryNameBadCharacters[] =
    "Имя словаря не может содержать символы «|», «/», «\\» и управляющие символы. "
    "Дайте словарю другое имя.";

// number is put in as given, between guillemets.
inline std::string CatalogNumberNotNumber(const std::string& number) {
  return "В каталоге словарей номер «" + number + "» не является числом.";
}

// Tells the user that dictionary mode and the chosen dictionary stay as they were.
inline std::string DictionaryNotLoaded(const std::string& name) {
  return "Не удалось загрузить словарь «" + name + "». Режим словаря и выбранный словарь не изменились.";
}

inline constexpr char kCannotCreateDictionaryFolder[] =
    "Не удалось создать папку словарей. Словарь не добавлен.";

// The dictionary editor, dictionary mode and the ready dictionary's offer.
inline constexpr char kModeOn[] = "Режим словаря включен";
inline constexpr char kModeOff[] = "Режим словаря выключен";
inline constexpr char kDictionaryEditor[] = "Редактор словарей";
inline constexpr char kDictionaries[] = "Словари";
inline constexpr char kAdd[] = "Добавить";
inline constexpr char kRemove[] = "Удалить";
inline constexpr char kWorkWithDictionary[] = "Работа со словарём";
inline constexpr char kWordsInDictionary[] = "Слова в словаре";
inline constexpr char kNewWord[] = "Новое слово";
inline constexpr char kAddToDictionary[] = "Добавить в словарь";
inline constexpr char kReplace[] = "Заменить";
inline constexpr char kSaveDictionaryChanges[] = "Сохранить изменения в словаре";
inline constexpr char kAddDictionaryTitle[] = "Добавление нового словаря";
inline constexpr char kNameTheDictionary[] = "Дайте имя словарю:";
inline constexpr char kDictionaryNameUnmappable[] =
    "В имени словаря есть символы, которых нет в кодировке Windows-1251. "
    "Дайте словарю другое имя.";
inline constexpr char kDictionaryFileAlreadyAdded[] = "Извините, но такой файл уже добавлен.";
// %1 takes the number of skipped lines.
inline constexpr char kDictionaryConvertedFromUtf8[] =
    "Файл словаря записан в кодировке UTF-8 и переведён в Windows-1251. "
    "Строк со словами, которых нет в Windows-1251, пропущено: %1.";
// This text and the next two end in a space or a colon, so a name or count is appended straight
// after them.
inline constexpr char kEditingDictionary[] = "Редактирование словаря ";
inline constexpr char kNowInDictionaryByKey[] = "Сейчас в словаре ";
inline constexpr char kNowInDictionary[] = "Сейчас в словаре: ";
inline constexpr char kWordUnmappable[] =
    "В слове есть символы, которых нет в кодировке "
    "Windows-1251. Исправьте слово.";
inline constexpr char kWordAlreadyInDictionary[] = "Такое слово уже есть в словаре";
// %1 and %2 are two counts shown as a pair in parentheses; kNowInDictionaryCount carries one.
inline constexpr char kNowInDictionaryWithChanges[] = "Сейчас в словаре: (%1/%2)";
inline constexpr char kNowInDictionaryCount[] = "Сейчас в словаре: (%1)";
inline constexpr char kDictionaryUnsavedChanges[] =
    "В словаре «%1» есть несохранённые изменения. Сохранить их?";
// %1 takes the ready dictionary's word count; the longer offer below also turns on the mode and
// other features in one answer.
inline constexpr char kOfferReadyDictionary[] = "Добавить готовый словарь «Русский» (%1 слов)?";
inline constexpr char kOfferReadyDictionaryAndMode[] =
    "Добавить готовый словарь «Русский» (%1 слов), включать режим словаря при "
    "каждом запуске и включить умные подсказки, русскую типографику и "
    "исправление раскладки?";
inline constexpr char kDictionaryLoaded[] = "Загружен словарь: ";
// Ends with a space so another sentence can follow.
inline constexpr char kDictionaryNamed[] = "Словарь «%1». ";
inline constexpr char kDictionariesLoadedFromEditor[] =
    "Словари можно всегда загрузить через меню Сервис - Редактор словарей";
// Both texts send the user to the Сервис menu.
inline constexpr char kChooseDictionaryForMode[] =
    "Для включения режима следует выбрать словарь в меню Сервис - Словари!";

}  // namespace tarvil::texts
