/*
 * Runs the dictionary editor window: a checkable list of the catalogue's dictionaries on the left,
 * the words of the open one on the right, and OK/Cancel, which hand the choice to the main
 * window's dictionary mode. The word lists are not owned here. The main window's DictionarySession
 * loads them on another thread and lends one under the kEditor hold until releaseWords. It also
 * records edits and writes files, and its generation number tells when words changed elsewhere.
 * Choosing another dictionary, OK, Cancel and closing all pass through settleUnsaved first.
 */
#include "dictionaries/dictionary_editor.h"
#include "dictionaries/ready_dictionary_offer.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "app/error_report.h"
#include "app/help.h"
#include "system/program_files.h"
#include "app/prompter.h"
#include "texts/dictionaries.h"
#include "texts/kept_spellings.h"
#include "texts/window.h"
#include "typing/dictionary_mode.h"
#include "system/error.h"
#include "system/file_io.h"
#include "dictionaries/catalog.h"
#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_loader.h"
#include "dictionaries/word_files.h"
#include "editor/main_window.h"
#include "text/cp1251.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

// The first fill shows at most 10001 words. After that, kMoreFill more are appended each time the
// selection reaches the second-to-last row shown.
constexpr int kFirstFill = 10001;
constexpr int kMoreFill = 21;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// A title bar without window buttons, kept above other windows. WA_DeleteOnClose deletes the
// editor once a close is accepted, so closeEvent is the last place where it holds words.
DictionaryEditor::DictionaryEditor(MainWindow* mainWindow)
    : QWidget(mainWindow,
              Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(mainWindow),
      prompter_(mainWindow->prompter()),
      session_(mainWindow->session()) {
  setObjectName(QStringLiteral("dictionaryEditor"));
  setWindowTitle(UiText(texts::kDictionaryEditor));
  setAttribute(Qt::WA_DeleteOnClose);

  dictionariesBox = new QGroupBox(UiText(texts::kDictionaries), this);
  dictionariesBox->setObjectName(QStringLiteral("dictionariesBox"));
  dictionaryList = new QListWidget(dictionariesBox);
  dictionaryList->setObjectName(QStringLiteral("dictionaryList"));
  dictionaryList->setSelectionMode(QAbstractItemView::SingleSelection);
  addDictionaryButton = Button(dictionariesBox, "addDictionaryButton", UiText(texts::kAdd));
  removeDictionaryButton = Button(dictionariesBox, "removeDictionaryButton", UiText(texts::kRemove));
  // Enabled only once a dictionary has been chosen.
  removeDictionaryButton->setEnabled(false);
  auto* left = new QVBoxLayout(dictionariesBox);
  left->addWidget(dictionaryList);
  auto* leftButtons = new QHBoxLayout;
  leftButtons->addWidget(addDictionaryButton);
  leftButtons->addWidget(removeDictionaryButton);
  left->addLayout(leftButtons);

  wordsBox = new QGroupBox(UiText(texts::kWorkWithDictionary), this);
  wordsBox->setObjectName(QStringLiteral("wordsBox"));
  wordsTitle = new QLabel(UiText(texts::kWordsInDictionary), wordsBox);
  wordsTitle->setObjectName(QStringLiteral("wordsTitle"));
  wordsList = new QListWidget(wordsBox);
  wordsList->setObjectName(QStringLiteral("wordsList"));
  wordsList->setUniformItemSizes(true);
  newWordLabel = new QLabel(UiText(texts::kNewWord), wordsBox);
  newWordLabel->setObjectName(QStringLiteral("newWordLabel"));
  wordEdit = new QLineEdit(wordsBox);
  wordEdit->setObjectName(QStringLiteral("wordEdit"));
  addWordButton = Button(wordsBox, "addWordButton", UiText(texts::kAddToDictionary));
  replaceWordButton = Button(wordsBox, "replaceWordButton", UiText(texts::kReplace));
  saveWordsButton = Button(wordsBox, "saveWordsButton", UiText(texts::kSaveDictionaryChanges));
  loadProgress = new QProgressBar(wordsBox);
  loadProgress->setObjectName(QStringLiteral("loadProgress"));
  loadProgress->setValue(0);
  auto* right = new QGridLayout(wordsBox);
  right->addWidget(wordsTitle, 0, 0);
  right->addWidget(wordsList, 1, 0, 5, 1);
  right->addWidget(newWordLabel, 1, 1);
  right->addWidget(wordEdit, 2, 1);
  right->addWidget(addWordButton, 3, 1);
  right->addWidget(replaceWordButton, 4, 1);
  right->addWidget(saveWordsButton, 5, 1, Qt::AlignTop);
  right->addWidget(loadProgress, 6, 0, 1, 2);

  okButton = Button(this, "okButton", QStringLiteral("OK"));
  cancelButton = Button(this, "cancelButton", UiText(texts::kCancel));
  editorStatusBar = new QStatusBar(this);
  editorStatusBar->setObjectName(QStringLiteral("editorStatusBar"));
  editorStatusBar->setSizeGripEnabled(false);
  // An empty stretching panel takes a third of the bar; the word count takes the other two thirds.
  editorStatusBar->addWidget(new QLabel(editorStatusBar), 1);
  wordCountPanel = new QLabel(editorStatusBar);
  wordCountPanel->setObjectName(QStringLiteral("wordCountPanel"));
  editorStatusBar->addWidget(wordCountPanel, 2);

  auto* body = new QHBoxLayout;
  body->addWidget(dictionariesBox, 2);
  body->addWidget(wordsBox, 3);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(okButton);
  bottom->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(bottom);
  layout->addWidget(editorStatusBar);
  resize(640, 420);

  connect(addDictionaryButton, &QPushButton::clicked, this, &DictionaryEditor::addDictionary);
  connect(removeDictionaryButton, &QPushButton::clicked, this, &DictionaryEditor::removeDictionary);
  // Mouse clicks open a dictionary here; keyboard moves are handled in eventFilter.
  connect(dictionaryList, &QListWidget::itemClicked, this, [this] { dictionaryChosen(false); });
  dictionaryList->installEventFilter(this);
  connect(wordsList, &QListWidget::itemSelectionChanged, this, &DictionaryEditor::wordSelected);
  connect(wordEdit, &QLineEdit::textChanged, this, &DictionaryEditor::wordEdited);
  connect(addWordButton, &QPushButton::clicked, this, &DictionaryEditor::addWord);
  connect(replaceWordButton, &QPushButton::clicked, this, &DictionaryEditor::replaceWord);
  connect(saveWordsButton, &QPushButton::clicked, this, &DictionaryEditor::saveWords);
  connect(okButton, &QPushButton::clicked, this, &DictionaryEditor::okClicked);
  connect(cancelButton, &QPushButton::clicked, this, &DictionaryEditor::cancelClicked);

  // setUp: the catalogue with its start marks; no dictionary open yet.
  for (const TClovarRecord& entry : session_.catalogue()) {
    auto* item = new QListWidgetItem(ToQString(entry.Name), dictionaryList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Only a StartFlag of exactly "1" counts as checked.
    item->setCheckState(entry.StartFlag == "1" ? Qt::Checked : Qt::Unchecked);
  }
  setWordControls(false);
}

// When enabling, the add and replace buttons follow the typed word and the selection, and saving
// is offered only while the open list has unsaved changes.
void DictionaryEditor::setWordControls(bool enabled) {
  wordEdit->setEnabled(enabled);
  if (!enabled) {
    addWordButton->setEnabled(false);
    replaceWordButton->setEnabled(false);
    saveWordsButton->setEnabled(false);
  } else {
    wordEdited();
    saveWordsButton->setEnabled(changeCount() > 0);
  }
}

void DictionaryEditor::setCount(const QString& text) { wordCountPanel->setText(text); }

void DictionaryEditor::addDictionary() {
  std::vector<TClovarRecord> catalogue = session_.catalogue();
  // A ready dictionary is offered first, on a copy of the catalogue; the session takes the copy
  // back whether or not one was chosen.
  const auto ready = OfferReadyDictionary(prompter_, this, main_->folder(), catalogue, false);
  session_.catalogueReplaced(catalogue);
  if (ready) {
    // The returned index points into the catalogue just replaced; a matching list row is appended
    // for it.
    const TClovarRecord& entry = session_.catalogue()[static_cast<std::size_t>(*ready)];
    auto* item = new QListWidgetItem(ToQString(entry.Name), dictionaryList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    catalogueChanged_ = true;
    return;
  }
  const QString source = prompter_.openFileName(
      this, {QStringLiteral("addDictionaryDialog"), UiText(texts::kDictionaryFileFilter), {}, {}});
  if (source.isEmpty()) return;
  const auto typed =
      prompter_.inputText(this, UiText(texts::kAddDictionaryTitle), UiText(texts::kNameTheDictionary),
                          QStringLiteral("№ %1").arg(session_.catalogue().size() + 1));
  if (!typed) return;
  std::size_t unmappable = 0;
  std::string name = ToCp1251(*typed, &unmappable);
  std::string problem = DictionaryNameProblem(name);
  // A name with characters outside Windows-1251 is rejected with its own text, which replaces any
  // other problem found.
  if (unmappable > 0) problem = texts::kDictionaryNameUnmappable;
  if (!problem.empty()) {
    prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention), QString::fromStdString(problem));
    return;
  }
  TClovarRecord entry;
  // Number is the entry's future index, which is the current catalogue size.
  entry.Number = static_cast<std::int32_t>(session_.catalogue().size());
  // The file name is the folder prefix plus at most 255 bytes of the name, plus ".txt".
  entry.set(name, cp1251::FromUtf8("словари\\") + name.substr(0, 255) + ".txt", "");
  // The duplicate check is by file name only.
  for (const TClovarRecord& other : session_.catalogue())
    if (other.FileName == entry.FileName) {
      prompter_.inform(this, QMessageBox::Information, UiText(texts::kAttention),
                       UiText(texts::kDictionaryFileAlreadyAdded));
      return;
    }
  try {
    const std::string folder = main_->folder().file("словари");
    if (!IsDirectory(folder) && !QDir().mkpath(QString::fromStdString(folder)))
      throw Error(texts::kCannotCreateDictionaryFolder, folder);
    const std::string target = ProgramFilePath(main_->folder(), entry.FileName);
    // An existing file at the target is taken as it is. Only a missing one is imported from the
    // chosen source, and a count of left-out words is reported when above 0.
    if (!FileExists(target)) {
      std::size_t leftOut = 0;
      ImportWordFile(QFile::encodeName(source).toStdString(), target, &leftOut);
      if (leftOut > 0)
        prompter_.inform(this, QMessageBox::Information, UiText(texts::kAttention),
                         UiText(texts::kDictionaryConvertedFromUtf8).arg(leftOut));
    }
  } catch (const Error& e) {
    // On an error, nothing is added to the list or to the catalogue.
    ShowError(prompter_, this, e);
    return;
  }
  auto* item = new QListWidgetItem(ToQString(entry.Name), dictionaryList);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  // The list row and the catalogue entry are appended together, so their indices keep matching.
  session_.addToCatalogue(entry);
  catalogueChanged_ = true;
}

void DictionaryEditor::removeDictionary() {
  const int row = dictionaryList->currentRow();
  // Rows map one-to-one to catalogue indices, so the same row is removed from both.
  if (row < 0 || dictionaryList->selectedItems().isEmpty()) return;
  delete dictionaryList->takeItem(row);
  session_.removeFromCatalogue(row);
  catalogueChanged_ = true;
  // Example: with row 3 open, removing row 1 makes the open dictionary row 2.
  if (row == openedRow_)
    openedRow_ = -1;  // its words stay open and can still be saved to its file
  else if (row < openedRow_)
    --openedRow_;
}

void DictionaryEditor::dictionaryChosen(bool byKey) {
  const int row = dictionaryList->currentRow();
  // Ignored while a load is running; openChosenMeanwhile retries the choice when the load ends.
  if (loading_ || row < 0 || dictionaryList->selectedItems().isEmpty()) return;
  if (row == openedRow_ && holdsList_) return;  // already open (a check mark was toggled)
  if (row >= static_cast<int>(session_.catalogue().size())) return;
  // When unsaved changes are not settled (Cancel, or saving failed), the selection goes back to
  // the open row with list signals blocked, so nothing reacts to the move.
  if (!settleUnsaved()) {
    dictionaryList->blockSignals(true);
    dictionaryList->setCurrentRow(openedRow_);
    dictionaryList->blockSignals(false);
    return;
  }
  // Copied, not referenced: the callback captures it, and the catalogue can change before the load
  // ends.
  const TClovarRecord entry = session_.catalogue()[static_cast<std::size_t>(row)];
  removeDictionaryButton->setEnabled(true);
  wordsBox->setTitle(UiText(texts::kEditingDictionary) + ToQString(entry.Name));
  // The previous list's hold is given up before the new load starts.
  releaseWords();
  wordsList->clear();
  setWordControls(false);
  // loading_ blocks further choices, OK, Cancel and closing until the callback runs.
  loading_ = true;
  setCount(UiText(texts::kWaitDictionaryLoading));

  // The callback runs when the load finishes. On failure it clears the open dictionary and emits
  // dictionaryOpened(false). On success it takes the words under the editor's hold, fills the list
  // and emits true.
  LoadWordsOffThread(
      this, session_, main_->folder(), entry.FileName,
      [this, entry, row, byKey](LoadedWords&& opened) {
        loading_ = false;
        if (opened.error) {
          setCount(QString());
          openedRow_ = -1;
          EditedClovar = {};
          ShowError(prompter_, this, *opened.error);
          emit dictionaryOpened(false);
          openChosenMeanwhile();
          return;
        }
        // adopt returns the session's list, kept here as a pointer until releaseWords.
        words_ = &session_.adopt(entry.FileName, std::move(opened.words), DictionarySession::kEditor);
        EditedClovar = {entry.Number, entry.Name, entry.FileName};
        holdsList_ = true;
        openedRow_ = row;
        // byKey picks the wording for a dictionary chosen from the keyboard.
        setCount((byKey ? UiText(texts::kNowInDictionaryByKey) : UiText(texts::kNowInDictionary)) +
                 QString::number(static_cast<qulonglong>(words_->size())));
        fillVisibleList();
        setWordControls(true);
        // An empty notice shows no message.
        const std::string notice = ConversionNotice(opened.encoding);
        if (!notice.empty())
          prompter_.inform(this, QMessageBox::Information, UiText(texts::kAttention),
                           QString::fromStdString(notice));
        emit dictionaryOpened(true);
        openChosenMeanwhile();
      },
      /*forTyping=*/false);
}

void DictionaryEditor::openChosenMeanwhile() {
  // Another dictionary clicked while this one loaded: the words shown follow the selection.
  const int row = dictionaryList->currentRow();
  if (row >= 0 && row != openedRow_ && !dictionaryList->selectedItems().isEmpty())
    QTimer::singleShot(0, this, [this] { dictionaryChosen(false); });
}

const WordList& DictionaryEditor::words() const {
  static const WordList kNone;
  // When no list is held, a static empty list is returned, so callers never get null.
  return words_ ? *words_ : kNone;
}

int DictionaryEditor::changeCount() const {
  // With nothing held, there are no changes to settle.
  return holdsList_ ? session_.editorChanges(EditedClovar.FileName) : 0;
}

void DictionaryEditor::releaseWords() {
  if (holdsList_) session_.release(EditedClovar.FileName, DictionarySession::kEditor);
  holdsList_ = false;
  words_ = nullptr;
}

void DictionaryEditor::fillVisibleList() {
  const WordList& words = this->words();
  // The generation shown is recorded, so changeEvent can tell when the session's list has moved
  // on.
  shownGeneration_ = holdsList_ ? session_.generation(EditedClovar.FileName) : 0;
  const std::size_t n = words.size();
  // The bar's maximum is capped at 10000, and the bar jumps straight to full after the fill.
  loadProgress->setMaximum(static_cast<int>(std::min<std::size_t>(n, 10000)));
  loadProgress->setValue(0);
  // Signals are blocked, so clearing and refilling does not run wordSelected.
  wordsList->blockSignals(true);
  wordsList->clear();
  QStringList shown;
  // Example: 50000 words show the first 10001, and nextWordIndex_ becomes 10001; 30 words show all
  // 30.
  const std::size_t count = std::min<std::size_t>(n, kFirstFill);
  shown.reserve(static_cast<qsizetype>(count));
  for (std::size_t i = 0; i < count; ++i) shown << ToQString(words[i]);
  wordsList->addItems(shown);
  wordsList->blockSignals(false);
  loadProgress->setValue(loadProgress->maximum());
  nextWordIndex_ = count;
}

void DictionaryEditor::loadMore() {
  const int selected = wordsList->currentRow();
  // Only the second-to-last row triggers more words. Example: with 10001 rows, selecting row 9999
  // appends the words at indices 10001 to 10021.
  if (selected < 0 || selected != wordsList->count() - 2) return;
  QStringList more;
  for (int i = 0; i < kMoreFill && nextWordIndex_ < words().size(); ++i, ++nextWordIndex_)
    more << ToQString(words()[nextWordIndex_]);
  wordsList->addItems(more);
}

void DictionaryEditor::wordSelected() {
  if (wordsList->selectedItems().isEmpty()) {
    wordEdited();
    return;
  }
  wordEdit->setText(wordsList->currentItem()->text());
  // The edit box is enabled only while a list is held.
  if (holdsList_) wordEdit->setEnabled(true);
  wordEdited();
  // loadMore runs after the text is taken, so moving near the end appends more rows.
  loadMore();
}

QString DictionaryEditor::typedWord() const {
  QString t = wordEdit->text();
  // Spaces and control characters are trimmed from both ends; inner ones stay.
  auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
  while (!t.isEmpty() && blank(t.front())) t.remove(0, 1);
  while (!t.isEmpty() && blank(t.back())) t.chop(1);
  return t;
}

void DictionaryEditor::wordEdited() {
  // A word needs at least two characters after trimming; replacing also needs a selected row.
  const bool usable = holdsList_ && typedWord().size() >= 2;
  addWordButton->setEnabled(usable);
  replaceWordButton->setEnabled(usable && !wordsList->selectedItems().isEmpty());
}

bool DictionaryEditor::toWord(const QString& text, std::string& word) {
  std::size_t unmappable = 0;
  word = ToCp1251(text, &unmappable);
  // Any character without a Windows-1251 form rejects the text with a warning.
  if (unmappable == 0) return true;
  prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention), UiText(texts::kWordUnmappable));
  return false;
}

