/*
 * Builds the main editor window and carries the document commands. The constructor makes the text
 * area, the DocumentSession, the typing helpers, the bars and the settings in a fixed order, with
 * later parts taking those made before them. Opening, creating and closing all pass through
 * MayDropText, which asks about unsaved text and may save through a dialog. RememberPlace stores
 * the leaving document's file and caret for the next start. closeEvent chains the checks, and any
 * one of them can keep the window open.
 */
#include "editor/main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <QTimer>
#include <QDir>

#include "app/about_box.h"
#include "spelling/speller.h"
#include "app/error_report.h"
#include "app/help.h"
#include "system/program_dir.h"
#include "dictionaries/dictionary_editor.h"
#include "settings/params_dialog.h"
#include "texts/dictionaries.h"
#include "texts/document.h"
#include "texts/kept_spellings.h"
#include "texts/window.h"
#include "typing/dictionary_mode.h"
#include "typing/smart_mode.h"
#include "typing/typing_assistant.h"
#include "typing/typing_settings.h"
#include "typing/layout_fix_control.h"
#include "app/prompter.h"
#include "system/error.h"
#include "system/file_io.h"
#include "document/caption.h"
#include "editor/document_text_area.h"
#include "editor/file_drop.h"
#include "editor/live_counts.h"
#include "editor/text_zoom.h"
#include "editor/find_replace.h"
#include "editor/printing.h"
#include "editor/recent_files.h"
#include "settings/tarvil_ini.h"
#include "spelling/spell_check.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

FileDialogRequest OpenDialogRequest() {
  return {QStringLiteral("openDocumentDialog"), UiText(texts::kOpenTextFilter), {}, {}};
}

FileDialogRequest SaveDialogRequest(const QString& preset) {
  return {QStringLiteral("saveDocumentDialog"), UiText(texts::kSaveTextFilter), preset,
          QStringLiteral("txt")};
}

}  // namespace

