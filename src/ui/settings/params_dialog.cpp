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
#include "typing/smart_mode.h"
#include "settings/param_table.h"
#include "settings/documents_tab.h"
#include "settings/qfont_text.h"
#include "text/qtext.h"
#include "app/messages.h"

namespace tarvil {
namespace {

using texts::kAttention;
const char* const kKeyNames[] = {"ENTER", "UP",  "DOWN", "NEXT", "RIGHT", "LEFT", "ESC", "F2",
                                 "F3",    "F4",  "F5",   "F6",   "F7",    "F8",   "F9",  "F10"};

QLabel* Bold(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QComboBox* KeyList(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  box->setCompleter(nullptr);  // «F1» typed must not become the listed «F10»
  for (const char* key : kKeyNames) box->addItem(QString::fromLatin1(key));
  box->setCurrentIndex(-1);
  return box;
}

QLabel* Sample(const char* name, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("Образец текста"), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFixedSize(280, 60);
  label->setWordWrap(true);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, QColor(0xff, 0xfb, 0xf0));  // cream
  label->setPalette(pal);
  return label;
}

const char* const kInitialSigns[] = {".!?", ",:;", "-+=", "<{([", ">])}"};

std::string Cut(const QString& text) { return ToCp1251(text).substr(0, TParamRecord::kValueCapacity); }

}  // namespace

QString ParameterTitle(int index) {
  switch (index) {
    case kClovar: return QStringLiteral("«Включать режим словаря при запуске программы»");
    case kFontText: return QStringLiteral("«Шрифт текста»");
    case kFontClovar: return QStringLiteral("«Шрифт текста в словаре»");
    case kSavePeriod: return QStringLiteral("«Сохранять документ каждые … минут»");
    case kKeyKClovar: return QStringLiteral("«Клавиша для перехода к словарю»");
    case kKeyExitClovar: return QStringLiteral("«Клавиша выхода из словаря»");
    case kKeyAddClovar: return QStringLiteral("«Клавиша для добавления слова к словарю»");
    case kKeyOnOffClovar: return QStringLiteral("«Клавиша включения/выключения словаря»");
    case kKeySelectClovar: return QStringLiteral("«Клавиша подтверждение выбора слова»");
    case kDeistvia: return QStringLiteral("«Действия» (группы знаков)");
    case kVirtualKLABA: return QStringLiteral("«Виртуальная клавиатура»");
    case kZbykKLABA: return QStringLiteral("«Звуковая клавиатура»");
    default: return QString::number(index);
  }
}

TFormParams::TFormParams(TForm1* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint), main_(mainWindow) {
  setObjectName(QStringLiteral("FormParams"));
  setWindowTitle(QStringLiteral("Параметры поведения программы"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  resize(576, 365);

  sPageControl1 = new QTabWidget(this);
  sPageControl1->setObjectName(QStringLiteral("sPageControl1"));

  auto* tab1 = new QWidget;
  tab1->setObjectName(QStringLiteral("sTabSheet1"));
  ChClovar = new QCheckBox(
      QStringLiteral("Включать режим словаря выбранного по умолчанию, при запуске программы? "), tab1);
  ChClovar->setObjectName(QStringLiteral("ChClovar"));
  FontText = Sample("FontText", tab1);
  auto* sButton1 = new QPushButton(QStringLiteral("Шрифт текста"), tab1);
  sButton1->setObjectName(QStringLiteral("sButton1"));
  FontClovar = Sample("FontClovar", tab1);
  auto* sButton3 = new QPushButton(QStringLiteral("Шрифт текста в словаре"), tab1);
  sButton3->setObjectName(QStringLiteral("sButton3"));
  auto* grid1 = new QGridLayout(tab1);
  grid1->addWidget(ChClovar, 0, 0, 1, 2);
  grid1->addWidget(FontText, 1, 0);
  grid1->addWidget(sButton1, 1, 1, Qt::AlignLeft);
  grid1->addWidget(FontClovar, 2, 0);
  grid1->addWidget(sButton3, 2, 1, Qt::AlignLeft);
  grid1->setRowStretch(3, 1);
  sPageControl1->addTab(tab1, QStringLiteral("При загрузке"));

  auto* tab2 = new QWidget;
  tab2->setObjectName(QStringLiteral("sTabSheet2"));
  ChSaveDoc = new QCheckBox(QStringLiteral("Сохранять документ каждые"), tab2);
  ChSaveDoc->setObjectName(QStringLiteral("ChSaveDoc"));
  PeriodSaveComboBox = new QComboBox(tab2);
  PeriodSaveComboBox->setObjectName(QStringLiteral("PeriodSaveComboBox"));
  PeriodSaveComboBox->setEditable(true);
  PeriodSaveComboBox->setCompleter(nullptr);  // «1» typed must not become the listed «10»
  PeriodSaveComboBox->addItems({"0", "5", "10", "30", "60"});
  auto* sLabel7 = new QLabel(QStringLiteral("минут. (0-автосохранение отключено)"), tab2);
  sLabel7->setObjectName(QStringLiteral("sLabel7"));
  auto* sLabel6 = new QLabel(
      QStringLiteral("Если документ не сохранен, то он сохряняеться в каталоге (несохраненые). "), tab2);
  sLabel6->setObjectName(QStringLiteral("sLabel6"));
  auto* sLabel8 = Bold(QStringLiteral("Действия:"), tab2);
  sLabel8->setObjectName(QStringLiteral("sLabel8"));
  auto* grid2 = new QGridLayout(tab2);
  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(ChSaveDoc);
  saveRow->addWidget(PeriodSaveComboBox);
  saveRow->addWidget(sLabel7);
  saveRow->addStretch();
  grid2->addLayout(saveRow, 0, 0, 1, 3);
  grid2->addWidget(sLabel6, 1, 0, 1, 3);
  grid2->addWidget(sLabel8, 2, 0, 1, 3);
  const char* const pictures[] = {"б_з_б >> бз_Б", "б_з_б >> бз_б", "бз_б >> б_з_б",
                                  "б_з_б >> б_зб", "б_з_б >> бзб"};
  for (int k = 0; k < 5; ++k) {
    Edits[k] = new QLineEdit(QString::fromUtf8(kInitialSigns[k]), tab2);
    Edits[k]->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
    QFont bold = Edits[k]->font();
    bold.setBold(true);
    Edits[k]->setFont(bold);
    grid2->addWidget(Bold(QStringLiteral("%1.").arg(k + 1), tab2), 3 + k, 0);
    grid2->addWidget(Edits[k], 3 + k, 1);
    grid2->addWidget(Bold(QString::fromUtf8(pictures[k]), tab2), 3 + k, 2);
  }
  grid2->setRowStretch(8, 1);
  sPageControl1->addTab(tab2, QStringLiteral("Общие"));

  auto* tab3 = new QWidget;
  tab3->setObjectName(QStringLiteral("sTabSheet3"));
  KV_K_CLOVAR = KeyList("KV_K_CLOVAR", tab3);
  KV_SELECT_CLOVA = KeyList("KV_SELECT_CLOVA", tab3);
  KV_EXIT_CLOVAR = KeyList("KV_EXIT_CLOVAR", tab3);
  KV_ADD_CLOVA = KeyList("KV_ADD_CLOVA", tab3);
  KV_ON_OFF_CLOVAR = KeyList("KV_ON_OFF_CLOVAR", tab3);
  auto* grid3 = new QGridLayout(tab3);
  const std::pair<const char*, QComboBox*> keyRows[] = {
      {"Клавиша для перехода к словарю................", KV_K_CLOVAR},
      {"Клавиша подтверждение выбора слова.......", KV_SELECT_CLOVA},
      {"Клавиша выхода из словаря..........................", KV_EXIT_CLOVAR},
      {"Клавиша для добавления слова к словарю...", KV_ADD_CLOVA},
      {"Клавиша включения/выключения словаря.. ", KV_ON_OFF_CLOVAR},
  };
  int row = 0;
  for (const auto& [label, box] : keyRows) {
    grid3->addWidget(new QLabel(QString::fromUtf8(label), tab3), row, 0);
    grid3->addWidget(box, row++, 1);
  }
  grid3->setRowStretch(row, 1);
  sPageControl1->addTab(tab3, QStringLiteral("Горячие клавиши"));
  documentsTab_ = new DocumentsTab(nullptr, &main_->settings());
  sPageControl1->addTab(documentsTab_, QStringLiteral("Документы"));

  auto* tab4 = new QWidget;
  tab4->setObjectName(QStringLiteral("TabSuggestions"));
  ChSmart = new QCheckBox(QStringLiteral("Умные подсказки"), tab4);
  ChSmart->setObjectName(QStringLiteral("ChSmart"));
  auto* smartHint = new QLabel(
      QStringLiteral("Слова в списке идут по частоте, а не по алфавиту; программа учится на том, что вы "
                     "набираете, и после пробела предлагает следующее слово. Alt+1 … Alt+8 берут слово "
                     "из списка по его номеру."),
      tab4);
  smartHint->setWordWrap(true);
  auto* grid4 = new QVBoxLayout(tab4);
  grid4->addWidget(ChSmart);
  grid4->addWidget(smartHint);
  grid4->addStretch(1);
  sPageControl1->addTab(tab4, QStringLiteral("Подсказки"));

  auto button = [this](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* BOK = button("BOK", QStringLiteral("ОК"), QStringLiteral("Применяет настройки и закрывает окно"));
  QPushButton* BCancel = button("BCancel", QStringLiteral("Отмена"), QStringLiteral("Отменяет текущие изменения"));
  QPushButton* sButton2 = button("sButton2", QStringLiteral("Настройки по умолчанию"),
                                 QStringLiteral("Все изменения удаляються"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  buttons->addStretch();
  buttons->addWidget(sButton2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sPageControl1);
  layout->addLayout(buttons);

  connect(sButton1, &QPushButton::clicked, this, &TFormParams::sButton1Click);
  connect(sButton3, &QPushButton::clicked, this, &TFormParams::sButton3Click);
  connect(ChSaveDoc, &QCheckBox::clicked, this, &TFormParams::ChSaveDocClick);
  connect(BOK, &QPushButton::clicked, this, &TFormParams::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TFormParams::BCancelClick);
  connect(sButton2, &QPushButton::clicked, this, &TFormParams::sButton2Click);

  // Key preview: F1 wherever the focus is.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  FormCreate();
  sPageControl1->setCurrentIndex(0);
}

void TFormParams::FormCreate() {
  LoadParamTable(true, read_);
  ChSmart->setChecked(main_->smartMode()->isOn());
  showTable(read_);
}

void TFormParams::showTable(const ParamTable& table) {
  ChClovar->setChecked(table[kClovar].Value == "1");
  ChSaveDoc->setChecked(table[kSavePeriod].Value != "0");
  PeriodSaveComboBox->setEditText(ToQString(table[kSavePeriod].Value));
  const ShownFont base{font(), Qt::black};
  for (auto [label, index] : {std::pair{FontText, kFontText}, std::pair{FontClovar, kFontClovar}}) {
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
  const std::pair<QComboBox*, int> keys[] = {{KV_K_CLOVAR, kKeyKClovar},
                                             {KV_EXIT_CLOVAR, kKeyExitClovar},
                                             {KV_ADD_CLOVA, kKeyAddClovar},
                                             {KV_ON_OFF_CLOVAR, kKeyOnOffClovar},
                                             {KV_SELECT_CLOVA, kKeySelectClovar}};
  for (const auto& [box, index] : keys) {
    box->setEditText(ToQString(table[index].Value));
    box->setToolTip(ToQString(table[index].Comment));
  }
  for (int k = 0; k < 5; ++k) Edits[k]->setText(QString::fromUtf8(kInitialSigns[k]));
}

void TFormParams::sButton1Click() {
  // Opens at the font in use, so that OK without a change keeps it.
  if (auto chosen = Prompter::instance().chooseFont(this, FontText->font())) {
    FontText->setFont(*chosen);
    emit textFontChosen(*chosen);
  }
}

void TFormParams::sButton3Click() {
  if (auto chosen = Prompter::instance().chooseFont(this, FontClovar->font())) {
    FontClovar->setFont(*chosen);
    emit listFontChosen(*chosen);
  }
}

void TFormParams::ChSaveDocClick() { PeriodSaveComboBox->setEditText(QStringLiteral("0")); }

void TFormParams::BOKClick() {
  // Everything is checked before anything is applied or written.
  std::array<std::string, 5> groups;
  for (int k = 0; k < 5; ++k) {
    std::size_t unmappable = 0;
    groups[k] = ToCp1251(Edits[k]->text(), &unmappable);
    if (unmappable > 0) {
      Prompter::instance().inform(this, QMessageBox::Warning, kAttention,
                                  QStringLiteral("В группе %1 есть знаки, которых нет в кодировке "
                                                 "Windows-1251. Исправьте группу.")
                                      .arg(k + 1));
      return;
    }
  }
  std::string problem;
  const std::string signs = SignGroupValue(groups, problem);
  if (!problem.empty()) {
    Prompter::instance().inform(this, QMessageBox::Warning, kAttention,
                                QString::fromStdString(problem) + QStringLiteral(" Исправьте группу."));
    return;
  }
  std::uint32_t minutes = 0;
  const std::string period = Cut(PeriodSaveComboBox->currentText());
  if (ChSaveDoc->isChecked() && !ParseSavePeriod(period, minutes, problem)) {
    Prompter::instance().inform(this, QMessageBox::Warning, kAttention,
                                QString::fromStdString(problem) +
                                    QStringLiteral(" Введите число минут от 0 до %1.").arg(kMaxSavePeriod));
    return;
  }

  const ParamTable defaults = DefaultParamTable();
  ParamTable table;
  auto fill = [&](int index, const std::string& value) {
    table[index].set(defaults[index].Name, value, defaults[index].Comment);
  };
  fill(kClovar, ChClovar->isChecked() ? "1" : "0");
  fill(kSavePeriod, ChSaveDoc->isChecked() ? period : std::string("0"));
  auto fontText = [](const QLabel* label, const std::optional<int>& charset) {
    FontRecord record = ToFontRecord(label->font(), label->palette().color(QPalette::WindowText));
    if (charset) record.charset = charset;
    return FontToString(record);
  };
  fill(kFontText, fontText(FontText, textCharset_));
  fill(kFontClovar, fontText(FontClovar, listCharset_));
  fill(kKeyKClovar, Cut(KV_K_CLOVAR->currentText()));
  fill(kKeyExitClovar, Cut(KV_EXIT_CLOVAR->currentText()));
  fill(kKeyAddClovar, Cut(KV_ADD_CLOVA->currentText()));
  fill(kKeyOnOffClovar, Cut(KV_ON_OFF_CLOVAR->currentText()));
  fill(kKeySelectClovar, Cut(KV_SELECT_CLOVA->currentText()));
  table[kDeistvia].set("Deistvai", signs, "");
  // Switches the dialog does not show are written back as read, never emptied.
  for (int index : {kVirtualKLABA, kZbykKLABA})
    table[index] = read_[index].Value.empty() ? defaults[index] : read_[index];

  bool restart = false;
  try {
    restart = !main_->ApplyParams(table, ParamsSource{false, ChSaveDoc->isChecked()});
    SaveParamTable(table);
    if (ChSmart->isChecked() != main_->smartMode()->isOn()) main_->smartMode()->setOn(ChSmart->isChecked());
  } catch (const Error& e) {
    ShowError(this, e);
    return;
  }
  if (!documentsTab_->apply()) return;  // the window follows the format through its settings
  Prompter::instance().inform(this, QMessageBox::Information, kAttention,
                              texts::kSettingsAccepted);
  close();
  // After the settings are written, so that the next start finds them.
  if (restart) main_->close();
}

void TFormParams::BCancelClick() { close(); }

void TFormParams::sButton2Click() {
  try {
    SaveParamTable(DefaultParamTable());
  } catch (const Error& e) {
    ShowError(this, e);
    return;
  }
  // The dialog shows what was restored, and the fonts are back in the window at once.
  const ParamTable defaults = DefaultParamTable();
  read_ = defaults;
  textCharset_.reset();
  listCharset_.reset();
  showTable(defaults);
  emit textFontChosen(FontText->font());
  emit listFontChosen(FontClovar->font());
  documentsTab_->showDefaults();
  if (!documentsTab_->apply()) return;  // the window follows the format through its settings
  Prompter::instance().inform(this, QMessageBox::Information, kAttention,
                              texts::kSettingsRestored);
}

bool TFormParams::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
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