void DictionaryEditor::selectWord(std::size_t index) {
  // The index comes from the whole list and may lie beyond the rows shown; then only the status
  // text changes.
  if (index < static_cast<std::size_t>(wordsList->count())) {
    wordsList->setCurrentRow(static_cast<int>(index));
    wordsList->scrollToItem(wordsList->currentItem());
  }
  setCount(UiText(texts::kWordAlreadyInDictionary));
}

// -1 means no word is replaced.
void DictionaryEditor::addWord() { putWord(-1); }

void DictionaryEditor::replaceWord() {
  const int row = wordsList->currentRow();
  if (row < 0 || wordsList->selectedItems().isEmpty()) {
    replaceWordButton->setEnabled(false);
    return;
  }
  putWord(row);
}

void DictionaryEditor::putWord(int replacedRow) {
  std::string word;
  if (!holdsList_ || !toWord(typedWord(), word)) return;
  // A word already present is selected instead of being added twice.
  const std::size_t present = words_->indexOf(word);
  if (present != WordList::npos) {
    selectWord(present);
    return;
  }
  // The replaced word is named by its text: dictionary mode may have added words
  // since the list was shown.
  std::string replaced;
  if (replacedRow >= 0 && !toWord(wordsList->item(replacedRow)->text(), replaced)) return;
  // The session applies and counts the change. The list is then refilled from the start, so the
  // rows shown go back to the first fill.
  session_.EditorPut(EditedClovar.FileName, word, replaced);
  fillVisibleList();
  saveWordsButton->setEnabled(true);
  setCount(UiText(texts::kNowInDictionaryWithChanges).arg(words_->size()).arg(changeCount()));
  wordEdited();
}