MainWindow::MainWindow(Prompter& prompter, const ProgramFolder& folder, QWidget* parent,
                       const QString& spellingDictionary)
    : QMainWindow(parent), prompter_(prompter), folder_(folder), openUrl_(AboutBox::OpenInBrowser) {
  const QString russian = spellingDictionary.isEmpty() ? Speller::kSystemDictionary : spellingDictionary;
  setObjectName(QStringLiteral("mainWindow"));
  // Closing only hides the window; the object and its children stay alive for whoever made it.
  setAttribute(Qt::WA_DeleteOnClose, false);

  textArea_ = new DocumentTextArea(this);
  textArea_->setObjectName(QStringLiteral("textArea"));
  textArea_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette pal = textArea_->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  textArea_->setPalette(pal);
  QFont textFont(QStringLiteral("MS Sans Serif"));
  textFont.setPixelSize(11);
  textArea_->setFont(textFont);
  // The font dialog first offers the text area's starting font.
  nextFont_ = textFont;
  setCentralWidget(textArea_);
  // The session is given the text area, so it is made right after it.
  document_ = new DocumentSession(this, textArea_, prompter_, folder_);

  wordList_ = new WordListBox(this);
  wordList_->setObjectName(QStringLiteral("wordList"));
  wordList_->setSelectionMode(QAbstractItemView::SingleSelection);
  wordList_->setFrameShape(QFrame::Box);
  wordList_->setStyleSheet(QStringLiteral("QListWidget#wordList { background: #ffff80; color: black; }"));
  wordList_->setGeometry(216, 78, 33, 145);
  wordList_->setFont(textFont);
  wordList_->hide();
  assistant_ = new TypingAssistant(this, textArea_, wordList_, session_, prompter_);
  connect(document_, &DocumentSession::aboutToTakeText, assistant_, &TypingAssistant::finishWaiting);
  dictionaryMode_ = new DictionaryMode(this, session_);

  zoom_ = new TextZoom(textArea_);
  BuildMenu();
  BuildToolBar();
  BuildStatusBar();
  // countsLabel_ is copied into LiveCounts here, so a label set after this line would not reach
  // it.
  counts_ = new LiveCounts(textArea_, countsLabel_, this);
  // A menu item and its tool-bar button trigger the same slot.
  for (QAction* action :
       {actions_.dictionaryModeAction, actions_.dictionaryOnButton, actions_.dictionaryOffButton})
    connect(action, &QAction::triggered, dictionaryMode_, &DictionaryMode::switchDictionaryMode);
  for (QAction* action : {actions_.dictionaryEditorAction, actions_.dictionaryEditorButton})
    connect(action, &QAction::triggered, this, &MainWindow::openDictionaryEditor);
  for (QAction* action : {actions_.helpAction, actions_.helpButton})
    connect(action, &QAction::triggered, this, &MainWindow::showHelp);
  connect(actions_.aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
  for (QAction* action : {actions_.parametersAction, actions_.parametersButton})
    connect(action, &QAction::triggered, this, &MainWindow::openParameters);
  connect(dictionaryMode_, &DictionaryMode::editorRequested, this, &MainWindow::openDictionaryEditor);
  // settings_ is made only here, so SmartMode, RecentFiles, SpellCheck and LayoutFixControl, which
  // take it, come after.
  settings_ = new TarvilIni(folder_, this);
  connect(settings_, &TarvilIni::changed, this, [this](TarvilFlag which) {
    // Of the settings' changes, only the new-document format is handled by the window itself.
    if (which == TarvilFlag::NewDocumentsUtf8) NewDocumentFormatChanged();
  });
  smartMode_ = new SmartMode(this, session_, actions_.smartSuggestionsAction, prompter_, folder_, settings_);
  connect(actions_.teachAction, &QAction::triggered, smartMode_, &SmartMode::teach);
  connect(actions_.forgetLearnedAction, &QAction::triggered, smartMode_, &SmartMode::forget);
  typingSettings_ = new TypingSettings(this, assistant_->engine(), actions_.toolsMenu,
                                       actions_.smartSuggestionsAction, prompter_, folder_);

  connect(document_, &DocumentSession::statusNote, this, [this](const QString& text) {
    setStatusText(StatusPanel::kAutosave, text);
    FitStatusPanel(StatusPanel::kAutosave);
  });
  // A recent file opens through openFile, so unsaved text is asked about first.
  recent_ = new RecentFiles(
      actions_.recentMenu, [this](const QString& file) { openFile(file); }, *settings_, prompter_, this);
  spell_ = new SpellCheck(textArea_, actions_.toolsMenu, *settings_, prompter_, folder_, russian, this);
  // The speller is fetched through spell_ each time it is asked for, not once here.
  layoutFix_ = new LayoutFixControl(
      textArea_, assistant_, session_, actions_.toolsMenu, *settings_, prompter_, russian,
      [this] { return spell_->sharedSpeller(); }, this);
  fileDrop_ = new FileDrop([this](const QString& file) { openFile(file); }, this);
  setAcceptDrops(true);
  // Drops on the window and on the text area's viewport both open the file through openFile.
  fileDrop_->watch(this);
  fileDrop_->watch(textArea_->viewport());
  find_ = new FindReplace(this, textArea_, actions_.findAction);

  // The height adds the menu, tool bar and status bar heights to 378, so the part between them
  // gets that height whatever their sizes.
  resize(682, 378 + menuBar()->sizeHint().height() + toolBar_->sizeHint().height() +
                  statusBar_->sizeHint().height());
  move(338, 189);
}

MainWindow::~MainWindow() {
  // The members, session_ among them, are destroyed before the QWidget base deletes the child
  // objects. These three, each given session_ when made, are deleted here while it still exists.
  // LayoutFixControl, which was given the assistant, goes before it.
  delete layoutFix_;
  delete dictionaryMode_;
  delete assistant_;
}

QPlainTextEdit* MainWindow::textArea() const { return textArea_; }

void MainWindow::setStatusText(StatusPanel panel, const QString& text) {
  // The enum's values 0..2 index panels_ directly.
  panels_[static_cast<int>(panel)]->setText(text);
  panels_[static_cast<int>(panel)]->setToolTip(text);  // readable by pointing when shortened
}

QString MainWindow::statusText(StatusPanel panel) const { return panels_[static_cast<int>(panel)]->text(); }

void MainWindow::FitStatusPanel(StatusPanel panel) {
  // As wide as its text; a narrow window shortens it (see ElidedLabel). The
  // dictionary's panel takes only the room the others leave (see BuildStatusBar).
  QLabel* label = panels_[static_cast<int>(panel)];
  // The text's width plus 10 pixels caps the panel, and a minimum of 0 lets a narrow window shrink
  // it: a 90-pixel text gives at most 100.
  const int width = statusBar_->fontMetrics().horizontalAdvance(label->text()) + 10;
  label->setMinimumWidth(0);
  label->setMaximumWidth(width);
  label->resize(width, label->height());
}

void MainWindow::FitStatusPanels() {
  for (StatusPanel panel : {StatusPanel::kMode, StatusPanel::kDictionary, StatusPanel::kAutosave})
    FitStatusPanel(panel);
}

QString MainWindow::documentText() const { return document_->text(); }

bool MainWindow::openFile(const QString& path) {
  if (!MayDropText()) return false;
  // The place of the document being left is stored before the new one is read, even if the open
  // then fails.
  RememberPlace();
  if (!document_->open(path)) return false;
  recent_->note(path);
  return true;
}

void MainWindow::RememberPlace() {
  const QString file = document_->fileName();
  if (file.isEmpty()) return;
  TarvilIni& ini = *settings_;
  if (!ini.reopenLastDocument()) return;
  try {
    ini.setLastPlace({QFileInfo(file).absoluteFilePath(), textArea_->textCursor().position()});
  } catch (const Error&) {
    setStatusText(StatusPanel::kAutosave, UiText(texts::kPlaceNotRemembered));
    FitStatusPanel(StatusPanel::kAutosave);
  }
}

bool MainWindow::ReopenLastDocument() {
  const TarvilIni& ini = *settings_;
  if (!ini.reopenLastDocument()) return false;
  TarvilIni::Place place = ini.lastPlace();
  // With no stored place, the first recent file is opened with the caret at the start.
  if (place.file.isEmpty() && !ini.recentFiles().isEmpty()) place = {ini.recentFiles().first(), 0};
  if (place.file.isEmpty()) return false;
  if (!QFileInfo(place.file).isFile()) {
    setStatusText(StatusPanel::kAutosave,
                  UiText(texts::kLastDocumentMissing).arg(QFileInfo(place.file).fileName()));
    FitStatusPanel(StatusPanel::kAutosave);
    return false;
  }
  if (!openFile(place.file)) return false;
  QTextCursor caret(textArea_->document());
  // characterCount() includes the final block separator, so one less is the last caret position:
  // for "abc" it is 4, and a stored 10 becomes 3, so a shortened file cannot put the caret past
  // the end.
  caret.setPosition(std::clamp(place.caret, 0, textArea_->document()->characterCount() - 1));
  textArea_->setTextCursor(caret);
  textArea_->centerCursor();
  return true;
}

DocumentFormat MainWindow::NewDocumentFormat() const {
  DocumentFormat format;
  if (settings_->newDocumentsUtf8()) format = {TextEncoding::Utf8, LineEnd::Lf};
  return format;
}

void MainWindow::NewDocumentFormatChanged() { document_->setNewDocumentFormat(NewDocumentFormat()); }

bool MainWindow::MayReplace(const QString& file) {
  const QFileInfo target(file);
  if (!target.exists()) return true;
  const QString own = document_->fileName();
  // Canonical paths compare the files themselves, so another spelling of the same path or a link
  // to it counts as the own file; an own file that no longer exists never matches.
  if (!own.isEmpty() && target.canonicalFilePath() == QFileInfo(own).canonicalFilePath())
    return true;  // the document's own file
  const auto answer =
      prompter_.ask(this, QMessageBox::Warning, UiText(texts::kAttention),
                    UiText(texts::kFileExistsReplace).arg(target.fileName()),
                    QMessageBox::Yes | QMessageBox::No, {{QMessageBox::Yes, UiText(texts::kReplace)}});
  return answer == QMessageBox::Yes;
}

bool MainWindow::SaveThroughDialog(const QString& suggested) {
  const QString file = prompter_.saveFileName(this, SaveDialogRequest(suggested));
  // An empty name is a cancelled dialog; the file is taken as current only after MayReplace agreed
  // and the write succeeded.
  if (file.isEmpty() || !MayReplace(file) || !document_->write(file)) return false;
  document_->setCurrentFile(file, document_->format(), true);
  recent_->note(file);
  RememberPlace();
  return true;
}

bool MainWindow::MayDropText() {
  if (document_->isSaved()) return true;
  const auto answer =
      prompter_.ask(this, QMessageBox::NoIcon, UiText(texts::kAttention), UiText(texts::kSaveQuestion),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // A cancelled dialog or a failed write keeps the text: nothing is lost.
  if (answer == QMessageBox::Yes) return SaveThroughDialog(document_->fileName());
  // No lets the text go; any answer other than Yes and No keeps it.
  return answer == QMessageBox::No;
}

void MainWindow::newDocument() {
  if (!MayDropText()) return;
  // Stores the old document's place before the text is cleared.
  RememberPlace();
  document_->clear();
}

void MainWindow::openDocument() {
  const QString file = prompter_.openFileName(this, OpenDialogRequest());
  if (!file.isEmpty()) openFile(file);
}

void MainWindow::saveDocument() {
  const QString file = document_->fileName();
  // A name of fewer than five characters, the empty one among them, goes through Save As.
  if (file.size() >= 5) {
    // The file is taken as current and the place stored only after a successful write.
    if (document_->write(file)) {
      document_->setCurrentFile(file, document_->format(), true);
      RememberPlace();
    }
    return;
  }
  saveDocumentAs();
}

void MainWindow::saveDocumentAs() { SaveThroughDialog(QString()); }

void MainWindow::undo() { textArea_->undo(); }

void MainWindow::redo() {
  textArea_->redo();
  textArea_->ensureCursorVisible();
}

void MainWindow::cut() {
  // Focus goes back to the text area first, so typing continues there after a command from a menu
  // or button.
  textArea_->setFocus();
  textArea_->cut();
}

void MainWindow::copy() {
  textArea_->setFocus();
  textArea_->copy();
}

void MainWindow::paste() {
  textArea_->setFocus();
  textArea_->paste();
}

void MainWindow::selectAll() {
  textArea_->setFocus();
  textArea_->selectAll();
}

void MainWindow::chooseFont() {
  // A cancelled dialog gives no font and changes nothing.
  if (auto font = prompter_.chooseFont(this, nextFont_)) {
    textArea_->setFont(*font);
    nextFont_ = *font;
  }
}

QPrinter* MainWindow::printer() {
  // Made once for the default printer and kept, so settings from the page setup apply to later
  // printing.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
  return printer_.get();
}

static bool TellIfNoPrinter(Prompter& prompter, QWidget* parent) {
  if (!QPrinterInfo::defaultPrinter().isNull()) return false;
  prompter.inform(parent, QMessageBox::Warning, UiText(texts::kAttention), UiText(texts::kPrinterNotFound));
  return true;
}

void MainWindow::printDocument() {
  if (TellIfNoPrinter(prompter_, this)) return;
  if (!PrintPlainText(printer(), documentText(), zoom_->baseFont())) {
    prompter_.inform(this, QMessageBox::Critical, UiText(texts::kErrorTitle), UiText(texts::kPrintFailed));
  }
}

void MainWindow::setUpPage() {
  if (TellIfNoPrinter(prompter_, this)) return;
  QPageSetupDialog dialog(printer(), this);
  dialog.setObjectName(QStringLiteral("PageSetupDialog"));
  dialog.exec();
}

void MainWindow::exitProgram() { close(); }

void MainWindow::openDictionaryEditor() {
  // editor_ is a QPointer, so a deleted editor reads as null and a new one is made; otherwise the
  // existing editor is brought forward.
  if (!editor_) editor_ = new DictionaryEditor(this);
  editor_->show();
  editor_->raise();
  editor_->activateWindow();
}

DictionaryEditor* MainWindow::dictionaryEditor() const { return editor_; }

void MainWindow::showHelp() { ShowHelpTopic(QStringLiteral("overview")); }

void MainWindow::openParameters() {
  // A new non-modal dialog each time, owned by the window; its font choices apply as soon as they
  // are made.
  auto* dialog = new ParamsDialog(this);
  connect(dialog, &ParamsDialog::textFontChosen, this, &MainWindow::ApplyTextFont);
  connect(dialog, &ParamsDialog::listFontChosen, this, &MainWindow::ApplyListFont);
  dialog->show();
}

void MainWindow::showAbout() {
  auto* box = new AboutBox(this, openUrl_);
  box->show();
}

bool MainWindow::mayClose() { return MayDropText(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!smartMode_->mayClose()) {  // learning from texts: stop it first, or stay
    event->ignore();
    return;
  }
  document_->waitForWrites();  // an autosave in flight decides whether the text is saved
  if (!mayClose()) {
    event->ignore();
    return;
  }
  // The words and catalogue are written before the place is stored and recovery finished, so a
  // failure there keeps the window open with neither done.
  if (!finishClosing()) {
    event->ignore();
    return;
  }
  // Only once every check has passed are the place stored and recovery finished, just before the
  // close is accepted.
  RememberPlace();
  document_->finishRecovery();
  event->accept();
}

}  // namespace tarvil
