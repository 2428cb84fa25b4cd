/*
 * Collects the program-wide texts: its name and titles, the about box, the help page, and the
 * captions and buttons of message boxes.
 */
#pragma once
// Texts of the program as a whole: its name, the about box, help, message boxes' titles and
// buttons. UTF-8; «%1», «%2»… are filled in by the window.

namespace tarvil::texts {

inline constexpr char kAboutProgram[] = "О программе";
// Holds HTML tags, so it has to be shown as rich text; as plain text the tags would appear on
// screen.
inline constexpr char kAboutHeading[] =
    "<b>Тарвиль 2</b><br>редактор для быстрого набора<br>"
    "русского текста";
inline constexpr char kProgrammerLabel[] = "Программист: ";
inline constexpr char kProgrammerName[] = "команда Тарвиль";
inline constexpr char kMakerSiteLabel[] = "Сайт фирмы:";
inline constexpr char kProgramName[] = "Тарвиль";
inline constexpr char kOutOfMemory[] = "Не хватает памяти для этой операции.";
inline constexpr char kHelpTitle[] = "Тарвиль 2 — справка";
// An HTML page with «%1» for the help file's path, shown in place of help that cannot be found.
inline constexpr char kHelpMissing[] =
    "<h2>Справка не найдена</h2><p>Нет файла справки «%1». "
    "Переустановите программу или скопируйте папку help "
    "в папку программы.</p>";
inline constexpr char kProgramTitle[] = "Тарвиль 2";
// «%1» is the file named on the command line.
inline constexpr char kCommandLineFileNotOpened[] =
    "Файл «%1» не открыт, чтобы не заменить восстановленный текст. "
    "Сохраните восстановленный текст и откройте файл командой «Открыть...».";
// «%1» lists the command-line arguments that were skipped.
inline constexpr char kCommandLineExtraFiles[] =
    "Программа открывает один файл, указанный в командной строке. "
    "Остальное пропущено: %1";
inline constexpr char kAttention[] = "Внимание!";
inline constexpr char kErrorTitle[] = "Ошибка";
inline constexpr char kSaveQuestion[] = "Сохранить файл?";
inline constexpr char kRestart[] = "Перезапустите программу";
inline constexpr char kYes[] = "Да";
inline constexpr char kNo[] = "Нет";
inline constexpr char kCancel[] = "Отмена";
inline constexpr char kSave[] = "Сохранить";
inline constexpr char kDoNotSave[] = "Не сохранять";
// The \n\n puts a blank line between the credit and the name with the year.
inline constexpr char kSplashCredits[] = "Программист: команда Тарвиль\n\nТарвиль, 2009";
inline constexpr char kProgramMotto[] = "быстрый набор русского текста";

}  // namespace tarvil::texts
