#pragma once
// The layout fix in the main window: "Сервис → Исправлять раскладку" turns
// words typed in the wrong keyboard layout as they end (tarvil.ini); Pause
// turns the word at the caret and Shift+Pause the selection, either way, with
// the switch on or off, unless Pause is one of the hot keys of configP.ini.
// Russian words come from the active dictionary and Hunspell's Russian
// dictionary, English ones from Debian's word list (package wamerican).

#include <QObject>
#include <functional>
#include <memory>

#include "typing/layout_fix.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace tarvil {

class DictionarySession;
class TextAreaLines;
class Prompter;
class Speller;
class TarvilIni;
class TypingAssistant;

class LayoutFixControl : public QObject {
  Q_OBJECT
 public:
  // Adds «Исправлять раскладку» to `serviceMenu`. `spellCheckSpeller` gives the
  // spelling checker's Hunspell, loading it when it is not yet.
  LayoutFixControl(QPlainTextEdit* textArea, TypingAssistant* assistant, DictionarySession& session,
                   QMenu* serviceMenu, TarvilIni& settings, Prompter& prompter,
                   const QString& russianDictionary, std::function<Speller*()> spellCheckSpeller,
                   QObject* parent);
  ~LayoutFixControl() override;

  // Reads the switch and the word lists; run once the program folder is known.
  void start();
  QAction* action() const { return action_; }
  // Switches the fix as the menu item does, without writing tarvil.ini.
  void setOn(bool on);
  LayoutFix& fix() { return fix_; }

  // Pause: the word at the caret (or the last before it) into the other layout.
  void turnWord();
  // Shift+Pause: the selection into the other layout, by the alphabet of its letters.
  void turnSelection();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class SpellerWords;
  void switchTo(bool on);
  // Loads what decides which words are Russian and English; the hint says what is missing.
  void loadWords();
  bool pauseIsConfigured() const;

  QPlainTextEdit* textArea_;
  TypingAssistant* assistant_;
  DictionarySession& session_;
  TarvilIni& settings_;
  Prompter& prompter_;
  QString russianDictionary_;  // the Hunspell dictionary's base name
  QAction* action_;
  std::unique_ptr<SpellerWords> spellerWords_;
  RussianWords russian_;
  EnglishWords english_;
  LayoutFix fix_;
  TextAreaLines* lines_;
  bool wordsLoaded_ = false;
};

}  // namespace tarvil
