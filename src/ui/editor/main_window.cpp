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
#include "app/messages.h"
#include "system/program_dir.h"
#include "dictionaries/dictionary_editor.h"
#include "settings/params_dialog.h"
#include "typing/dictionary_mode.h"
#include "typing/smart_mode.h"
#include "typing/typing_assistant.h"
#include "typing/typing_settings.h"
#include "typing/layout_fix_control.h"
#include "app/prompter.h"
#include "system/error.h"
#include "system/file_io.h"
#include "document/caption.h"
#include "editor/document_memo.h"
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

using texts::kAttention;
using texts::kSaveQuestion;

FileDialogRequest OpenDialogRequest() {
  return {QStringLiteral("sOpenDialog1"), QStringLiteral("Текст (.txt) (*.txt)"), {}, {}};
}

FileDialogRequest SaveDialogRequest(const QString& preset) {
  // The label's middle letter is the Cyrillic "х"; the pattern is Latin.
  return {QStringLiteral("sSaveDialog1"), QStringLiteral("Текст (*.tхt) (*.txt)"), preset,
          QStringLiteral("txt")};
}

}  // namespace

TForm1::TForm1(QWidget* parent, const QString& spellingDictionary)
    : QMainWindow(parent), openUrl_(TAboutBox::OpenInBrowser) {
  const QString russian = spellingDictionary.isEmpty() ? Speller::kSystemDictionary : spellingDictionary;
  setObjectName(QStringLiteral("Form1"));
  setAttribute(Qt::WA_DeleteOnClose, false);

  Memo1 = new DocumentMemo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette pal = Memo1->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(pal);
  QFont memoFont(QStringLiteral("MS Sans Serif"));
  memoFont.setPixelSize(11);
  Memo1->setFont(memoFont);
  FontDialog1 = memoFont;
  setCentralWidget(Memo1);
  document_ = new DocumentSession(this, Memo1);

  ListBox1 = new TListBox(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setFrameShape(QFrame::Box);
  ListBox1->setStyleSheet(QStringLiteral("QListWidget#ListBox1 { background: #ffff80; color: black; }"));
  ListBox1->setGeometry(216, 78, 33, 145);
  ListBox1->setFont(memoFont);
  ListBox1->hide();
  assistant_ = new TypingAssistant(this, Memo1, ListBox1, session_);
  dictionaryMode_ = new DictionaryMode(this, session_);

  zoom_ = new TextZoom(Memo1);
  BuildMenu();
  BuildToolBar();
  BuildStatusBar();
  counts_ = new LiveCounts(Memo1, countsLabel_, this);
  for (QAction* action : {actions_.N18, actions_.BClovar, actions_.BNotClovar})
    connect(action, &QAction::triggered, dictionaryMode_, &DictionaryMode::N18Click);
  for (QAction* action : {actions_.N17, actions_.BEditClovari})
    connect(action, &QAction::triggered, this, &TForm1::N17Click);
  for (QAction* action : {actions_.N20, actions_.BHelp})
    connect(action, &QAction::triggered, this, &TForm1::N20Click);
  connect(actions_.N21, &QAction::triggered, this, &TForm1::N21Click);
  for (QAction* action : {actions_.N23, actions_.BConfig})
    connect(action, &QAction::triggered, this, &TForm1::N23Click);
  connect(dictionaryMode_, &DictionaryMode::editorRequested, this, &TForm1::N17Click);
  settings_ = new TarvilIni(this);
  connect(settings_, &TarvilIni::changed, this, [this](TarvilFlag which) {
    if (which == TarvilFlag::NewDocumentsUtf8) NewDocumentFormatChanged();
  });
  smartMode_ = new SmartMode(this, session_, actions_.N27, settings_);
  connect(actions_.N28, &QAction::triggered, smartMode_, &SmartMode::teach);
  connect(actions_.N29, &QAction::triggered, smartMode_, &SmartMode::forget);
  typingSettings_ = new TypingSettings(this, assistant_->engine(), actions_.N15, actions_.N27);

  connect(document_, &DocumentSession::statusNote, this, [this](const QString& text) {
    setStatusText(StatusPanel::kAutosave, text);
    FitStatusPanel(StatusPanel::kAutosave);
  });
  recent_ = new RecentFiles(actions_.NRecent, [this](const QString& file) { OpenDocument(file); },
                            *settings_, this);
  spell_ = new SpellCheck(Memo1, actions_.N15, *settings_, russian, this);
  layoutFix_ = new LayoutFixControl(Memo1, assistant_, session_, actions_.N15, *settings_, russian,
                                    [this] { return spell_->sharedSpeller(); }, this);
  fileDrop_ = new FileDrop([this](const QString& file) { OpenDocument(file); }, this);
  setAcceptDrops(true);
  fileDrop_->watch(this);
  fileDrop_->watch(Memo1->viewport());
  find_ = new FindReplace(this, Memo1, actions_.NFind);

  resize(682, 378 + menuBar()->sizeHint().height() + sToolBar1->sizeHint().height() +
                  sStatusBar1->sizeHint().height());
  move(338, 189);
}

TForm1::~TForm1() {
  delete layoutFix_;
  delete dictionaryMode_;
  delete assistant_;
}

QPlainTextEdit* TForm1::memo() const { return Memo1; }

void TForm1::setStatusText(StatusPanel panel, const QString& text) {
  panels_[static_cast<int>(panel)]->setText(text);
  panels_[static_cast<int>(panel)]->setToolTip(text);  // readable by pointing when shortened
}

QString TForm1::statusText(StatusPanel panel) const { return panels_[static_cast<int>(panel)]->text(); }

void TForm1::FitStatusPanel(StatusPanel panel) {
  // As wide as its text; a narrow window shortens it (see ElidedLabel). The
  // dictionary's panel takes only the room the others leave (see BuildStatusBar).
  QLabel* label = panels_[static_cast<int>(panel)];
  const int width = sStatusBar1->fontMetrics().horizontalAdvance(label->text()) + 10;
  label->setMinimumWidth(0);
  label->setMaximumWidth(width);
  label->resize(width, label->height());
}

void TForm1::FitStatusPanels() {
  for (StatusPanel panel : {StatusPanel::kMode, StatusPanel::kDictionary, StatusPanel::kAutosave})
    FitStatusPanel(panel);
}

QString TForm1::MemoText() const { return document_->text(); }

bool TForm1::OpenDocument(const QString& path) {
  if (!MayDropText()) return false;
  RememberPlace();
  if (!document_->open(path)) return false;
  recent_->note(path);
  return true;
}

void TForm1::RememberPlace() {
  const QString file = document_->fileName();
  if (file.isEmpty()) return;
  TarvilIni& ini = *settings_;
  if (!ini.reopenLastDocument()) return;
  try {
    ini.setLastPlace({QFileInfo(file).absoluteFilePath(), Memo1->textCursor().position()});
  } catch (const Error&) {
    setStatusText(StatusPanel::kAutosave, QStringLiteral("Место в документе не запомнено: tarvil.ini не записан."));
    FitStatusPanel(StatusPanel::kAutosave);
  }
}

bool TForm1::ReopenLastDocument() {
  const TarvilIni& ini = *settings_;
  if (!ini.reopenLastDocument()) return false;
  TarvilIni::Place place = ini.lastPlace();
  if (place.file.isEmpty() && !ini.recentFiles().isEmpty()) place = {ini.recentFiles().first(), 0};
  if (place.file.isEmpty()) return false;
  if (!QFileInfo(place.file).isFile()) {
    setStatusText(StatusPanel::kAutosave,
                  QStringLiteral("Последний документ «%1» не найден.").arg(QFileInfo(place.file).fileName()));
    FitStatusPanel(StatusPanel::kAutosave);
    return false;
  }
  if (!OpenDocument(place.file)) return false;
  QTextCursor caret(Memo1->document());
  caret.setPosition(std::clamp(place.caret, 0, Memo1->document()->characterCount() - 1));
  Memo1->setTextCursor(caret);
  Memo1->centerCursor();
  return true;
}

DocumentFormat TForm1::NewDocumentFormat() const {
  DocumentFormat format;
  if (settings_->newDocumentsUtf8()) format = {TextEncoding::Utf8, LineEnd::Lf};
  return format;
}

void TForm1::NewDocumentFormatChanged() { document_->setNewDocumentFormat(NewDocumentFormat()); }

bool TForm1::MayReplace(const QString& file) {
  const QFileInfo target(file);
  if (!target.exists()) return true;
  const QString own = document_->fileName();
  if (!own.isEmpty() && target.canonicalFilePath() == QFileInfo(own).canonicalFilePath())
    return true;  // the document's own file
  const auto answer = Prompter::instance().ask(
      this, QMessageBox::Warning, kAttention,
      QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(target.fileName()),
      QMessageBox::Yes | QMessageBox::No, {{QMessageBox::Yes, QStringLiteral("Заменить")}});
  return answer == QMessageBox::Yes;
}

bool TForm1::SaveThroughDialog(const QString& suggested) {
  const QString file = Prompter::instance().saveFileName(this, SaveDialogRequest(suggested));
  if (file.isEmpty() || !MayReplace(file) || !document_->write(file)) return false;
  document_->setCurrentFile(file, document_->format(), true);
  recent_->note(file);
  RememberPlace();
  return true;
}

bool TForm1::MayDropText() {
  if (document_->isSaved()) return true;
  const auto answer = Prompter::instance().ask(this, QMessageBox::NoIcon, kAttention,
                                               kSaveQuestion,
                                               QMessageBox::Yes | QMessageBox::No |
                                                   QMessageBox::Cancel);
  // A cancelled dialog or a failed write keeps the text: nothing is lost.
  if (answer == QMessageBox::Yes) return SaveThroughDialog(document_->fileName());
  return answer == QMessageBox::No;
}

void TForm1::N2Click() {
  if (!MayDropText()) return;
  RememberPlace();
  document_->clear();
}

void TForm1::N3Click() {
  const QString file = Prompter::instance().openFileName(this, OpenDialogRequest());
  if (!file.isEmpty()) OpenDocument(file);
}

void TForm1::N4Click() {
  const QString file = document_->fileName();
  if (file.size() >= 5) {
    if (document_->write(file)) {
      document_->setCurrentFile(file, document_->format(), true);
      RememberPlace();
    }
    return;
  }
  N5Click();
}

void TForm1::N5Click() { SaveThroughDialog(QString()); }

void TForm1::N8Click() { Memo1->undo(); }

void TForm1::redo() {
  Memo1->redo();
  Memo1->ensureCursorVisible();
}

void TForm1::N9Click() {
  Memo1->setFocus();
  Memo1->cut();
}

void TForm1::N10Click() {
  Memo1->setFocus();
  Memo1->copy();
}

void TForm1::N11Click() {
  Memo1->setFocus();
  Memo1->paste();
}

void TForm1::N12Click() {
  Memo1->setFocus();
  Memo1->selectAll();
}

void TForm1::N14Click() {
  if (auto font = Prompter::instance().chooseFont(this, FontDialog1)) {
    Memo1->setFont(*font);
    FontDialog1 = *font;
  }
}

QPrinter* TForm1::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
  return printer_.get();
}