// Returns whether the words reached the file; settleUnsaved passes this result on.
bool DictionaryEditor::saveWords() {
  if (!holdsList_) return false;
  try {
    // One list per file: this writes the words added in dictionary mode too.
    session_.WriteWords(main_->folder(), EditedClovar.FileName);
  } catch (const Error& e) {
    ShowError(prompter_, this, e);  // the changes stay unsaved and can be saved again
    return false;
  }
  saveWordsButton->setEnabled(false);
  setCount(UiText(texts::kNowInDictionaryCount).arg(words_->size()));
  return true;
}

bool DictionaryEditor::settleUnsaved() {
  // Asks only when a list is held with changes. Save continues only if writing succeeded; Discard
  // drops the session's editor changes; Cancel or closing the box keeps everything as it is.
  if (!holdsList_ || changeCount() <= 0) return true;
  const auto answer =
      prompter_.ask(this, QMessageBox::Question, UiText(texts::kAttention),
                    UiText(texts::kDictionaryUnsavedChanges).arg(ToQString(EditedClovar.Name)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  if (answer == QMessageBox::Save) return saveWords();
  if (answer == QMessageBox::Discard) {
    session_.EditorDiscard(EditedClovar.FileName);
    saveWordsButton->setEnabled(false);
    return true;
  }
  return false;
}

void DictionaryEditor::okClicked() {
  if (loading_ || !settleUnsaved()) return;
  int checked = -1;
  // Only the first checked dictionary in list order is handed on; the value is -1 when none is
  // checked.
  for (int i = 0; i < dictionaryList->count() && checked < 0; ++i)
    if (dictionaryList->item(i)->checkState() == Qt::Checked) checked = i;
  // When dictionary mode refuses the choice, the window stays open.
  if (!main_->dictionaryMode()->ApplyEditorChoice(checked, catalogueChanged_)) return;
  finish();
}

void DictionaryEditor::cancelClicked() {
  if (loading_ || !settleUnsaved()) return;
  // Cancel does not apply the check marks. Catalogue additions and removals have already happened,
  // though, so dictionary mode is told to follow them.
  if (catalogueChanged_) main_->dictionaryMode()->FollowCatalogue();
  finish();
}

// OK and Cancel end through close, so closeEvent's checks and release run for them too; its
// settleUnsaved then finds nothing to ask, as the changes were just settled.
void DictionaryEditor::finish() { close(); }

void DictionaryEditor::closeEvent(QCloseEvent* event) {
  if (loading_ || !settleUnsaved()) {
    event->ignore();
    return;
  }
  // The hold is given up before WA_DeleteOnClose deletes the window.
  releaseWords();
  event->accept();
}

void DictionaryEditor::changeEvent(QEvent* event) {
  // Words added with the add key while this window was in the background.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && holdsList_ &&
      session_.generation(EditedClovar.FileName) != shownGeneration_)
    fillVisibleList();
  QWidget::changeEvent(event);
}

void DictionaryEditor::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(QStringLiteral("3"));
    return;
  }
  QWidget::keyReleaseEvent(event);
}

bool DictionaryEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dictionaryList && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Every key release on the list, except auto-repeats and F1, opens the current row, so arrow
    // keys choose a dictionary.
    if (!key->isAutoRepeat() && key->key() != Qt::Key_F1) dictionaryChosen(true);
  }
  // The event is passed on, not consumed.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarvil
