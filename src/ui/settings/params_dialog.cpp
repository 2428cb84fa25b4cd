/*
 * Builds a non-modal parameters dialog from four tabs of its own plus a DocumentsTab, and fills
 * them from the parameter table read from the main window's folder. On OK it validates the sign
 * groups and the save period, builds a full ParamTable from the controls, applies it to the main
 * window, saves it, switches smart mode and applies the documents tab. It closes the main window
 * last when ApplyParams asks for a restart. The font buttons emit the chosen fonts at once, and
 * restoreDefaults writes and shows the default table. An event filter on every child handles F1
 * and Esc.
 */
#include "settings/params_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/error_report.h"
#include "app/help.h"
#include "app/prompter.h"
#include "system/error.h"
#include "editor/main_window.h"
#include "texts/kept_spellings.h"
#include "texts/menus.h"
#include "texts/settings.h"
#include "texts/window.h"
#include "typing/smart_mode.h"
#include "settings/param_table.h"
#include "settings/documents_tab.h"
#include "settings/qfont_text.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

// Names offered in each hot-key list; since the lists are editable, other text can be typed as
// well.
const char* const kKeyNames[] = {"ENTER", "UP", "DOWN", "NEXT", "RIGHT", "LEFT", "ESC", "F2",
                                 "F3",    "F4", "F5",   "F6",   "F7",    "F8",   "F9",  "F10"};

QLabel* Bold(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// Starts with no item selected, so the box shows only what showTable later puts into its edit
// text.
QComboBox* KeyList(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  box->setCompleter(nullptr);  // «F1» typed must not become the listed «F10»
  for (const char* key : kKeyNames) box->addItem(QString::fromLatin1(key));
  box->setCurrentIndex(-1);
  return box;
}

// A fixed 280×60 label on a cream background showing the sample text; its font and text colour are
// what OK stores for that font.
QLabel* Sample(const char* name, QWidget* parent) {
  auto* label = new QLabel(UiText(texts::kFontSample), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFixedSize(280, 60);
  label->setWordWrap(true);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, QColor(0xff, 0xfb, 0xf0));  // cream
  label->setPalette(pal);
  return label;
}

// Text put into the five sign-group edits when they are made and again by each showTable.
const char* const kInitialSigns[] = {".!?", ",:;", "-+=", "<{([", ">])}"};

// Converts to CP1251 and keeps at most TParamRecord::kValueCapacity bytes, so an overlong entry is
// cut rather than refused.
std::string Cut(const QString& text) { return ToCp1251(text).substr(0, TParamRecord::kValueCapacity); }

}  // namespace

// An index with no case of its own gives its number as text; for example 99 gives "99".
QString ParameterTitle(int index) {
  switch (index) {
    case kClovar: return UiText(texts::kParameterClovarName);
    case kFontText: return UiText(texts::kParameterFontTextName);
    case kFontClovar: return UiText(texts::kParameterFontClovarName);
    case kSavePeriod: return UiText(texts::kParameterSavePeriodName);
    case kKeyKClovar: return UiText(texts::kParameterKeyKClovarName);
    case kKeyExitClovar: return UiText(texts::kParameterKeyExitClovarName);
    case kKeyAddClovar: return UiText(texts::kParameterKeyAddClovarName);
    case kKeyOnOffClovar: return UiText(texts::kParameterKeyOnOffClovarName);
    case kKeySelectClovar: return UiText(texts::kParameterKeySelectClovarName);
    case kDeistvia: return UiText(texts::kParameterDeistviaName);
    case kVirtualKLABA: return UiText(texts::kParameterVirtualKlabaName);
    case kZbykKLABA: return UiText(texts::kParameterZbykKlabaName);
    default: return QString::number(index);
  }
}

