#pragma once
// Typing assistance in the main window: the key handlers of the text area Memo1
// and the word list ListBox1, the application-wide Down arrow, and applying
// what the punctuation rules and the completion search compute to the text.

#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <string>
#include <vector>

class QWidget;

namespace tarvil {

class TypingAssistant;

// The text area; hands its key events to the assistant.
class TMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TMemo(QWidget* parent);
  void setAssistant(TypingAssistant* assistant) { assistant_ = assistant; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  TypingAssistant* assistant_ = nullptr;
};

// The word list shown below the caret.
class TListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TListBox(QWidget* parent);
  void setAssistant(TypingAssistant* assistant) { assistant_ = assistant; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TypingAssistant* assistant_ = nullptr;
};

struct CaretPosition {
  int column = 0;
  int line = 0;
};

class TypingAssistant : public QObject {
  Q_OBJECT
 public:
  // `window` is the widget the list is placed in (the main window).
  TypingAssistant(QWidget* window, TMemo* memo, TListBox* list);
  ~TypingAssistant() override;

  // Key handlers. Each returns true when it consumed the key.
  void Memo1KeyPress(unsigned char c);
  bool Memo1KeyDown(int qtKey);
  void Memo1KeyUp(int qtKey);
  bool ListBox1KeyDown(int qtKey);
  void ListBox1MouseDown();
  // Committed input-method text: each character as typed, then one key release.
  void inputCommitted(const QString& text);

  // State, readable by the main window and tests.
  std::string TypedWord;  // code page 1251
  bool WordInProgress = false;
  CaretPosition InsertCaret;
  bool CapitalizeNext = false;
  bool GluedSign = false;
  unsigned char PendingSign = ' ';  // ' ' = none
  std::uint8_t PendingAction = 0;

  void hideList();
  // The add key's space: appended to the caret's line, the caret one column on.
  void appendSpaceToCaretLine();
  // The caret position of Memo1 as column and line.
  CaretPosition caret() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplicationEvents1Message();  // the Down arrow
  void insertSelected();
  void fillList(std::size_t start);
  void appendMore();
  void appendWords(std::size_t count);
  void fitListWidth();
  void placeList();
  int WidestItemWidth() const;
  void setCaret(const CaretPosition& position);
  // Replaces line `line` of Memo1 by `bytes`, changing only what differs, as one undo step.
  void replaceLine(int line, const std::string& bytes);
  std::string lineBytes(int line) const;

  std::vector<std::string> lines_;  // reused for each fill
  QWidget* window_;
  TMemo* Memo1;
  TListBox* ListBox1;
};

}  // namespace tarvil
