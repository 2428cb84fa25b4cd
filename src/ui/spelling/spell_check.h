#pragma once
// Spell checking in the text area: misspelt Russian words on screen get a red
// wavy underline; the context menu of such a word offers corrections,
// "Пропустить" and "Добавить в словарь". Only the visible part of the text is
// checked, after a pause in typing or a scroll, so neither opening a large
// document nor typing waits for it. "Сервис → Проверка орфографии" switches it
// (tarvil.ini).

#include <QObject>
#include <QPoint>
#include <QTextCursor>
#include <memory>

#include "system/program_dir.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace tarvil {

class Prompter;
class Speller;
class TarvilIni;

class SpellCheck : public QObject {
  Q_OBJECT
 public:
  // Adds "Проверка орфографии" to `serviceMenu`.
  // `dictionary`: the base name of the Russian Hunspell dictionary; the user's
  // own words are kept in `folder`.
  SpellCheck(QPlainTextEdit* textArea, QMenu* serviceMenu, TarvilIni& settings, Prompter& prompter,
             const ProgramFolder& folder, const QString& dictionary, QObject* parent);
  ~SpellCheck() override;

  // Loads the dictionary and reads the setting; run once the program folder is known.
  void start();
  bool active() const;
  QAction* action() const { return action_; }
  Speller* speller() const { return speller_.get(); }
  // The Hunspell dictionary, loaded at the first call whether checking is on
  // or not: the layout fix asks the same one.
  Speller* sharedSpeller();

  // Marks the misspelt words on screen now.
  void checkNow();
  // The menu shown for a right click at `pos` (viewport coordinates); the caller owns it.
  QMenu* contextMenuAt(const QPoint& pos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void switchTo(bool on);
  void scheduleCheck(int delayMs);
  // The word under `pos`, selected; a null cursor when there is none.
  QTextCursor wordAt(const QPoint& pos) const;

  QPlainTextEdit* textArea_;
  TarvilIni& settings_;
  Prompter& prompter_;
  const QString personalFile_;
  QString dictionary_;
  QAction* action_;
  QTimer* timer_;
  std::unique_ptr<Speller> speller_;
  bool on_ = false;
  bool noticeShown_ = false;  // what the user must know about the own word list
};

}  // namespace tarvil