// Stays above other windows without being modal, so the main window stays usable; WA_DeleteOnClose
// makes close() delete the dialog.
ParamsDialog::ParamsDialog(MainWindow* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint),
      main_(mainWindow),
      prompter_(mainWindow->prompter()) {
  setObjectName(QStringLiteral("paramsDialog"));
  setWindowTitle(UiText(texts::kParametersTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  resize(576, 365);

  tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("tabs"));

  auto* tab1 = new QWidget;
  tab1->setObjectName(QStringLiteral("loadingTab"));
  dictionaryAtStartBox = new QCheckBox(UiText(texts::kModeAtStartQuestion), tab1);
  dictionaryAtStartBox->setObjectName(QStringLiteral("dictionaryAtStartBox"));
  textFontSample = Sample("textFontSample", tab1);
  auto* textFontButton = new QPushButton(UiText(texts::kTextFont), tab1);
  textFontButton->setObjectName(QStringLiteral("textFontButton"));
  listFontSample = Sample("listFontSample", tab1);
  auto* listFontButton = new QPushButton(UiText(texts::kListFont), tab1);
  listFontButton->setObjectName(QStringLiteral("listFontButton"));
  auto* grid1 = new QGridLayout(tab1);
  grid1->addWidget(dictionaryAtStartBox, 0, 0, 1, 2);
  grid1->addWidget(textFontSample, 1, 0);
  grid1->addWidget(textFontButton, 1, 1, Qt::AlignLeft);
  grid1->addWidget(listFontSample, 2, 0);
  grid1->addWidget(listFontButton, 2, 1, Qt::AlignLeft);
  grid1->setRowStretch(3, 1);
  tabs->addTab(tab1, UiText(texts::kAtStartTab));

  auto* tab2 = new QWidget;
  tab2->setObjectName(QStringLiteral("generalTab"));
  autosaveBox = new QCheckBox(UiText(texts::kSaveDocumentEvery), tab2);
  autosaveBox->setObjectName(QStringLiteral("autosaveBox"));
  autosavePeriodBox = new QComboBox(tab2);
  autosavePeriodBox->setObjectName(QStringLiteral("autosavePeriodBox"));
  autosavePeriodBox->setEditable(true);
  autosavePeriodBox->setCompleter(nullptr);  // «1» typed must not become the listed «10»
  autosavePeriodBox->addItems({"0", "5", "10", "30", "60"});
  auto* minutesLabel = new QLabel(UiText(texts::kMinutesAutosaveOff), tab2);
  minutesLabel->setObjectName(QStringLiteral("minutesLabel"));
  auto* unsavedFolderNote = new QLabel(UiText(texts::kUnsavedFolderNote), tab2);
  unsavedFolderNote->setObjectName(QStringLiteral("unsavedFolderNote"));
  auto* signGroupsTitle = Bold(UiText(texts::kSignGroupsTitle), tab2);
  signGroupsTitle->setObjectName(QStringLiteral("signGroupsTitle"));
  auto* grid2 = new QGridLayout(tab2);
  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(autosaveBox);
  saveRow->addWidget(autosavePeriodBox);
  saveRow->addWidget(minutesLabel);
  saveRow->addStretch();
  grid2->addLayout(saveRow, 0, 0, 1, 3);
  grid2->addWidget(unsavedFolderNote, 1, 0, 1, 3);
  grid2->addWidget(signGroupsTitle, 2, 0, 1, 3);
  // Each of the five rows holds a number, the editable group in bold and its picture from
  // kSignGroupPictures; row 8, below the last, takes the spare height.
  for (int k = 0; k < 5; ++k) {
    signGroupEdits[k] = new QLineEdit(QString::fromUtf8(kInitialSigns[k]), tab2);
    signGroupEdits[k]->setObjectName(QStringLiteral("signGroup%1").arg(k + 1));
    QFont bold = signGroupEdits[k]->font();
    bold.setBold(true);
    signGroupEdits[k]->setFont(bold);
    grid2->addWidget(Bold(QStringLiteral("%1.").arg(k + 1), tab2), 3 + k, 0);
    grid2->addWidget(signGroupEdits[k], 3 + k, 1);
    grid2->addWidget(Bold(UiText(texts::kSignGroupPictures[k]), tab2), 3 + k, 2);
  }
  grid2->setRowStretch(8, 1);
  tabs->addTab(tab2, UiText(texts::kGeneralTab));

  auto* tab3 = new QWidget;
  tab3->setObjectName(QStringLiteral("hotKeysTab"));
  toListKeyBox = KeyList("toListKeyBox", tab3);
  selectWordKeyBox = KeyList("selectWordKeyBox", tab3);
  leaveListKeyBox = KeyList("leaveListKeyBox", tab3);
  addWordKeyBox = KeyList("addWordKeyBox", tab3);
  dictionaryOnOffKeyBox = KeyList("dictionaryOnOffKeyBox", tab3);
  auto* grid3 = new QGridLayout(tab3);
  // Grid rows follow this order, one label and one box per row, with the stretch in the row after
  // the last.
  const std::pair<const char*, QComboBox*> keyRows[] = {
      {texts::kKeyToListLabel, toListKeyBox},         {texts::kKeySelectLabel, selectWordKeyBox},
      {texts::kKeyExitListLabel, leaveListKeyBox},    {texts::kKeyAddWordLabel, addWordKeyBox},
      {texts::kKeyOnOffLabel, dictionaryOnOffKeyBox},
  };
  int row = 0;
  for (const auto& [label, box] : keyRows) {
    grid3->addWidget(new QLabel(QString::fromUtf8(label), tab3), row, 0);
    grid3->addWidget(box, row++, 1);
  }
  grid3->setRowStretch(row, 1);
  tabs->addTab(tab3, UiText(texts::kHotKeysTab));
  // The tab reads and writes the main window's settings itself, apart from the parameter table;
  // addTab reparents it into the tab widget.
  documentsTab_ = new DocumentsTab(main_->settings(), main_->prompter());
  tabs->addTab(documentsTab_, UiText(texts::kDocumentsTab));

  auto* tab4 = new QWidget;
  tab4->setObjectName(QStringLiteral("suggestionsTab"));
  smartSuggestionsBox = new QCheckBox(UiText(texts::kSmartSuggestions), tab4);
  smartSuggestionsBox->setObjectName(QStringLiteral("smartSuggestionsBox"));
  auto* smartHint = new QLabel(UiText(texts::kSmartSuggestionsNote), tab4);
  smartHint->setWordWrap(true);
  auto* grid4 = new QVBoxLayout(tab4);
  grid4->addWidget(smartSuggestionsBox);
  grid4->addWidget(smartHint);
  grid4->addStretch(1);
  tabs->addTab(tab4, UiText(texts::kSuggestionsTab));

  // Buttons are not auto-default and none is made default, so Enter in a line edit or list does
  // not press OK.
  auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* okButton = button("okButton", UiText(texts::kOk), UiText(texts::kOkHint));
  QPushButton* cancelButton = button("cancelButton", UiText(texts::kCancel), UiText(texts::kCancelHint));
  QPushButton* defaultsButton =
      button("defaultsButton", UiText(texts::kDefaults), UiText(texts::kDefaultsHint));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  buttons->addWidget(defaultsButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addLayout(buttons);

  connect(textFontButton, &QPushButton::clicked, this, &ParamsDialog::chooseTextFont);
  connect(listFontButton, &QPushButton::clicked, this, &ParamsDialog::chooseListFont);
  connect(autosaveBox, &QCheckBox::clicked, this, &ParamsDialog::autosaveClicked);
  connect(okButton, &QPushButton::clicked, this, &ParamsDialog::okClicked);
  connect(cancelButton, &QPushButton::clicked, this, &ParamsDialog::cancelClicked);
  connect(defaultsButton, &QPushButton::clicked, this, &ParamsDialog::restoreDefaults);

  // Key preview: F1 wherever the focus is.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // Fills every control from the stored table and the current smart mode before tab 0 is shown.
  setUp();
  tabs->setCurrentIndex(0);
}

// read_ keeps the table as loaded, so that okClicked can write back the switches the dialog does
// not show.
void ParamsDialog::setUp() {
  LoadParamTable(main_->folder(), true, read_);
  smartSuggestionsBox->setChecked(main_->smartMode()->isOn());
  showTable(read_);
}

// kClovar "1" checks the start switch, and any save period other than "0" checks autosave; the key
// lists get the stored values, with the stored comments as tooltips.
void ParamsDialog::showTable(const ParamTable& table) {
  dictionaryAtStartBox->setChecked(table[kClovar].Value == "1");
  autosaveBox->setChecked(table[kSavePeriod].Value != "0");
  autosavePeriodBox->setEditText(ToQString(table[kSavePeriod].Value));
  // Fonts are decoded by ToShownFont over the dialog's own font in black.
  const ShownFont base{font(), Qt::black};
  for (auto [label, index] : {std::pair{textFontSample, kFontText}, std::pair{listFontSample, kFontClovar}}) {
    try {
      const FontRecord record = StringToFont(table[index].Value);
      (index == kFontText ? textCharset_ : listCharset_) = record.charset;
      const ShownFont shown = ToShownFont(record, base);
      label->setFont(shown.font);
      QPalette pal = label->palette();
      pal.setColor(QPalette::WindowText, shown.color);
      label->setPalette(pal);
    } catch (const Error&) {
      // A damaged font is shown as the default one; OK stores what is shown.
    }
  }
  const std::pair<QComboBox*, int> keys[] = {{toListKeyBox, kKeyKClovar},
                                             {leaveListKeyBox, kKeyExitClovar},
                                             {addWordKeyBox, kKeyAddClovar},
                                             {dictionaryOnOffKeyBox, kKeyOnOffClovar},
                                             {selectWordKeyBox, kKeySelectClovar}};
  for (const auto& [box, index] : keys) {
    box->setEditText(ToQString(table[index].Value));
    box->setToolTip(ToQString(table[index].Comment));
  }
  for (int k = 0; k < 5; ++k) signGroupEdits[k]->setText(QString::fromUtf8(kInitialSigns[k]));
}

// The chosen font is shown in the sample and emitted at once, before OK; the table is written only
// on OK, and a cancelled font dialog changes nothing.
void ParamsDialog::chooseTextFont() {
  // Opens at the font in use, so that OK without a change keeps it.
  if (auto chosen = prompter_.chooseFont(this, textFontSample->font())) {
    textFontSample->setFont(*chosen);
    emit textFontChosen(*chosen);
  }
}

// Same as chooseTextFont, for the list font sample and listFontChosen.
void ParamsDialog::chooseListFont() {
  if (auto chosen = prompter_.chooseFont(this, listFontSample->font())) {
    listFontSample->setFont(*chosen);
    emit listFontChosen(*chosen);
  }
}

// Each click on the box, checking or unchecking, sets the period to "0"; with the box checked, OK
// passes whatever is typed to ParseSavePeriod.
void ParamsDialog::autosaveClicked() { autosavePeriodBox->setEditText(QStringLiteral("0")); }

void ParamsDialog::okClicked() {
  // Everything is checked before anything is applied or written.
  std::array<std::string, 5> groups;
  // Each group must convert to CP1251 without loss; a sign with no CP1251 form names its group,
  // counted from 1, and stops OK.
  for (int k = 0; k < 5; ++k) {
    std::size_t unmappable = 0;
    groups[k] = ToCp1251(signGroupEdits[k]->text(), &unmappable);
    if (unmappable > 0) {
      prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention),
                       UiText(texts::kSignGroupUnmappable).arg(k + 1));
      return;
    }
  }
  std::string problem;
  // SignGroupValue joins the five groups into one value and reports a rejected group in problem; a
  // non-empty problem stops OK and shows that text.
  const std::string signs = SignGroupValue(groups, problem);
  if (!problem.empty()) {
    prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention),
                     QString::fromStdString(problem) + UiText(texts::kFixTheGroup));
    return;
  }
  std::uint32_t minutes = 0;
  const std::string period = Cut(autosavePeriodBox->currentText());
  // The period is parsed only when autosave is checked; an unchecked box writes "0" whatever the
  // field holds.
  if (autosaveBox->isChecked() && !ParseSavePeriod(period, minutes, problem)) {
    prompter_.inform(this, QMessageBox::Warning, UiText(texts::kAttention),
                     QString::fromStdString(problem) + UiText(texts::kEnterMinutesUpTo).arg(kMaxSavePeriod));
    return;
  }

  // The table is built afresh: names and comments come from the defaults, values from the
  // controls.
  const ParamTable defaults = DefaultParamTable();
  ParamTable table;
  auto fill = [&](int index, const std::string& value) {
    table[index].set(defaults[index].Name, value, defaults[index].Comment);
  };
  fill(kClovar, dictionaryAtStartBox->isChecked() ? "1" : "0");
  fill(kSavePeriod, autosaveBox->isChecked() ? period : std::string("0"));
  // The value comes from the sample label's font and text colour, with the charset last read for
  // that font put back when there is one.
  auto fontText = [](const QLabel* label, const std::optional<int>& charset) {
    FontRecord record = ToFontRecord(label->font(), label->palette().color(QPalette::WindowText));
    if (charset) record.charset = charset;
    return FontToString(record);
  };
  fill(kFontText, fontText(textFontSample, textCharset_));
  fill(kFontClovar, fontText(listFontSample, listCharset_));
  fill(kKeyKClovar, Cut(toListKeyBox->currentText()));
  fill(kKeyExitClovar, Cut(leaveListKeyBox->currentText()));
  fill(kKeyAddClovar, Cut(addWordKeyBox->currentText()));
  fill(kKeyOnOffClovar, Cut(dictionaryOnOffKeyBox->currentText()));
  fill(kKeySelectClovar, Cut(selectWordKeyBox->currentText()));
  // The joined sign groups go under the name Deistvai with an empty comment.
  table[kDeistvia].set("Deistvai", signs, "");
  // Switches the dialog does not show are written back as read, never emptied.
  for (int index : {kVirtualKLABA, kZbykKLABA})
    table[index] = read_[index].Value.empty() ? defaults[index] : read_[index];

  // A false result from ApplyParams means a restart is needed; the table is saved in either case,
  // and an Error from any of these steps stops before the documents tab.
  bool restart = false;
  try {
    restart = !main_->ApplyParams(table, ParamsSource{false, autosaveBox->isChecked()});
    SaveParamTable(main_->folder(), table);
    if (smartSuggestionsBox->isChecked() != main_->smartMode()->isOn())
      main_->smartMode()->setOn(smartSuggestionsBox->isChecked());
  } catch (const Error& e) {
    ShowError(prompter_, this, e);
    return;
  }
  // The documents tab is applied after the table, so a failure there leaves the table saved and
  // the dialog open.
  if (!documentsTab_->apply()) return;  // the window follows the format through its settings
  prompter_.inform(this, QMessageBox::Information, UiText(texts::kAttention),
                   UiText(texts::kSettingsAccepted));
  // With WA_DeleteOnClose, close() deletes the dialog later, so main_ can still be used on the
  // next line.
  close();
  // After the settings are written, so that the next start finds them.
  if (restart) main_->close();
}

