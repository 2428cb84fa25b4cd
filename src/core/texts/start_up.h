/*
 * Gathers the notices shown while the program starts and while it closes. Among them are the
 * read-only folder, dictionary catalogue and configP.ini warnings, and the three-way question
 * about added words that could not be written.
 */
#pragma once
// Messages shown while the program starts and before it closes. UTF-8; «%1», «%2»… are filled in by the
// window.

namespace tarvil::texts {

// Points the user to the dictionary editor and its F6 key, both named inside the text.
inline constexpr char kDictionariesAddedInEditor[] =
    "Словари добавляются в меню Сервис - Редактор словарей (F6)";
// «%2» appears twice, so whatever fills the placeholders must replace every occurrence, not just
// the first.
inline constexpr char kProgramFolderReadOnly[] =
    "В папку программы «%1» нельзя записывать, поэтому настройки, словари и "
    "несохранённые документы программа хранит в папке «%2». Настройки и "
    "словари из папки программы здесь не используются; чтобы работать с ними, "
    "разрешите запись в папку программы или скопируйте их в «%2».";
// «%1» is the folder and «%2» the reason no copy can be kept there.
inline constexpr char kRecoveryUnprotected[] =
    "Несохранённый текст не защищён от сбоев: в папке «%1» нельзя вести его "
    "копию (%2). Если программа закроется не сама (сбой, отключение питания), "
    "текст, который вы не сохранили, пропадёт. Сохраняйте документ почаще или "
    "разрешите запись в эту папку и перезапустите программу.";
// A reason text for a slot such as «%2» above when no reason is known.
inline constexpr char kReasonUnknown[] = "причина неизвестна";
inline constexpr char kModeOnNotStored[] =
    "Режим словаря включён, но при следующем запуске его может не быть: configP.ini не записан.";
// Ends with a space so the next words can follow directly.
inline constexpr char kPress[] = "Нажмите ";
inline constexpr char kCatalogUnreadableKeptAs[] =
    "Каталог словарей не удалось прочитать, и он сохранён как «%1». "
    "Добавьте словари заново в редакторе словарей или исправьте этот файл "
    "и верните ему имя config.ini.";
inline constexpr char kReadyDictionaryAddedCatalogNotWritten[] =
    "Словарь «Русский» добавлен, но каталог словарей не записан.";
inline constexpr char kWillAskAgain[] = "При следующем запуске программа спросит снова.";
inline constexpr char kDictionariesLoadedFromDictionaryMenu[] =
    "Словари можно всегда загрузить через меню Сервис - Словари";
inline constexpr char kDictionaryNotLoadedChoose[] =
    "Словарь не загружен; выберите словарь в меню Сервис - Словарь.";
inline constexpr char kDictionaryPanel[] = "Словарь: ";
inline constexpr char kModeOnUntilExit[] =
    "Режим словаря включён до выхода из программы. Чтобы он включался при каждом запуске, "
    "включите пункт «Режим словаря при запуске» в меню Сервис.";
inline constexpr char kReadyDictionaryAddedUntilExit[] =
    "Словарь «Русский» добавлен, умные подсказки, типографика и исправление раскладки "
    "включены до выхода из программы. При следующем запуске включите их в меню Сервис.";
// «%1» is the list of parameters that had no usable value.
inline constexpr char kParametersReplacedByDefaults[] =
    "В файле configP.ini не было годных значений параметров: %1. "
    "Для них взяты значения по умолчанию; их можно изменить в окне "
    "«Параметры».";
// Begins with a space and a lowercase bracket, so it completes a sentence written in front of it.
inline constexpr char kSavePeriodInvalid[] =
    " (параметр SavePeriod в configP.ini). Автосохранение выключено; "
    "задайте период в окне «Параметры».";
inline constexpr char kTextFontDefault[] = "Для текста оставлен шрифт по умолчанию (параметр FontText).";
inline constexpr char kListFontDefault[] =
    "Для списка слов оставлен шрифт по умолчанию (параметр FontClovar).";
inline constexpr char kDictionaryKeysUnassigned[] = "Горячие клавиши словаря не назначены.";
// «%1» names the dictionary and «%2» the error. The question offers three answers, which kRetry,
// kCloseWithoutWords and kStay below name.
inline constexpr char kAddedWordsNotWritten[] =
    "Не удалось записать слова, добавленные в словарь «%1».\n%2\n\n"
    "Повторить запись, закрыть программу без этих слов или остаться в ней?";
inline constexpr char kRetry[] = "Повторить";
inline constexpr char kCloseWithoutWords[] = "Закрыть без слов";
inline constexpr char kStay[] = "Остаться";
inline constexpr char kAddedWordsWillBeLost[] =
    "Добавленные слова будут потеряны. Закрыть программу без них?";

}  // namespace tarvil::texts
