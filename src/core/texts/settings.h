/*
 * Provides the settings texts in two forms. Fixed UTF-8 arrays hold the parameters window's
 * labels, tabs and hints. Small inline functions splice a bad value or a group number from
 * configP.ini into an error sentence by std::string concatenation. The functions build a fresh
 * string on every call and quote their arguments exactly as given, so the caller decides what text
 * appears between the «».
 */
#pragma once
// Texts about the settings: configP.ini's values, the parameters window and the
// «Документы» tab. UTF-8.

#include <string>

namespace tarvil::texts {

// What each of the five sign groups does, drawn with «б» for a letter, «з» for the
// sign and «_» for a space.
inline constexpr const char* kSignGroupPictures[5] = {"б_з_б >> бз_Б", "б_з_б >> бз_б", "бз_б >> б_з_б",
                                                      "б_з_б >> б_зб", "б_з_б >> бзб"};

// Quotes the offending code between «» and tells the user that deleting the KV= line makes the
// program write that line anew.
inline std::string KeyCodeNotNumber(const std::string& code) {
  return "В строке имён клавиш файла configP.ini код «" + code +
         "» не является числом. Исправьте файл или "
         "удалите из него строку «KV=», и программа запишет её заново.";
}

inline std::string FontNotNumber(const std::string& value) {
  return "Шрифт записан неверно: «" + value +
         "» не является числом. Выберите шрифт заново в окне «Параметры».";
}

inline std::string SavePeriodNotNumber(const std::string& value) {
  return "Период автосохранения «" + value + "» не является целым числом минут.";
}

// The value is inserted as typed and the limit through std::to_string. With value "5000" and
// maxMinutes 1440, it reads «Период автосохранения 5000 мин. слишком велик: наибольший — 1440
// мин.».
inline std::string SavePeriodTooLong(const std::string& value, long long maxMinutes) {
  return "Период автосохранения " + value + " мин. слишком велик: наибольший — " +
         std::to_string(maxMinutes) + " мин.";
}

// The group number goes in through std::to_string, so it shows exactly as the caller numbers it.
// The sentence explains that «0» separates groups.
inline std::string SignGroupHasZero(int group) {
  return "В группе " + std::to_string(group) +
         " есть знак «0»: он разделяет группы, и его нельзя использовать как знак.";
}

// The 100-character figure is written into the sentence, not passed in, so it does not follow any
// limit held elsewhere.
inline std::string SignGroupsTooLong(int group) {
  return "Знаков в группах слишком много: вместе с разметкой они должны занимать не "
         "больше 100 символов, а группа " +
         std::to_string(group) + " выходит за этот предел.";
}

inline constexpr char kSettingsAccepted[] = "Новые настройки приняты";
inline constexpr char kNewDocumentsEncoding[] = "Кодировка новых документов";
// The two encoding choices name their line endings too: CR LF with Windows-1251 and LF with UTF-8.
inline constexpr char kEncodingCp1251[] = "&Windows-1251, строки через CR LF";
inline constexpr char kEncodingUtf8[] = "&UTF-8, строки через LF";
inline constexpr char kOpenDocumentKeepsEncoding[] =
    "Открытый документ сохраняется в той кодировке, "
    "в которой был записан.";
inline constexpr char kReopenLastDocument[] =
    "&Открывать при запуске последний документ там, где остановились";
inline constexpr char kFontSample[] = "Образец текста";
inline constexpr char kParameterClovarName[] = "«Включать режим словаря при запуске программы»";
inline constexpr char kParameterFontTextName[] = "«Шрифт текста»";
inline constexpr char kParameterFontClovarName[] = "«Шрифт текста в словаре»";
inline constexpr char kParameterSavePeriodName[] = "«Сохранять документ каждые … минут»";
inline constexpr char kParameterKeyKClovarName[] = "«Клавиша для перехода к словарю»";
inline constexpr char kParameterKeyExitClovarName[] = "«Клавиша выхода из словаря»";
inline constexpr char kParameterKeyAddClovarName[] = "«Клавиша для добавления слова к словарю»";
inline constexpr char kParameterKeyOnOffClovarName[] = "«Клавиша включения/выключения словаря»";
inline constexpr char kParameterDeistviaName[] = "«Действия» (группы знаков)";
inline constexpr char kParameterVirtualKlabaName[] = "«Виртуальная клавиатура»";
inline constexpr char kParameterZbykKlabaName[] = "«Звуковая клавиатура»";
inline constexpr char kParametersTitle[] = "Параметры поведения программы";
inline constexpr char kModeAtStartQuestion[] =
    "Включать режим словаря выбранного по умолчанию, при запуске программы? ";
inline constexpr char kTextFont[] = "Шрифт текста";
inline constexpr char kListFont[] = "Шрифт текста в словаре";
inline constexpr char kAtStartTab[] = "При загрузке";
inline constexpr char kSaveDocumentEvery[] = "Сохранять документ каждые";
inline constexpr char kMinutesAutosaveOff[] = "минут. (0-автосохранение отключено)";
inline constexpr char kSignGroupsTitle[] = "Действия:";
inline constexpr char kGeneralTab[] = "Общие";
inline constexpr char kKeyToListLabel[] = "Клавиша для перехода к словарю................";
inline constexpr char kKeyExitListLabel[] = "Клавиша выхода из словаря..........................";
inline constexpr char kKeyAddWordLabel[] = "Клавиша для добавления слова к словарю...";
inline constexpr char kKeyOnOffLabel[] = "Клавиша включения/выключения словаря.. ";
inline constexpr char kHotKeysTab[] = "Горячие клавиши";
inline constexpr char kDocumentsTab[] = "Документы";
inline constexpr char kSmartSuggestionsNote[] =
    "Слова в списке идут по частоте, а не по алфавиту; программа учится на том, что вы "
    "набираете, и после пробела предлагает следующее слово. Alt+1 … Alt+8 берут слово "
    "из списка по его номеру.";
inline constexpr char kSuggestionsTab[] = "Подсказки";
inline constexpr char kOk[] = "ОК";
inline constexpr char kOkHint[] = "Применяет настройки и закрывает окно";
inline constexpr char kCancelHint[] = "Отменяет текущие изменения";
inline constexpr char kDefaults[] = "Настройки по умолчанию";
// Unlike SignGroupHasZero, this message takes its group number through the «%1» placeholder rather
// than by concatenation.
inline constexpr char kSignGroupUnmappable[] =
    "В группе %1 есть знаки, которых нет в кодировке "
    "Windows-1251. Исправьте группу.";
// Begins with a space so it can follow another sentence directly when the two are joined.
inline constexpr char kFixTheGroup[] = " Исправьте группу.";
// Also starts with a space. «%1» is the largest number of minutes allowed.
inline constexpr char kEnterMinutesUpTo[] = " Введите число минут от 0 до %1.";
// Ends with a space, as do the next two texts, so another sentence can be appended to it.
inline constexpr char kSettingNotWritten[] =
    "Настройка не записана в tarvil.ini; после перезапуска программы будет прежняя. ";
inline constexpr char kRecentNotWritten[] = "Список недавних файлов не записан в tarvil.ini. ";
inline constexpr char kPlaceNotWritten[] = "Место в последнем документе не записано в tarvil.ini. ";

}  // namespace tarvil::texts
