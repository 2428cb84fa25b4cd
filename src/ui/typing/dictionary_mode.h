#pragma once
// Dictionary mode in the main window: switching it on and off, choosing the
// active dictionary from the "Словарь" submenu, adding the typed word with the
// add key, and writing added words back. Loading runs off the window's thread.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "dictionaries/dictionary_mode_control.h"
#include "dictionaries/word_file_text.h"
#include "dictionaries/word_list.h"
#include "editor/main_window.h"

class QAction;

namespace tarvil {

class DictionarySession;
class Prompter;
struct TActiveClovar;

class DictionaryMode : public QObject {
  Q_OBJECT
 public:
  DictionaryMode(MainWindow* form, DictionarySession& session);

  void switchDictionaryMode();
  void chooseDictionary(QAction* item);
  // The add key; true when the key was taken.
  bool addKeyReleased(int qtKey);

  // One item per catalogue entry under "Словарь"; checked: the entry numbered
  // `checkedNumber`, or without it the entries marked for the start.
  void BuildDictionaryMenu(std::optional<int> checkedNumber = std::nullopt);
  // The dictionary editor's OK: the entry at `position` (or none, -1) becomes the
  // start and active dictionary. False when nothing could be applied (the user
  // has been told), so that the editor stays open.
  bool ApplyEditorChoice(int position, bool catalogueChanged);
  // After entries were added or deleted elsewhere: the active dictionary and the
  // menu follow the catalogue.
  void FollowCatalogue();
  // Exactly one of "Включить словарь" and "Выключить словарь" can be pressed.
  void UpdateButtons();
  // Writes the active dictionary when the mode is on and it holds unwritten
  // words; false (the user has been told) when the write failed.
  bool WriteActiveIfChanged();
  // Loads `entry` and switches the mode on now, on this thread (the start-up does so
  // before the window is shown). Throws Error.
  void LoadActiveNow(const TActiveClovar& entry);

  bool loading() const { return loading_; }

 signals:
  // A load begun by switchDictionaryMode or chooseDictionary has ended.
  void loadFinished(bool ok);
  // "Загрузить словари?" was answered OK.
  void editorRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // False when the words could not be taken (the user has been told).
  using Loaded = std::function<bool(WordList&&)>;
  // Shows the wait text, loads off the window's thread, then runs `done` with the
  // words, or restores panel 1 and tells the user what failed.
  void load(const TActiveClovar& entry, Loaded done);
  void setPanel(StatusPanel panel, const QString& text);
  void fitPanels();
  // The word list below the caret belonged to the previous dictionary or mode.
  void listGoesStale();
  // A word file read from UTF-8 or UTF-16: the user is told.
  void tellConversion(const TActiveClovar& entry, WordFileEncoding encoding);
  // Panel 1 after a word was added: the word count and the unwritten changes.
  void showAddedWord();

  MainWindow* form_;
  Prompter& prompter_;  // the window's
  DictionarySession& session_;
  DictionaryModeControl control_;
  bool loading_ = false;
};

}  // namespace tarvil
