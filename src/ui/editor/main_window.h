#pragma once
// The main window: the text area with one document, the menu, the
// tool bar and the status bar. The commands of the document's life (new, open,
// save, the question before unsaved text is dropped) are here; the document's
// state, its files and the caption belong to its DocumentSession.

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "dictionaries/dictionary_session.h"
#include "document/document_format.h"
#include "editor/document_session.h"
#include "settings/param_table.h"
#include "system/program_dir.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QStatusBar;
class QToolBar;
class QTimer;
class QUrl;

namespace tarvil {

class TextArea;
class WordListBox;
class TarvilIni;
class TypingAssistant;
class DictionaryMode;
class SmartMode;
class TypingSettings;
class DictionaryEditor;
class RecentFiles;
class SpellCheck;
class LayoutFixControl;
class FileDrop;
class ElidedLabel;
class LiveCounts;
class TextZoom;
class FindReplace;
class Prompter;

// Who applies the parameters: the start-up (from the file) or the dialog's OK,
// whose check box, not the period, says whether autosave is chosen.
struct ParamsSource {
  bool startUp = true;
  bool autosaveChosen = false;
};

// The three panels of the status bar.
enum class StatusPanel { kMode = 0, kDictionary = 1, kAutosave = 2 };

// The window's commands that other parts switch or extend.
struct MainActions {
  QMenu* toolsMenu = nullptr;       // Сервис
  QMenu* dictionaryMenu = nullptr;  // Сервис → Словарь
  QAction* dictionaryEditorAction = nullptr;
  QAction* dictionaryModeAction = nullptr;
  QAction* helpAction = nullptr;
  QAction* aboutAction = nullptr;
  QAction* parametersAction = nullptr;
  QAction* smartSuggestionsAction = nullptr;  // Сервис → Умные подсказки
  QAction* teachAction = nullptr;             // Сервис → Обучить на текстах…
  QAction* forgetLearnedAction = nullptr;     // Сервис → Забыть выученное
  QAction* dictionaryOnButton = nullptr;
  QAction* dictionaryOffButton = nullptr;
  QAction* dictionaryEditorButton = nullptr;
  QAction* parametersButton = nullptr;
  QAction* helpButton = nullptr;
  QMenu* recentMenu = nullptr;    // Файл → Недавние
  QAction* Redo = nullptr;        // Правка → Повторить
  QAction* ZoomIn = nullptr;      // Вид → Увеличить
  QAction* ZoomOut = nullptr;     // Вид → Уменьшить
  QAction* ZoomReset = nullptr;   // Вид → Обычный размер
  QAction* findAction = nullptr;  // Правка → Найти и заменить…
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `prompter` asks and tells the user everything, for the window and all it
  // makes; `folder` holds configP.ini, the dictionaries and the recovery copies.
  // `spellingDictionary`: the base name of the Russian Hunspell dictionary, the
  // system's when empty.
  MainWindow(Prompter& prompter, const ProgramFolder& folder, QWidget* parent = nullptr,
             const QString& spellingDictionary = QString());
  ~MainWindow() override;

  DocumentSession& document() { return *document_; }
  Prompter& prompter() { return prompter_; }
  const ProgramFolder& folder() const { return folder_; }
  const DocumentFormat& documentFormat() const { return document_->format(); }

  void FitStatusPanel(StatusPanel panel);
  void FitStatusPanels();
  void setStatusText(StatusPanel panel, const QString& text);
  QString statusText(StatusPanel panel) const;
  const MainActions& actions() const { return actions_; }
  // Dictionaries, mode, hot keys and sign groups: one session for the window,
  // the dictionary editor and the parameters dialog.
  DictionarySession& session() { return session_; }
  // tarvil.ini: the one settings object of the window and what it makes.
  TarvilIni& settings() { return *settings_; }

  QPlainTextEdit* textArea() const;
  WordListBox* listBox() const { return wordList_; }
  TypingAssistant* assistant() const { return assistant_; }
  DictionaryMode* dictionaryMode() const { return dictionaryMode_; }
  SmartMode* smartMode() const { return smartMode_; }
  TypingSettings* typingSettings() const { return typingSettings_; }
  // The text exactly as the user sees it, lines joined by '\n'.
  QString documentText() const;

  // Loads a file as "Открыть..." does: unsaved text is first asked about as
  // "Создать" asks. False when the user kept the text or the file cannot be read.
  bool openFile(const QString& path);
  // At start, with «Открывать при запуске последний документ» on: opens the
  // document last left, the caret where it was and in sight. A file that is no
  // longer there gets a note in the status bar. True when a document was opened.
  bool ReopenLastDocument();
  // Writes the document to `path` in its format; false when cancelled or failed.
  bool WriteDocument(const QString& path) { return document_->write(path); }
  void SwitchAutosave(bool on, std::uint32_t minutes) { document_->switchAutosave(on, minutes); }
  void autosaveNow() { document_->autosave(); }
  QTimer* timerSave() const { return document_->autosaveTimer(); }
  // The format of a new document: Windows-1251 with CR LF, or UTF-8 with LF as
  // chosen on the «Документы» tab of the parameters.
  DocumentFormat NewDocumentFormat() const;
  // A document without a file takes the new choice of format.
  void NewDocumentFormatChanged();
  RecentFiles* recentFiles() const { return recent_; }
  SpellCheck* spellCheck() const { return spell_; }
  LiveCounts* liveCounts() const { return counts_; }
  TextZoom* textZoom() const { return zoom_; }
  LayoutFixControl* layoutFix() const { return layoutFix_; }
  FindReplace* findReplace() const { return find_; }
  // How the about box opens its links; by default in the desktop's browser.
  void setUrlOpener(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }

  // Commands.
  void newDocument();     // Создать
  void openDocument();    // Открыть...
  void saveDocument();    // Сохранить
  void saveDocumentAs();  // Сохранить как...
  void undo();            // Отменить
  void redo();            // Повторить
  void cut();             // Вырезать
  void copy();            // Копировать
  void paste();           // Вставить
  void selectAll();       // Выделить всё
  void chooseFont();      // Шрифт
  void printDocument();   // Печать
  void setUpPage();       // Параметры страницы
  void exitProgram();     // Выход
  bool mayClose();
  void openDictionaryEditor();  // Редактор словарей
  void showHelp();              // Содержание
  void showAbout();             // О программе
  void openParameters();        // Параметры
  DictionaryEditor* dictionaryEditor() const;
  // Brings every part up from the parameters and the catalogue; run once before
  // the window is first shown.
  void setUp();
  // Tells the user, before the first start in it, that the program folder is the
  // user's data folder because the executable's folder cannot be written.
  void tellWhereFilesAreKept(const ProgramDirChoice& choice);
  // Offers the unsaved texts of programs that did not close; true when one was
  // restored. Run once the window is shown.
  bool OfferRecovery() { return document_->offerRecovery(); }
  // Writes the added words and the catalogue when the window closes. False when
  // the words could not be written and the user chose to stay.
  bool finishClosing();
  // Applies autosave, the fonts, the hot keys and the sign groups of `params`:
  // the one way both the start-up and the parameters dialog's OK set the window
  // up. At start-up a failing part is reported and the rest still applied; from
  // the dialog an Error is thrown to it, and the text font, already applied when
  // chosen, is left as it is. False when a hot key has no code
  // ("Перезапустите программу" shown).
  bool ApplyParams(const ParamTable& params, const ParamsSource& source);
  // The font chosen in the parameters dialog, at once.
  void ApplyTextFont(const QFont& font);
  void ApplyListFont(const QFont& font);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Writes the active dictionary's added words; on failure asks: try again,
  // close without them (asked twice), or stay (false).
  bool WriteWordsAtExit();
  // The on/off shortcut, the five hot-key codes and, when every key has a code,
  // the sign groups; otherwise "Перезапустите программу" and false. Throws Error.
  bool ApplyHotKeysAndSigns(const ParamTable& params);
  void ApplyAutosave(const ParamTable& params, const ParamsSource& source);
  // configP.ini, repaired and written once when a record was missing or unusable;
  // one message names the parameters reset to their defaults.
  ParamTable LoadParams();
  void BuildMenu();
  void BuildToolBar();
  void BuildStatusBar();
  // The window's own keys (redo, zoom) without those a configured hot key uses:
  // the hot key wins.
  void KeepHotKeysFree();
  QList<QKeySequence> WindowKeys(const QAction* action) const;
  // After «Да» to the first start's question: dictionary mode now and at every
  // start, smart suggestions, typography and the layout fix, all kept in
  // tarvil.ini (on for this run even when it cannot be written).
  void TurnOnTypingHelps();
  // Save dialog preset with `suggested`; writes and takes the chosen file.
  // False when the dialog was cancelled or the write failed.
  bool SaveThroughDialog(const QString& suggested);
  // "Сохранить файл?" before unsaved text is dropped: true once it is saved or
  // the user answered No; false (the text kept as it is) otherwise.
  bool MayDropText();
  // Asks before another existing file is replaced; the document's own file is not asked about.
  bool MayReplace(const QString& file);
  QPrinter* printer();
  // Keeps the document's file and caret for the next start (when that is chosen).
  void RememberPlace();

  Prompter& prompter_;
  const ProgramFolder folder_;
  DictionarySession session_;
  MainActions actions_;
  TextArea* textArea_ = nullptr;
  WordListBox* wordList_ = nullptr;
  TypingAssistant* assistant_ = nullptr;
  DictionaryMode* dictionaryMode_ = nullptr;
  SmartMode* smartMode_ = nullptr;
  TypingSettings* typingSettings_ = nullptr;
  QPointer<DictionaryEditor> editor_;
  QToolBar* toolBar_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* panels_[3] = {};
  QFont nextFont_;  // the font the font dialog shows next
  DocumentSession* document_ = nullptr;
  TarvilIni* settings_ = nullptr;
  std::function<void(const QUrl&)> openUrl_;
  std::unique_ptr<QPrinter> printer_;
  RecentFiles* recent_ = nullptr;
  SpellCheck* spell_ = nullptr;
  LayoutFixControl* layoutFix_ = nullptr;
  FileDrop* fileDrop_ = nullptr;
  LiveCounts* counts_ = nullptr;
  TextZoom* zoom_ = nullptr;
  ElidedLabel* countsLabel_ = nullptr;
  FindReplace* find_ = nullptr;
};

}  // namespace tarvil