void ParamsDialog::cancelClicked() { close(); }

// The defaults are written first; if that fails, the controls stay as they were.
void ParamsDialog::restoreDefaults() {
  try {
    SaveParamTable(main_->folder(), DefaultParamTable());
  } catch (const Error& e) {
    ShowError(prompter_, this, e);
    return;
  }
  // The dialog shows what was restored, and the fonts are back in the window at once.
  const ParamTable defaults = DefaultParamTable();
  read_ = defaults;
  textCharset_.reset();
  listCharset_.reset();
  showTable(defaults);
  emit textFontChosen(textFontSample->font());
  emit listFontChosen(listFontSample->font());
  // showDefaults picks CP1251 and clears the reopen box, and apply writes them at once, so the
  // defaults take effect without OK.
  documentsTab_->showDefaults();
  if (!documentsTab_->apply()) return;  // the window follows the format through its settings
  prompter_.inform(this, QMessageBox::Information, UiText(texts::kAttention),
                   UiText(texts::kSettingsRestored));
}

// Installed on every child, so keys are seen wherever the focus is; releases rather than presses
// trigger the actions.
bool ParamsDialog::eventFilter(QObject* watched, QEvent* event) {
  // A press only records that an Esc began in this dialog; its release decides.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    escapePressed_ = true;
  } else if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1) {
      ShowHelpTopic(QStringLiteral("22"));
      return true;
    }
    // Only an Esc pressed here closes the dialog: the release of an Esc that
    // closed a message box above it belongs to that box.
    if (key->key() == Qt::Key_Escape && std::exchange(escapePressed_, false)) {
      close();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tarvil
