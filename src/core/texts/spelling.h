/*
 * Stores the spell check window's texts and the notices about reading, moving aside and converting
 * the personal word list, all as UTF-8 arrays.
 */
#pragma once
// Texts of spell checking and the personal word list. UTF-8; «%1», «%2»… are filled in by the window.

namespace tarvil::texts {

inline constexpr char kSpellCheck[] = "Проверка орфографии";
// The message itself names the package and the install command the user is to run.
inline constexpr char kNoRussianHunspell[] =
    "Нет русского словаря Hunspell. Установите пакет hunspell-ru "
    "(sudo apt install hunspell-ru) и перезапустите программу.";
inline constexpr char kNoSuggestions[] = "(нет вариантов)";
inline constexpr char kSkip[] = "Пропустить";
// «%1» is the reason the list could not be read. The \n starts the second sentence on a new line.
inline constexpr char kPersonalWordsUnread[] =
    "Список своих слов проверки орфографии не прочитан: %1\nСлова из него "
    "сейчас считаются ошибками; файл не будет перезаписан.";
inline constexpr char kPersonalWordsNotTextNotMoved[] =
    "Файл «%1» — не список слов (в нём не текст), и отложить его в сторону не "
    "удалось. Он не будет перезаписан; слова в словарь не добавляются, пока файл "
    "не убран.";
// «%1» is the file's name and «%2» the name it was moved aside to.
inline constexpr char kPersonalWordsNotTextMoved[] =
    "Файл «%1» — не список слов (в нём не текст). Он отложен как «%2»; "
    "новые слова пойдут в новый список.";
inline constexpr char kPersonalWordsNotText[] = "Файл — не список слов (в нём не текст); он не перезаписан.";
inline constexpr char kPersonalWordsConverted[] =
    "Список своих слов «%1» был в кодировке Windows-1251. Все его слова "
    "(%2) прочитаны, и файл переписан в UTF-8.";
// «%2» is the word count and «%3» the reason the rewrite failed.
inline constexpr char kPersonalWordsNotConverted[] =
    "Список своих слов «%1» в кодировке Windows-1251 прочитан (%2 слов), "
    "но не переписан в UTF-8: %3";
inline constexpr char kWordNotAddedPersonalNotText[] =
    "Слово не добавлено: файл своих слов — не список слов (в нём не текст), и программа "
    "его не перезаписывает. Уберите или переименуйте файл.";

}  // namespace tarvil::texts
