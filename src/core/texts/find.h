/*
 * Holds the find and replace panel's UTF-8 labels, tool tips and status texts as inline constexpr
 * char arrays, so each file that includes the header shares one definition of each.
 */
#pragma once
// The find and replace panel and its messages. UTF-8; «%1», «%2»… are filled in by the window.

namespace tarvil::texts {

// The ampersand stands before the letter that the label offers as its access key.
inline constexpr char kFindLabel[] = "&Найти:";
inline constexpr char kReplaceLabel[] = "Заменить н&а:";
inline constexpr char kFindNextButton[] = "Найти &далее";
inline constexpr char kFindNextHint[] = "Следующее совпадение (F3)";
inline constexpr char kFindPreviousButton[] = "Найти &ранее";
inline constexpr char kFindPreviousHint[] = "Предыдущее совпадение (Shift+F3)";
inline constexpr char kReplaceOneButton[] = "&Заменить";
inline constexpr char kReplaceOneHint[] = "Заменить выделенное совпадение и найти следующее";
inline constexpr char kReplaceAllButton[] = "Заменить &всё";
inline constexpr char kReplaceAllHint[] =
    "Заменить все совпадения в тексте (отменяется одной командой «Отменить»)";
inline constexpr char kYoIsYe[] = "ё и &е не различать";
inline constexpr char kMatchCase[] = "&Учитывать регистр";
inline constexpr char kWholeWord[] = "&Слово целиком";
inline constexpr char kCloseFindPanelHint[] = "Закрыть панель (Esc)";
inline constexpr char kFindAndReplace[] = "Найти и заменить";
inline constexpr char kFindNext[] = "Найти далее";
inline constexpr char kFindPrevious[] = "Найти ранее";
inline constexpr char kEnterWhatToFind[] = "Введите, что найти.";
// «%1» is the text that was searched for, which the window puts in before showing the message.
inline constexpr char kNotFound[] = "Не найдено: «%1»";
// The two wrap notices are a pair, one for each direction: this one for searching forward past the
// end, the next for searching backward past the start.
inline constexpr char kWrappedToStart[] = "Дошли до конца текста, поиск продолжен с начала.";
inline constexpr char kWrappedToEnd[] = "Дошли до начала текста, поиск продолжен с конца.";
inline constexpr char kSearchingMatches[] = "Поиск совпадений…";
inline constexpr char kReplaceCancelled[] = "Замена отменена, текст остался прежним.";
inline constexpr char kReplacedCount[] = "Заменено: %1";
inline constexpr char kReplacing[] = "Замена…";

}  // namespace tarvil::texts
