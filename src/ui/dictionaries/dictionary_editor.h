#pragma once
// The dictionary editor "Редактор словарей": adds dictionaries from word files,
// removes them from the catalogue, marks the start dictionary, and edits the
// words of one dictionary at a time. One editor window at a time.

#include <QWidget>
#include <string>

#include "dictionaries/word_list.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace tarvil {

class MainWindow;
class Prompter;
class DictionarySession;

class DictionaryEditor : public QWidget {
  Q_OBJECT
 public:
  explicit DictionaryEditor(MainWindow* mainWindow);

  // Handlers.
  void addDictionary();
  void removeDictionary();
  void dictionaryChosen(bool byKey = false);
  void wordSelected();
  void wordEdited();
  void addWord();
  void replaceWord();
  bool saveWords();
  void okClicked();
  void cancelClicked();

  bool loading() const { return loading_; }
  // The words of the open dictionary (shared with dictionary mode); empty when none is open.
  const WordList& words() const;
  // This editor's unwritten word changes of the open dictionary.
  int changeCount() const;

 signals:
  // A dictionary's words have been opened (or failed to open).
  void dictionaryOpened(bool ok);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Edited {
    std::int32_t Number = -1;
    std::string Name;      // code page 1251
    std::string FileName;  // as the catalogue stores it
  };

  // Unsaved word changes: asks to save, discard or stay. False: stay.
  bool settleUnsaved();
  void setWordControls(bool enabled);
  void fillVisibleList();
  void loadMore();
  void selectWord(std::size_t index);
  // Adds the typed word, or puts it in place of the word at `replacedRow` (>= 0).
  void putWord(int replacedRow);
  void setCount(const QString& text);
  // The trimmed word of the edit field, or empty.
  QString typedWord() const;
  // The word in code page 1251; false (the user told) when it has characters the page lacks.
  bool toWord(const QString& text, std::string& word);
  void finish();
  // Opens the selected dictionary when it is not the one just opened.
  void openChosenMeanwhile();
  // Lets go of the open dictionary's words.
  void releaseWords();

  MainWindow* main_;
  Prompter& prompter_;  // the window's
  DictionarySession& session_;
  QGroupBox* dictionariesBox;
  QListWidget* dictionaryList;
  QPushButton* addDictionaryButton;
  QPushButton* removeDictionaryButton;
  QGroupBox* wordsBox;
  QLabel* wordsTitle;
  QLabel* newWordLabel;
  QListWidget* wordsList;
  QLineEdit* wordEdit;
  QPushButton* addWordButton;
  QPushButton* replaceWordButton;
  QPushButton* saveWordsButton;
  QProgressBar* loadProgress;
  QStatusBar* editorStatusBar;
  QLabel* wordCountPanel;
  QPushButton* okButton;
  QPushButton* cancelButton;

  Edited EditedClovar;
  WordList* words_ = nullptr;  // held in the session while open
  std::uint64_t shownGeneration_ = 0;
  bool holdsList_ = false;
  int openedRow_ = -1;
  std::size_t nextWordIndex_ = 0;
  bool catalogueChanged_ = false;
  bool loading_ = false;
};

}  // namespace tarvil
