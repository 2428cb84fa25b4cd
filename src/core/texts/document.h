/*
 * Holds the document window's messages as compile-time strings. Many are fragments. Some begin
 * with a space or a newline so they can be appended to another text. Others end with a space, a
 * colon or a blank line so text can be appended to them. %1, %2 and so on mark the places the
 * caller fills.
 */
#pragma once
// Texts about the document: the window's caption, saving, autosave and the copies
// of unsaved text. UTF-8.

namespace tarvil::texts {

// The caption: the program, the file's name, and a star while unsaved.
inline constexpr char kCaptionPrefix[] = "Тарвиль 1- ";
inline constexpr char kNewDocumentName[] = "Новый.txt";

inline constexpr char kRecoveryNotKept[] = "Копия несохранённого текста не ведётся.";

// Saving, autosave, recovery copies, recent files, long work and the counts in the
// status bar.
inline constexpr char kAutosaveOffAtStart[] = "Автосохранение выключено.";
// Of the two autosave texts about Windows-1251, this one says the text went to the recovery file;
// the next says nothing was written.
inline constexpr char kAutosaveToRecovery[] =
    "Автосохранение: в тексте есть знаки, которых нет в Windows-1251; текст сохранён в "
    "файл восстановления, а не в документ. Сохраните документ сами.";
inline constexpr char kAutosaveSkipped[] =
    "Автосохранение пропущено: в тексте есть знаки, которых нет в Windows-1251. "
    "Сохраните документ сами.";
inline constexpr char kRecoverQuestion[] = "Восстановить несохранённый текст?";
// Ends with a space so a reason can follow.
inline constexpr char kAutosaveFailed[] = "Автосохранение не удалось. ";
inline constexpr char kCannotCreateFolder[] = "Не удалось создать папку.";
inline constexpr char kAutosaveSkippedBecause[] = "Автосохранение пропущено: ";
// This text and kSaveDocumentYourself start with a space so they can follow another sentence.
inline constexpr char kTextKeptInRecoveryCopy[] =
    " Текст сохранён в файл восстановления; сохраните "
    "документ сами.";
inline constexpr char kSaveDocumentYourself[] = " Сохраните документ сами.";
// Starts in lower case, so it fits after a prefix such as kAutosaveSkippedBecause; %1 is a file
// name. The next text is built the same way.
inline constexpr char kAutosaveFileInOtherFormat[] =
    "файл «%1» записан не так, как программа сохраняет "
    "документы, и автосохранение его не переписывает.";
inline constexpr char kAutosaveFileChangedOnDisk[] = "файл «%1» изменён на диске другой программой.";
// %1 is the document's size and %2 the limit, both in megabytes.
inline constexpr char kAutosaveDocumentTooLarge[] =
    "Автосохранение пропущено: документ занимает %1 МБ, а "
    "открываются документы до %2 МБ. Разделите текст на части.";
inline constexpr char kInsertingText[] = "Вставка текста…";
// Ends with a blank line so more text can follow in the same message.
inline constexpr char kRecoveryCopyNotWritten[] =
    "Копию несохранённого текста записать не удалось, и при сбое программы "
    "или отключении питания этот текст пропадёт. Сохраните документ командой "
    "«Сохранить».\n\n";
inline constexpr char kNewDocumentWithoutFile[] = "новый документ без файла";
// Starts with a blank line; %1 names the document, %2 says when the text was written and %3 names
// the copy's file.
inline constexpr char kRecoverDetails[] =
    "\n\nДокумент: %1\nТекст записан: %2\n\n"
    "Программа в тот раз закрылась, не сохранив его. Копия хранится "
    "в файле «%3», пока вы её не удалите.";
inline constexpr char kRecover[] = "Восстановить";
inline constexpr char kKeepCopy[] = "Оставить копию";
inline constexpr char kDeleteCopy[] = "Удалить копию";
inline constexpr char kRecoveringText[] = "Восстановление текста…";
inline constexpr char kOpeningFile[] = "Открытие файла «%1»…";
// %2 takes the line ending that all lines will get.
inline constexpr char kFileInOtherFormat[] =
    "Файл «%1» записан не так, как программа сохраняет документы: в нём "
    "разные концы строк или байты, которые не являются текстом. При сохранении "
    "все концы строк станут %2, а такие байты изменятся, в том числе там, где "
    "вы файл не правили. Чтобы сохранить исходный файл, сохраните документ под "
    "другим именем командой «Сохранить как...».";
inline constexpr char kSavingDocument[] = "Сохранение документа…";
inline constexpr char kTextUnmappable[] =
    "В тексте есть символы, которых нет в кодировке Windows-1251 "
    "(%1), и в ней они были бы потеряны.\n"
    "Сохранить документ в кодировке UTF-8?";
inline constexpr char kSaveInUtf8[] = "Сохранить в UTF-8";
inline constexpr char kDocumentTooLargeToOpen[] =
    "Документ занимает %1 МБ, а программа открывает документы размером не "
    "больше %2 МБ: сохранённый файл она не сможет открыть снова. Лучше "
    "разделить текст на части.\nСохранить документ всё же?";
inline constexpr char kFileChangedOnDisk[] =
    "Файл «%1» изменён на диске другой программой после того, как он был "
    "открыт или сохранён здесь. Заменить его текстом из окна?\n"
    "Чтобы сохранить оба варианта, нажмите «Отмена» и сохраните текст под "
    "другим именем командой «Сохранить как...».";
// %1 comes before the colon as the label, %2 is the word count, %3 counts characters with spaces
// and %4 without.
inline constexpr char kCountsFull[] = "%1: %2 · знаков: %3 (без пробелов %4)";
inline constexpr char kWordsSelected[] = "Выделено слов";
inline constexpr char kWords[] = "Слов";
// %1 and %2 meet with no space, so whatever fills %1 brings its own, as kSelected does with its
// trailing space.
inline constexpr char kCountsShort[] = "%1%2 сл. · %3 зн. (%4 без пробелов)";
inline constexpr char kSelected[] = "Выделено ";
inline constexpr char kCancelWork[] = "Отменить";
// Starts with a newline so it goes on its own line under another text.
inline constexpr char kWindowClosesWhenDone[] = "\nОкно закроется, когда работа закончится.";
inline constexpr char kOpenTextFilter[] = "Текст (.txt) (*.txt)";
inline constexpr char kPlaceNotRemembered[] = "Место в документе не запомнено: tarvil.ini не записан.";
inline constexpr char kLastDocumentMissing[] = "Последний документ «%1» не найден.";
inline constexpr char kFileExistsReplace[] = "Файл «%1» уже есть. Заменить его?";
inline constexpr char kPrinterNotFound[] =
    "Принтер не найден. Установите принтер в системе "
    "или выберите принтер по умолчанию, затем "
    "повторите печать.";
inline constexpr char kPrintFailed[] =
    "Не удалось напечатать документ. Проверьте "
    "принтер и повторите печать.";
// Starts with a space so it can follow a file's name.
inline constexpr char kRecentFileMissingMark[] = " (файл не найден)";
inline constexpr char kRecentFileMissingHint[] = "Файла больше нет на этом месте";
inline constexpr char kRecentEmpty[] = "(пусто)";
inline constexpr char kRecentFileMissing[] =
    "Файл «%1» не найден: он удалён, переименован или находится на "
    "отключённом диске. Он убран из списка недавних файлов; откройте "
    "его командой «Открыть...», если он перемещён.";
// Ends with a colon and a space so the reason can follow.
inline constexpr char kRecoveryCopyNotWrittenBecause[] = "Копию несохранённого текста записать не удалось: ";

}  // namespace tarvil::texts
