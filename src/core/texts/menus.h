/*
 * Keeps the main window's menu titles, menu items, tool bar button texts and their hints as UTF-8
 * inline constexpr arrays, with one definition shared by each file that includes the header.
 */
#pragma once
// The main window's menus, tool bar and their hints. UTF-8; «%1», «%2»… are filled in by the window.

namespace tarvil::texts {

inline constexpr char kFileMenu[] = "Файл";
inline constexpr char kNewMenuItem[] = "Создать";
// Items that open a dialog end in an ellipsis. This one and kSaveAs use three full stops, while
// kFindAndReplaceMenuItem uses the single «…» character, so the two forms are different strings.
inline constexpr char kOpenMenuItem[] = "Открыть...";
inline constexpr char kRecentMenu[] = "Недавние";
inline constexpr char kSaveAs[] = "Сохранить как...";
inline constexpr char kPrint[] = "Печать";
inline constexpr char kPageSetup[] = "Параметры страницы";
inline constexpr char kExit[] = "Выход";
inline constexpr char kEditMenu[] = "Правка";
inline constexpr char kRedo[] = "Повторить";
inline constexpr char kCut[] = "Вырезать";
inline constexpr char kCopy[] = "Копировать";
inline constexpr char kPaste[] = "Вставить";
inline constexpr char kSelectAll[] = "Выделить всё";
inline constexpr char kFindAndReplaceMenuItem[] = "Найти и заменить…";
inline constexpr char kFormatMenu[] = "Формат";
inline constexpr char kFont[] = "Шрифт";
inline constexpr char kViewMenu[] = "Вид";
inline constexpr char kZoomIn[] = "Увеличить";
inline constexpr char kZoomOut[] = "Уменьшить";
inline constexpr char kZoomReset[] = "Обычный размер";
inline constexpr char kToolsMenu[] = "Сервис";
inline constexpr char kDictionaryMenu[] = "Словарь";
// The dictionary switch has two texts: this one turns it on and kDictionaryOff, further down,
// turns it off.
inline constexpr char kDictionaryOn[] = "Включить словарь";
inline constexpr char kSmartSuggestions[] = "Умные подсказки";
inline constexpr char kTeachMenuItem[] = "Обучить на текстах…";
inline constexpr char kForgetLearnedMenuItem[] = "Забыть выученное";
inline constexpr char kParameters[] = "Параметры";
inline constexpr char kHelp[] = "Справка";
inline constexpr char kHelpContents[] = "Содержание";
inline constexpr char kToolBar[] = "Панель инструментов";
// From here on come the shorter tool bar texts. kOpen is the button form of kOpenMenuItem, without
// the dots.
inline constexpr char kNewDocument[] = "Новый документ";
inline constexpr char kOpen[] = "Открыть";
inline constexpr char kDictionaryOff[] = "Выключить словарь";
inline constexpr char kProgramParameters[] = "Параметры программы";

}  // namespace tarvil::texts
