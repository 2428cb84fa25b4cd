#pragma once
// Typing assistance in the main window: turns the key events of the text area
// (TextArea), the word list (WordListBox) and the application-wide Down arrow into steps of
// the typing engine, and applies what they give to the text and the list.

#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <string>

#include "typing/typing_engine.h"

class QWidget;

namespace tarvil {

class DictionaryModeControl;
class DictionarySession;
class TextAreaLines;
class Prompter;
class TypingAssistant;

// The text area; hands its key events to the assistant.
class TextArea : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TextArea(QWidget* parent);
  void setAssistant(TypingAssistant* assistant) { assistant_ = assistant; }
  TypingAssistant* assistant() const { return assistant_; }
  // Lays out what changed while a key press held the layout back (nothing when
  // none did) and keeps the caret in sight.
  void layOutHeldChanges();
  // A key that types is being handled: what changes the text now is typing.
  bool typing() const { return typing_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void layOutWithoutShaping();
  class GatheringLayout;
  GatheringLayout* gathering() const;
  TypingAssistant* assistant_ = nullptr;
  bool typing_ = false;
};

// The word list shown below the caret.
class WordListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit WordListBox(QWidget* parent);
  void setAssistant(TypingAssistant* assistant) { assistant_ = assistant; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TypingAssistant* assistant_ = nullptr;
};

class TypingAssistant : public QObject {
  Q_OBJECT
 public:
  // `window` is the widget the list is placed in (the main window).
  TypingAssistant(QWidget* window, TextArea* textArea, WordListBox* list, DictionarySession& session,
                  Prompter& prompter);
  ~TypingAssistant() override;

  TypingEngine& engine() { return engine_; }
  const TypingEngine& engine() const { return engine_; }

  // Key handlers. The bool ones return true when they consumed the key.
  // characterTyped runs after the typed character has gone into the text.
  void characterTyped(unsigned char c);
  bool keyPressedInText(int qtKey);
  void keyReleasedInText(int qtKey);
  bool keyPressedInList(int qtKey);
  void listClicked();
  // The add key, taken by `dictionaryMode`; true when a word was added. A word
  // of Latin and Cyrillic letters is added only when the user says so.
  bool AddKey(DictionaryModeControl& dictionaryMode);
  // A key that types, pressed in the list: true when it went to the text.
  bool typedInList(QKeyEvent* event);
  // A space typed now is not typed at all (smart suggestions: the program put one).
  bool absorbsSpace();
  // Typing `c` now may make characterTyped change the line.
  bool mayChangeLine(unsigned char c) const;

  void hideList();
  // The caret position of the text area as column and line.
  Caret caret() const;
  // Replaces line `line` of the text area by `bytes`, changing only what differs (and
  // all up to column `through` when that is >= 0), as one undo step.
  void replaceLine(int line, const std::string& bytes, int through = -1);
  // Characters still waiting for their word's end are finished as the rules
  // say: the text is about to be saved or taken.
  void finishWaiting();
  // The list for the word just typed is made after the letter is painted; a key,
  // a click or an edit that acts on the list or the caret has it made first.
  void refillNow();

  // The waiting refill runs behind the window's pending paints.
  static constexpr int kRefillPriority = Qt::LowEventPriority - 1;

 signals:
  // A typed word went into the active dictionary (the add key, or the note).
  void wordAdded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The key release of typing that made the list due: the refill waits.
  void deferRefill(std::uint16_t key);
  void apply(const TypingResult& result);
  void fitListWidth();
  void placeList();
  int WidestItemWidth() const;
  void setCaret(const Caret& position);

  TypingEngine engine_;
  bool applying_ = false;  // the caret moves because of our own edits
  QWidget* window_;
  Prompter& prompter_;
  TextArea* textArea_;
  WordListBox* wordList_;
  TextAreaLines* lines_;  // The text area's text as the engine reads it
  bool refillWaiting_ = false;
  bool refillPosted_ = false;
  std::uint16_t refillKey_ = 0;  // the released key the refill answers
  Caret typedCaret_;             // the caret behind the last character typed
};

}  // namespace tarvil
