#pragma once
// Texts users and stored files know as they are, spelling and all: «влючено»,
// «вылючено», «закрузки», «Загруженых», the Latin «C» of «Cловари», the Cyrillic «х» of
// «*.tхt» and the like are the program's own and stay exactly so.

namespace tarvil::texts {

inline constexpr char kSettingsRestored[] = "Параметры восстановлены";
inline constexpr char kAutosaveOn[] = "Автосохранение влючено.";
inline constexpr char kAutosaveOffFromDialog[] = "Автосохранение вылючено.";
inline constexpr char kDictionaryFileFilter[] = "Cловари (*.txt) (*.txt)";
inline constexpr char kWaitDictionaryLoading[] = "Подождите, загрузка словаря..";
inline constexpr char kSaveTextFilter[] = "Текст (*.tхt) (*.txt)";
inline constexpr char kToLoadDictionary[] = " для закрузки словаря ";
inline constexpr char kNoDictionariesLoadQuestion[] = "Загруженых словарей нет. Загрузить словари?";
inline constexpr char kParameterKeySelectClovarName[] = "«Клавиша подтверждение выбора слова»";
inline constexpr char kUnsavedFolderNote[] =
    "Если документ не сохранен, то он сохряняеться в каталоге (несохраненые). ";
inline constexpr char kKeySelectLabel[] = "Клавиша подтверждение выбора слова.......";
inline constexpr char kDefaultsHint[] = "Все изменения удаляються";
inline constexpr char kPressF8ToLoad[] = "Нажмите F8 для закрузки словаря ";
inline constexpr char kChooseDefaultDictionary[] =
    "Выбрать словарь для загрузки по умолчанию? Отмете нужный словарь галочкой";
inline constexpr char kDictionaryPanelLatinC[] = "Cловарь: ";

}  // namespace tarvil::texts