static bool TellIfNoPrinter(QWidget* parent) {
  if (!QPrinterInfo::defaultPrinter().isNull()) return false;
  Prompter::instance().inform(parent, QMessageBox::Warning, kAttention,
                              QStringLiteral("Принтер не найден. Установите принтер в системе "
                                             "или выберите принтер по умолчанию, затем "
                                             "повторите печать."));
  return true;
}

void TForm1::N22Click() {
  if (TellIfNoPrinter(this)) return;
  if (!PrintPlainText(printer(), MemoText(), zoom_->baseFont())) {
    Prompter::instance().inform(this, QMessageBox::Critical, texts::kErrorTitle,
                                QStringLiteral("Не удалось напечатать документ. Проверьте "
                                               "принтер и повторите печать."));
  }
}

void TForm1::N24Click() {
  if (TellIfNoPrinter(this)) return;
  QPageSetupDialog dialog(printer(), this);
  dialog.setObjectName(QStringLiteral("PageSetupDialog"));
  dialog.exec();
}

void TForm1::N26Click() { close(); }

void TForm1::N17Click() {
  if (!editor_) editor_ = new TForm_Clovari(this);
  editor_->show();
  editor_->raise();
  editor_->activateWindow();
}

TForm_Clovari* TForm1::dictionaryEditor() const { return editor_; }

void TForm1::N20Click() { ShowHelpTopic(QStringLiteral("overview")); }

void TForm1::N23Click() {
  auto* dialog = new TFormParams(this);
  connect(dialog, &TFormParams::textFontChosen, this, &TForm1::ApplyTextFont);
  connect(dialog, &TFormParams::listFontChosen, this, &TForm1::ApplyListFont);
  dialog->show();
}

void TForm1::N21Click() {
  auto* box = new TAboutBox(this, openUrl_);
  box->show();
}

bool TForm1::FormCloseQuery() { return MayDropText(); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (!smartMode_->mayClose()) {  // learning from texts: stop it first, or stay
    event->ignore();
    return;
  }
  document_->waitForWrites();  // an autosave in flight decides whether the text is saved
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  if (!FormClose()) {
    event->ignore();
    return;
  }
  RememberPlace();
  document_->finishRecovery();
  event->accept();
}

}  // namespace tarvil
