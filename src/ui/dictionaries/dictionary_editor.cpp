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
#include "system/program_dir.h"
#include "system/program_files.h"
#include "app/prompter.h"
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
#include "app/messages.h"

namespace tarvil {
namespace {

constexpr int kFirstFill = 10001;
constexpr int kMoreFill = 21;
using texts::kAttention;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TForm_Clovari::TForm_Clovari(TForm1* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint),
      main_(mainWindow),
      session_(mainWindow->session()) {
  setObjectName(QStringLiteral("Form_Clovari"));
  setWindowTitle(QStringLiteral("Редактор словарей"));
  setAttribute(Qt::WA_DeleteOnClose);

  sGroupBox1 = new QGroupBox(QStringLiteral("Словари"), this);
  sGroupBox1->setObjectName(QStringLiteral("sGroupBox1"));
  CheckListBox1 = new QListWidget(sGroupBox1);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  CheckListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  BAddClovar = Button(sGroupBox1, "BAddClovar", QStringLiteral("Добавить"));
  BDelClovar = Button(sGroupBox1, "BDelClovar", QStringLiteral("Удалить"));
  BDelClovar->setEnabled(false);
  auto* left = new QVBoxLayout(sGroupBox1);
  left->addWidget(CheckListBox1);
  auto* leftButtons = new QHBoxLayout;
  leftButtons->addWidget(BAddClovar);
  leftButtons->addWidget(BDelClovar);
  left->addLayout(leftButtons);

  sGBInfoEdit = new QGroupBox(QStringLiteral("Работа со словарём"), this);
  sGBInfoEdit->setObjectName(QStringLiteral("sGBInfoEdit"));
  sLabelFX1 = new QLabel(QStringLiteral("Слова в словаре"), sGBInfoEdit);
  sLabelFX1->setObjectName(QStringLiteral("sLabelFX1"));
  sListBox1 = new QListWidget(sGBInfoEdit);
  sListBox1->setObjectName(QStringLiteral("sListBox1"));
  sListBox1->setUniformItemSizes(true);
  sLabel1 = new QLabel(QStringLiteral("Новое слово"), sGBInfoEdit);
  sLabel1->setObjectName(QStringLiteral("sLabel1"));
  sEdit1 = new QLineEdit(sGBInfoEdit);
  sEdit1->setObjectName(QStringLiteral("sEdit1"));
  ButtonAdd = Button(sGBInfoEdit, "ButtonAdd", QStringLiteral("Добавить в словарь"));
  ButtonInsert = Button(sGBInfoEdit, "ButtonInsert", QStringLiteral("Заменить"));
  ButtonSave = Button(sGBInfoEdit, "ButtonSave", QStringLiteral("Сохранить изменения в словаре"));
  sProgressBar1 = new QProgressBar(sGBInfoEdit);
  sProgressBar1->setObjectName(QStringLiteral("sProgressBar1"));
  sProgressBar1->setValue(0);
  auto* right = new QGridLayout(sGBInfoEdit);
  right->addWidget(sLabelFX1, 0, 0);
  right->addWidget(sListBox1, 1, 0, 5, 1);
  right->addWidget(sLabel1, 1, 1);
  right->addWidget(sEdit1, 2, 1);
  right->addWidget(ButtonAdd, 3, 1);
  right->addWidget(ButtonInsert, 4, 1);
  right->addWidget(ButtonSave, 5, 1, Qt::AlignTop);
  right->addWidget(sProgressBar1, 6, 0, 1, 2);

  BOK = Button(this, "BOK", QStringLiteral("OK"));
  BCanel = Button(this, "BCanel", QStringLiteral("Отмена"));
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->addWidget(new QLabel(StatusBar1), 1);
  statusPanel1 = new QLabel(StatusBar1);
  statusPanel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
  StatusBar1->addWidget(statusPanel1, 2);

  auto* body = new QHBoxLayout;
  body->addWidget(sGroupBox1, 2);
  body->addWidget(sGBInfoEdit, 3);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(BOK);
  bottom->addWidget(BCanel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(bottom);
  layout->addWidget(StatusBar1);
  resize(640, 420);

  connect(BAddClovar, &QPushButton::clicked, this, &TForm_Clovari::BAddClovarClick);
  connect(BDelClovar, &QPushButton::clicked, this, &TForm_Clovari::BDelClovarClick);
  connect(CheckListBox1, &QListWidget::itemClicked, this, [this] { CheckListBox1Click(false); });
  CheckListBox1->installEventFilter(this);
  connect(sListBox1, &QListWidget::itemSelectionChanged, this, &TForm_Clovari::sListBox1Click);
  connect(sEdit1, &QLineEdit::textChanged, this, &TForm_Clovari::sEdit1Change);
  connect(ButtonAdd, &QPushButton::clicked, this, &TForm_Clovari::ButtonAddClick);
  connect(ButtonInsert, &QPushButton::clicked, this, &TForm_Clovari::ButtonInsertClick);
  connect(ButtonSave, &QPushButton::clicked, this, &TForm_Clovari::ButtonSaveClick);
  connect(BOK, &QPushButton::clicked, this, &TForm_Clovari::BOKClick);
  connect(BCanel, &QPushButton::clicked, this, &TForm_Clovari::BCanelClick);

  // FormCreate: the catalogue with its start marks; no dictionary open yet.
  for (const TClovarRecord& entry : session_.ClovarCatalog) {
    auto* item = new QListWidgetItem(ToQString(entry.Name), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.StartFlag == "1" ? Qt::Checked : Qt::Unchecked);
  }
  setWordControls(false);
}

void TForm_Clovari::setWordControls(bool enabled) {
  sEdit1->setEnabled(enabled);
  if (!enabled) {
    ButtonAdd->setEnabled(false);
    ButtonInsert->setEnabled(false);
    ButtonSave->setEnabled(false);
  } else {
    sEdit1Change();
    ButtonSave->setEnabled(changeCount() > 0);
  }
}

void TForm_Clovari::setCount(const QString& text) { statusPanel1->setText(text); }

void TForm_Clovari::BAddClovarClick() {
  if (const auto ready = OfferReadyDictionary(this, session_.ClovarCatalog, false)) {
    const TClovarRecord& entry = session_.ClovarCatalog[static_cast<std::size_t>(*ready)];
    auto* item = new QListWidgetItem(ToQString(entry.Name), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    catalogueChanged_ = true;
    return;
  }
  const QString source = Prompter::instance().openFileName(
      this, {QStringLiteral("OpenSlovar"), QStringLiteral("Cловари (*.txt) (*.txt)"), {}, {}});
  if (source.isEmpty()) return;
  const auto typed = Prompter::instance().inputText(
      this, QStringLiteral("Добавление нового словаря"), QStringLiteral("Дайте имя словарю:"),
      QStringLiteral("№ %1").arg(session_.ClovarCatalog.size() + 1));
  if (!typed) return;
  std::size_t unmappable = 0;
  std::string name = ToCp1251(*typed, &unmappable);
  std::string problem = DictionaryNameProblem(name);
  if (unmappable > 0)
    problem = "В имени словаря есть символы, которых нет в кодировке Windows-1251. "
              "Дайте словарю другое имя.";
  if (!problem.empty()) {
    Prompter::instance().inform(this, QMessageBox::Warning, kAttention,
                                QString::fromStdString(problem));
    return;
  }
  TClovarRecord entry;
  entry.Number = static_cast<std::int32_t>(session_.ClovarCatalog.size());
  entry.set(name, cp1251::FromUtf8("словари\\") + name.substr(0, 255) + ".txt", "");
  for (const TClovarRecord& other : session_.ClovarCatalog)
    if (other.FileName == entry.FileName) {
      Prompter::instance().inform(this, QMessageBox::Information, kAttention,
                                  QStringLiteral("Извините, но такой файл уже добавлен."));
      return;
    }
  try {
    const std::string folder = ProgramDir + "словари";
    if (!IsDirectory(folder) && !QDir().mkpath(QString::fromStdString(folder)))
      throw Error("Не удалось создать папку словарей. Словарь не добавлен.", folder);
    const std::string target = ProgramFilePath(entry.FileName);
    if (!FileExists(target)) {
      std::size_t leftOut = 0;
      ImportWordFile(QFile::encodeName(source).toStdString(), target, &leftOut);
      if (leftOut > 0)
        Prompter::instance().inform(
            this, QMessageBox::Information, kAttention,
            QStringLiteral("Файл словаря записан в кодировке UTF-8 и переведён в Windows-1251. "
                           "Строк со словами, которых нет в Windows-1251, пропущено: %1.")
                .arg(leftOut));
    }
  } catch (const Error& e) {
    ShowError(this, e);
    return;
  }
  auto* item = new QListWidgetItem(ToQString(entry.Name), CheckListBox1);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  session_.ClovarCatalog.push_back(entry);
  catalogueChanged_ = true;
}

void TForm_Clovari::BDelClovarClick() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || CheckListBox1->selectedItems().isEmpty()) return;
  delete CheckListBox1->takeItem(row);
  DeleteClovarEntry(session_.ClovarCatalog, row);
  catalogueChanged_ = true;
  if (row == openedRow_)
    openedRow_ = -1;  // its words stay open and can still be saved to its file
  else if (row < openedRow_)
    --openedRow_;
}

void TForm_Clovari::CheckListBox1Click(bool byKey) {
  const int row = CheckListBox1->currentRow();
  if (loading_ || row < 0 || CheckListBox1->selectedItems().isEmpty()) return;
  if (row == openedRow_ && holdsList_) return;  // already open (a check mark was toggled)
  if (row >= static_cast<int>(session_.ClovarCatalog.size())) return;
  if (!settleUnsaved()) {
    CheckListBox1->blockSignals(true);
    CheckListBox1->setCurrentRow(openedRow_);
    CheckListBox1->blockSignals(false);
    return;
  }
  const TClovarRecord entry = session_.ClovarCatalog[static_cast<std::size_t>(row)];
  BDelClovar->setEnabled(true);
  sGBInfoEdit->setTitle(QStringLiteral("Редактирование словаря ") + ToQString(entry.Name));
  releaseWords();
  sListBox1->clear();
  setWordControls(false);
  loading_ = true;
  setCount(QStringLiteral("Подождите, загрузка словаря.."));

  LoadWordsOffThread(this, session_, entry.FileName, [this, entry, row, byKey](LoadedWords&& opened) {
    loading_ = false;
    if (opened.error) {
      setCount(QString());
      openedRow_ = -1;
      EditedClovar = {};
      ShowError(this, *opened.error);
      emit dictionaryOpened(false);
      openChosenMeanwhile();
      return;
    }
    words_ = &session_.adopt(entry.FileName, std::move(opened.words), DictionarySession::kEditor);
    EditedClovar = {entry.Number, entry.Name, entry.FileName};
    holdsList_ = true;
    openedRow_ = row;
    setCount((byKey ? QStringLiteral("Сейчас в словаре ") : QStringLiteral("Сейчас в словаре: ")) +
             QString::number(static_cast<qulonglong>(words_->size())));
    fillVisibleList();
    setWordControls(true);
    const std::string notice = ConversionNotice(opened.encoding);
    if (!notice.empty())
      Prompter::instance().inform(this, QMessageBox::Information, kAttention, QString::fromStdString(notice));
    emit dictionaryOpened(true);
    openChosenMeanwhile();
  }, /*forTyping=*/false);
}

void TForm_Clovari::openChosenMeanwhile() {
  // Another dictionary clicked while this one loaded: the words shown follow the selection.
  const int row = CheckListBox1->currentRow();
  if (row >= 0 && row != openedRow_ && !CheckListBox1->selectedItems().isEmpty())
    QTimer::singleShot(0, this, [this] { CheckListBox1Click(false); });
}

const WordList& TForm_Clovari::words() const {
  static const WordList kNone;
  return words_ ? *words_ : kNone;
}

int TForm_Clovari::changeCount() const {
  return holdsList_ ? session_.editorChanges(EditedClovar.FileName) : 0;
}

void TForm_Clovari::releaseWords() {
  if (holdsList_) session_.release(EditedClovar.FileName, DictionarySession::kEditor);
  holdsList_ = false;
  words_ = nullptr;
}

void TForm_Clovari::fillVisibleList() {
  const WordList& words = this->words();
  shownGeneration_ = holdsList_ ? session_.generation(EditedClovar.FileName) : 0;
  const std::size_t n = words.size();
  sProgressBar1->setMaximum(static_cast<int>(std::min<std::size_t>(n, 10000)));
  sProgressBar1->setValue(0);
  sListBox1->blockSignals(true);
  sListBox1->clear();
  QStringList shown;
  const std::size_t count = std::min<std::size_t>(n, kFirstFill);
  shown.reserve(static_cast<qsizetype>(count));
  for (std::size_t i = 0; i < count; ++i) shown << ToQString(words[i]);
  sListBox1->addItems(shown);
  sListBox1->blockSignals(false);
  sProgressBar1->setValue(sProgressBar1->maximum());
  nextWordIndex_ = count;
}

void TForm_Clovari::loadMore() {
  const int selected = sListBox1->currentRow();
  if (selected < 0 || selected != sListBox1->count() - 2) return;
  QStringList more;
  for (int i = 0; i < kMoreFill && nextWordIndex_ < words().size(); ++i, ++nextWordIndex_)
    more << ToQString(words()[nextWordIndex_]);
  sListBox1->addItems(more);
}

void TForm_Clovari::sListBox1Click() {
  if (sListBox1->selectedItems().isEmpty()) {
    sEdit1Change();
    return;
  }
  sEdit1->setText(sListBox1->currentItem()->text());
  if (holdsList_) sEdit1->setEnabled(true);
  sEdit1Change();
  loadMore();
}

QString TForm_Clovari::typedWord() const {
  QString t = sEdit1->text();
  auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
  while (!t.isEmpty() && blank(t.front())) t.remove(0, 1);
  while (!t.isEmpty() && blank(t.back())) t.chop(1);
  return t;
}

void TForm_Clovari::sEdit1Change() {
  const bool usable = holdsList_ && typedWord().size() >= 2;
  ButtonAdd->setEnabled(usable);
  ButtonInsert->setEnabled(usable && !sListBox1->selectedItems().isEmpty());
}

bool TForm_Clovari::toWord(const QString& text, std::string& word) {
  std::size_t unmappable = 0;
  word = ToCp1251(text, &unmappable);
  if (unmappable == 0) return true;
  Prompter::instance().inform(this, QMessageBox::Warning, kAttention,
                              QStringLiteral("В слове есть символы, которых нет в кодировке "
                                             "Windows-1251. Исправьте слово."));
  return false;
}

void TForm_Clovari::selectWord(std::size_t index) {
  if (index < static_cast<std::size_t>(sListBox1->count())) {
    sListBox1->setCurrentRow(static_cast<int>(index));
    sListBox1->scrollToItem(sListBox1->currentItem());
  }
  setCount(QStringLiteral("Такое слово уже есть в словаре"));
}

void TForm_Clovari::ButtonAddClick() { putWord(-1); }

void TForm_Clovari::ButtonInsertClick() {
  const int row = sListBox1->currentRow();
  if (row < 0 || sListBox1->selectedItems().isEmpty()) {
    ButtonInsert->setEnabled(false);
    return;
  }
  putWord(row);
}

void TForm_Clovari::putWord(int replacedRow) {
  std::string word;
  if (!holdsList_ || !toWord(typedWord(), word)) return;
  const std::size_t present = words_->indexOf(word);
  if (present != WordList::npos) {
    selectWord(present);
    return;
  }
  // The replaced word is named by its text: dictionary mode may have added words
  // since the list was shown.
  std::string replaced;
  if (replacedRow >= 0 && !toWord(sListBox1->item(replacedRow)->text(), replaced)) return;
  session_.EditorPut(EditedClovar.FileName, word, replaced);
  fillVisibleList();
  ButtonSave->setEnabled(true);
  setCount(QStringLiteral("Сейчас в словаре: (%1/%2)").arg(words_->size()).arg(changeCount()));
  sEdit1Change();
}

bool TForm_Clovari::ButtonSaveClick() {
  if (!holdsList_) return false;
  try {
    // One list per file: this writes the words added in dictionary mode too.
    session_.WriteWords(EditedClovar.FileName);
  } catch (const Error& e) {
    ShowError(this, e);  // the changes stay unsaved and can be saved again
    return false;
  }
  ButtonSave->setEnabled(false);
  setCount(QStringLiteral("Сейчас в словаре: (%1)").arg(words_->size()));
  return true;
}

bool TForm_Clovari::settleUnsaved() {
  if (!holdsList_ || changeCount() <= 0) return true;
  const auto answer = Prompter::instance().ask(
      this, QMessageBox::Question, kAttention,
      QStringLiteral("В словаре «%1» есть несохранённые изменения. Сохранить их?")
          .arg(ToQString(EditedClovar.Name)),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  if (answer == QMessageBox::Save) return ButtonSaveClick();
  if (answer == QMessageBox::Discard) {
    session_.EditorDiscard(EditedClovar.FileName);
    ButtonSave->setEnabled(false);
    return true;
  }
  return false;
}

void TForm_Clovari::BOKClick() {
  if (loading_ || !settleUnsaved()) return;
  int checked = -1;
  for (int i = 0; i < CheckListBox1->count() && checked < 0; ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked) checked = i;
  if (!main_->dictionaryMode()->ApplyEditorChoice(checked, catalogueChanged_)) return;
  finish();
}

void TForm_Clovari::BCanelClick() {
  if (loading_ || !settleUnsaved()) return;
  if (catalogueChanged_) main_->dictionaryMode()->FollowCatalogue();
  finish();
}

void TForm_Clovari::finish() { close(); }

void TForm_Clovari::closeEvent(QCloseEvent* event) {
  if (loading_ || !settleUnsaved()) {
    event->ignore();
    return;
  }
  releaseWords();
  event->accept();
}

void TForm_Clovari::changeEvent(QEvent* event) {
  // Words added with the add key while this window was in the background.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && holdsList_ &&
      session_.generation(EditedClovar.FileName) != shownGeneration_)
    fillVisibleList();
  QWidget::changeEvent(event);
}

void TForm_Clovari::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(QStringLiteral("3"));
    return;
  }
  QWidget::keyReleaseEvent(event);
}

bool TForm_Clovari::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CheckListBox1 && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() && key->key() != Qt::Key_F1) CheckListBox1Click(true);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarvil
