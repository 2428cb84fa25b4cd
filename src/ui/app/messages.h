#pragma once
// The exact texts the program shows in its status bar and message boxes, kept in
// one place so that every window says the same thing the same way.

#include <QString>

namespace tarvil::texts {

inline const QString kAttention = QStringLiteral("Внимание!");
inline const QString kErrorTitle = QStringLiteral("Ошибка");
inline const QString kSaveQuestion = QStringLiteral("Сохранить файл?");
inline const QString kRestart = QStringLiteral("Перезапустите программу");
inline const QString kSettingsAccepted = QStringLiteral("Новые настройки приняты");
inline const QString kSettingsRestored = QStringLiteral("Параметры восстановлены");

inline const QString kModeOn = QStringLiteral("Режим словаря включен");
inline const QString kModeOff = QStringLiteral("Режим словаря выключен");
// The start-up and the dialog have always spelt these two differently.
inline const QString kAutosaveOn = QStringLiteral("Автосохранение влючено.");
inline const QString kAutosaveOffAtStart = QStringLiteral("Автосохранение выключено.");
inline const QString kAutosaveOffFromDialog = QStringLiteral("Автосохранение вылючено.");
inline const QString kAutosaveToRecovery = QStringLiteral(
    "Автосохранение: в тексте есть знаки, которых нет в Windows-1251; текст сохранён в "
    "файл восстановления, а не в документ. Сохраните документ сами.");

inline const QString kAutosaveSkipped = QStringLiteral(
    "Автосохранение пропущено: в тексте есть знаки, которых нет в Windows-1251. "
    "Сохраните документ сами.");

inline const QString kRecoverQuestion = QStringLiteral("Восстановить несохранённый текст?");

}  // namespace tarvil::texts
