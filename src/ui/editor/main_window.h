#pragma once
// The main window Form1: the text area Memo1 with one document, the menu, the
// tool bar and the status bar. The document's life (new, open, save, the caption
// and the question before unsaved text is dropped) is handled here.

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "dictionaries/dictionary_session.h"
#include "document/document_format.h"
#include "settings/param_table.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QStatusBar;
class QToolBar;
class QTimer;

namespace tarvil {

class TMemo;
class TListBox;
class TypingAssistant;
class DictionaryMode;
class TForm_Clovari;
class RecentFiles;
class SpellCheck;
class FileDrop;

// The three panels of the status bar.
enum class StatusPanel { kMode = 0, kDictionary = 1, kAutosave = 2 };

// The window's commands that other parts switch or extend.
struct MainActions {
  QMenu* N16 = nullptr;  // Сервис → Словарь
  QAction* N17 = nullptr;
  QAction* N18 = nullptr;
  QAction* N20 = nullptr;
  QAction* N21 = nullptr;
  QAction* N23 = nullptr;
  QAction* BClovar = nullptr;
  QAction* BNotClovar = nullptr;
  QAction* BEditClovari = nullptr;
  QAction* BConfig = nullptr;
  QAction* BHelp = nullptr;
  QMenu* NRecent = nullptr;  // Файл → Недавние
};

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Document state.
  QString DocFileName;  // empty while the document has no file
  bool DocSaved = true;
  const DocumentFormat& documentFormat() const { return docFormat_; }

  void UpdateCaption(const QString& fileName, bool saved);
  void FitStatusPanel(StatusPanel panel);
  void FitStatusPanels();
  void setStatusText(StatusPanel panel, const QString& text);
  QString statusText(StatusPanel panel) const;
  const MainActions& actions() const { return actions_; }
  // Dictionaries, mode, hot keys and sign groups: one session for the window,
  // the dictionary editor and the parameters dialog.
  DictionarySession& session() { return session_; }

  QPlainTextEdit* memo() const;
  TListBox* listBox() const { return ListBox1; }
  TypingAssistant* assistant() const { return assistant_; }
  DictionaryMode* dictionaryMode() const { return dictionaryMode_; }
  // The text exactly as the user sees it, lines joined by '\n'.
  QString MemoText() const;

  // Loads a file as "Открыть..." does; false (and the user told) when it cannot be read.
  bool OpenDocument(const QString& path);
  // The format of a new document: Windows-1251 with CR LF, or UTF-8 with LF as
  // chosen on the «Документы» tab of the parameters.
  static DocumentFormat NewDocumentFormat();
  // A document without a file takes the new choice of format.
  void NewDocumentFormatChanged();
  RecentFiles* recentFiles() const { return recent_; }
  SpellCheck* spellCheck() const { return spell_; }

  // Writes the document to `path` in its format; false when cancelled or failed
  // (the user has been told why). The caller updates the document state.
  // From autosave, nobody may be there to answer: text the code page cannot hold
  // is written in UTF-8 without asking, and an error already on screen is not
  // shown a second time.
  bool WriteDocument(const QString& path, bool fromAutosave = false);

  // Autosave: on with a period in minutes (0 never fires), or off. Setting the
  // same period again while it runs keeps the running count.
  void SwitchAutosave(bool on, std::uint32_t minutes);
  void TimerSaveTimer();
  QTimer* timerSave() const { return TimerSave; }
  static QString AutosaveFile();

  // Commands.
  void N2Click();   // Создать
  void N3Click();   // Открыть...
  void N4Click();   // Сохранить
  void N5Click();   // Сохранить как...
  void N8Click();   // Отменить
  void N9Click();   // Вырезать
  void N10Click();  // Копировать
  void N11Click();  // Вставить
  void N12Click();  // Выделить всё
  void N14Click();  // Шрифт
  void N22Click();  // Печать
  void N24Click();  // Параметры страницы
  void N26Click();  // Выход
  bool FormCloseQuery();
  void N17Click();  // Редактор словарей
  void N20Click();  // Содержание
  void N21Click();  // О программе
  void N23Click();  // Параметры
  TForm_Clovari* dictionaryEditor() const;
  // Brings every part up from the parameters and the catalogue; run once before
  // the window is first shown.
  void FormCreate();
  // Writes the added words and the catalogue when the window closes. False when
  // the words could not be written and the user chose to stay.
  bool FormClose();
  // The on/off shortcut, the five hot-key codes and, when every key has a code,
  // the sign groups; otherwise "Перезапустите программу" and false. Throws Error.
  bool ApplyHotKeysAndSigns(const ParamTable& params);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Writes the active dictionary's added words; on failure asks: try again,
  // close without them (asked twice), or stay (false).
  bool WriteWordsAtExit();
  void BuildMenu();
  void BuildToolBar();
  void BuildStatusBar();
  void Memo1Change();
  // Save dialog preset with DocFileName; writes and takes the chosen file.
  // False when the dialog was cancelled or the write failed.
  bool SaveThroughDialog();
  void ResetToNewDocument();
  QPrinter* printer();

  DictionarySession session_;
  MainActions actions_;
  TMemo* Memo1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TypingAssistant* assistant_ = nullptr;
  DictionaryMode* dictionaryMode_ = nullptr;
  QPointer<TForm_Clovari> editor_;
  QToolBar* sToolBar1 = nullptr;
  QStatusBar* sStatusBar1 = nullptr;
  QLabel* panels_[3] = {};
  QFont FontDialog1;  // the font the font dialog shows next
  QTimer* TimerSave = nullptr;
  bool autosaveErrorShown_ = false;
  DocumentFormat docFormat_;
  std::unique_ptr<QPrinter> printer_;
  RecentFiles* recent_ = nullptr;
  SpellCheck* spell_ = nullptr;
  FileDrop* fileDrop_ = nullptr;
};

}  // namespace tarvil
