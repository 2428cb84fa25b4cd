/*
 * Keeps the texts of the typing aids: the layout fix, smart suggestions with their learning and
 * forgetting, and Russian typography. It also holds the warnings shown when a word list, the
 * counts or the learned file cannot be used.
 */
#pragma once
// Texts of typing help: smart suggestions, learning, the layout fix and typography. UTF-8; «%1», «%2»… are
// filled in by the window.

namespace tarvil::texts {

// The path of the English word list and the install command are both part of the text.
inline constexpr char kNoEnglishWordList[] =
    "Нет списка английских слов (/usr/share/dict/american-english): слова, набранные "
    "латиницей, исправляются, а русские буквы в английские слова не превращаются. "
    "Установите пакет wamerican (sudo apt install wamerican) и перезапустите программу.";
inline constexpr char kNoRussianHunspellForLayout[] =
    "Нет русского словаря Hunspell: раскладка исправляется только по словам словаря, "
    "пока включён режим словаря. Установите пакет hunspell-ru (sudo apt install hunspell-ru).";
inline constexpr char kFixLayout[] = "Исправлять раскладку";
// The example pair in the text is a word typed on the Latin layout and the Russian word that the
// same keys give.
inline constexpr char kFixLayoutHint[] =
    "Слово, набранное не в той раскладке («ghbdtn»), становится словом («привет»), когда "
    "оно закончено; Ctrl+Z возвращает набранное. Pause — исправить последнее слово, "
    "Shift+Pause — выделенный текст.";
inline constexpr char kLayoutFix[] = "Исправление раскладки";
inline constexpr char kLearnedUnread[] = "Выученные слова не прочитаны: %1";
// This text and the next start with \n, so each opens a new line when joined behind another
// message.
inline constexpr char kLearnedFileLeft[] =
    "\nФайл «%1» оставлен как есть; выученное теперь не записывается, "
    "пока файл не убран.";
inline constexpr char kLearnedFileMovedAside[] = "\nФайл отложен как «%1»; программа учится заново.";
// «%1» is the reason and «%2» the file that the user is told to get back by reinstalling.
inline constexpr char kCountsUnread[] =
    "Частоты слов не прочитаны: %1\nПодсказки строятся только по выученным словам. "
    "Переустановите программу, чтобы вернуть файл «%2».";
inline constexpr char kLearnedFileDamagedMovedAside[] =
    "Файл выученных слов на диске оказался повреждён (его изменила другая программа). "
    "Он отложен как «%1», а выученное этой программой записано заново.";
// Two filters in one string, split by ";;": text files first, then all files.
inline constexpr char kTeachFilesFilter[] = "Текстовые файлы (*.txt);;Все файлы (*)";
inline constexpr char kAlreadyLearning[] =
    "Программа уже учится на текстах. Дождитесь конца или "
    "прервайте обучение кнопкой «Отмена».";
inline constexpr char kCountsStillLoading[] =
    "Частоты слов ещё загружаются. Повторите через несколько секунд.";
inline constexpr char kLearning[] = "Программа учится на текстах…";
inline constexpr char kLearningTitle[] = "Обучение";
inline constexpr char kReadingFile[] = "Программа читает «%1»…";
// The two answer texts that follow it, kStopAndClose and kContinue, fit this question.
inline constexpr char kStillLearningQuestion[] =
    "Программа ещё учится на текстах. Прервать обучение и закрыть программу? "
    "Выученное до этого места сохранится.";
inline constexpr char kStopAndClose[] = "Прервать и закрыть";
inline constexpr char kContinue[] = "Продолжить";
inline constexpr char kLearningStopped[] = "Обучение прервано; выученное до этого места сохранено.";
inline constexpr char kLearningFinished[] = "Обучение закончено.";
// Begins and ends with \n so the file names can be listed under it, one per line.
inline constexpr char kFilesNotRead[] = "\nНе прочитаны файлы:\n";
inline constexpr char kForgetQuestion[] =
    "Забыть всё, чему программа научилась: частоты набранных и прочитанных слов и "
    "слова, которых нет в словарях? Слова в словарях останутся.";
inline constexpr char kForget[] = "Забыть";
inline constexpr char kLeave[] = "Оставить";
// «%1» is a word holding both Latin and Cyrillic letters, the case that MixesLatinAndCyrillic
// tests for.
inline constexpr char kMixedLayoutWord[] =
    "В слове «%1» есть и латинские, и русские буквы: похоже, раскладка "
    "переключилась посреди слова. Добавить его в словарь как есть?";
inline constexpr char kTypography[] = "Русская типографика";
inline constexpr char kModeAtStart[] = "Режим словаря при запуске";
inline constexpr char kTypographyHint[] = "Кавычки «ёлочки», тире и многоточие при наборе";

}  // namespace tarvil::texts
