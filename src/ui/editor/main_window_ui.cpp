// The main window's menu, tool bar and status bar.

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/elided_label.h"
#include "app/icons.h"
#include "editor/main_window.h"
#include "editor/text_zoom.h"
#include "settings/virtual_keys.h"
#include "typing/typing_assistant.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace tarvil {
void TForm1::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  auto submenu = [this](QWidget* parentMenu, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (auto* mb = qobject_cast<QMenuBar*>(parentMenu))
      mb->addMenu(menu);
    else
      static_cast<QMenu*>(parentMenu)->addMenu(menu);
    return menu;
  };
  auto item = [this](QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut, void (TForm1::*command)()) {
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    if (command) connect(action, &QAction::triggered, this, command);
    return action;
  };

  QMenu* file = submenu(bar, "N1", QStringLiteral("Файл"));
  item(file, "N2", QStringLiteral("Создать"), QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::N2Click);
  item(file, "N3", QStringLiteral("Открыть..."), QKeySequence(Qt::CTRL | Qt::Key_O),
       &TForm1::N3Click);
  actions_.NRecent = submenu(file, "NRecent", QStringLiteral("Недавние"));
  item(file, "N4", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S),
       &TForm1::N4Click);
  item(file, "N5", QStringLiteral("Сохранить как..."), {}, &TForm1::N5Click);
  item(file, "N22", QStringLiteral("Печать"), {}, &TForm1::N22Click);
  item(file, "N24", QStringLiteral("Параметры страницы"), {}, &TForm1::N24Click);
  item(file, "N26", QStringLiteral("Выход"), {}, &TForm1::N26Click);

  QMenu* edit = submenu(bar, "N7", QStringLiteral("Правка"));
  item(edit, "N8", QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z),
       &TForm1::N8Click);
  actions_.Redo = item(edit, "Redo", QStringLiteral("Повторить"), {}, &TForm1::redo);
  actions_.Redo->setShortcuts(WindowKeys(actions_.Redo));
  actions_.Redo->setEnabled(false);
  connect(Memo1, &QPlainTextEdit::redoAvailable, actions_.Redo, &QAction::setEnabled);
  item(edit, "N6", QStringLiteral("-----------------"), {}, nullptr);
  item(edit, "N9", QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X),
       &TForm1::N9Click);
  item(edit, "N10", QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C),
       &TForm1::N10Click);
  item(edit, "N11", QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V),
       &TForm1::N11Click);
  item(edit, "N12", QStringLiteral("Выделить всё"), QKeySequence(Qt::CTRL | Qt::Key_A),
       &TForm1::N12Click);
  edit->addSeparator();
  actions_.NFind = item(edit, "NFind", QStringLiteral("Найти и заменить…"),
                        QKeySequence(Qt::CTRL | Qt::Key_H), nullptr);

  QMenu* format = submenu(bar, "N13", QStringLiteral("Формат"));
  item(format, "N14", QStringLiteral("Шрифт"), QKeySequence(Qt::CTRL | Qt::Key_F),
       &TForm1::N14Click);

  QMenu* view = submenu(bar, "View", QStringLiteral("Вид"));
  actions_.ZoomIn = item(view, "ZoomIn", QStringLiteral("Увеличить"), {}, nullptr);
  actions_.ZoomOut = item(view, "ZoomOut", QStringLiteral("Уменьшить"), {}, nullptr);
  actions_.ZoomReset = item(view, "ZoomReset", QStringLiteral("Обычный размер"), {}, nullptr);
  connect(actions_.ZoomIn, &QAction::triggered, zoom_, &TextZoom::zoomIn);
  connect(actions_.ZoomOut, &QAction::triggered, zoom_, &TextZoom::zoomOut);
  connect(actions_.ZoomReset, &QAction::triggered, zoom_, &TextZoom::reset);
  for (QAction* action : {actions_.ZoomIn, actions_.ZoomOut, actions_.ZoomReset})
    action->setShortcuts(WindowKeys(action));

  QMenu* service = actions_.N15 = submenu(bar, "N15", QStringLiteral("Сервис"));
  actions_.N16 = submenu(service, "N16", QStringLiteral("Словарь"));
  actions_.N17 =
      item(service, "N17", QStringLiteral("Редактор словарей"), QKeySequence(Qt::Key_F6), nullptr);
  actions_.N18 =
      item(service, "N18", QStringLiteral("Включить словарь"), QKeySequence(Qt::Key_F8), nullptr);
  service->addSeparator();
  actions_.N27 = item(service, "N27", QStringLiteral("Умные подсказки"), QKeySequence(), nullptr);
  actions_.N28 = item(service, "N28", QStringLiteral("Обучить на текстах…"), QKeySequence(), nullptr);
  actions_.N29 = item(service, "N29", QStringLiteral("Забыть выученное"), QKeySequence(), nullptr);
  service->addSeparator();
  actions_.N23 = item(service, "N23", QStringLiteral("Параметры"), QKeySequence(Qt::Key_F9), nullptr);

  QMenu* help = submenu(bar, "N19", QStringLiteral("Справка"));
  actions_.N20 = item(help, "N20", QStringLiteral("Содержание"), QKeySequence(Qt::Key_F1), nullptr);
  actions_.N21 = item(help, "N21", QStringLiteral("О программе"), {}, nullptr);

  const std::pair<const char*, const char*> icons[] = {
      {"N2", "document-new"},     {"N3", "document-open"},     {"NRecent", "document-open-recent"},
      {"N4", "document-save"},    {"N5", "document-save-as"},  {"N22", "document-print"},
      {"N24", "document-page-setup"}, {"N26", "application-exit"}, {"N8", "edit-undo"},
      {"N9", "edit-cut"},         {"N10", "edit-copy"},        {"N11", "edit-paste"},
      {"N12", "edit-select-all"}, {"N14", "preferences-desktop-font"},
      {"Redo", "edit-redo"}, {"ZoomIn", "zoom-in"}, {"ZoomOut", "zoom-out"},
      {"ZoomReset", "zoom-original"}, {"N16", "accessories-dictionary"}, {"N17", "accessories-text-editor"},
      {"N23", "preferences-system"}, {"N20", "help-contents"}, {"N21", "help-about"}};
  for (const auto& [name, icon] : icons)
    for (QAction* action : findChildren<QAction*>(QString::fromLatin1(name)))
      action->setIcon(AppIcon(QString::fromLatin1(icon)));
}

void TForm1::BuildToolBar() {
  sToolBar1 = addToolBar(QStringLiteral("Панель инструментов"));
  sToolBar1->setObjectName(QStringLiteral("sToolBar1"));
  sToolBar1->setIconSize(QSize(32, 32));
  sToolBar1->setMovable(false);

  struct Button {
    const char* name;
    const char* hint;
    const char* theme;
    void (TForm1::*command)();
    QAction* MainActions::*handle = nullptr;
  };
  const Button buttons[] = {
      {"BCut", "Вырезать", "edit-cut", &TForm1::N9Click},
      {"BPaste", "Вставить", "edit-paste", &TForm1::N11Click},
      {"BCopy", "Копировать", "edit-copy", &TForm1::N10Click},
      {"BSelestAll", "Выделить всё", "edit-select-all", &TForm1::N12Click},
      {"ToolButton1", nullptr, nullptr, nullptr},
      {"BNewDoc", "Новый документ", "document-new", &TForm1::N2Click},
      {"BOpenDoc", "Открыть", "document-open", &TForm1::N3Click},
      {"BSave", "Сохранить", "document-save", &TForm1::N4Click},
      {"BSaveAs", "Сохранить как...", "document-save-as", &TForm1::N5Click},
      {"BPrint", "Печать", "document-print", &TForm1::N22Click},
      {"ToolButton2", nullptr, nullptr, nullptr},
      {"BClovar", "Включить словарь", "accessories-dictionary", nullptr, &MainActions::BClovar},
      {"BNotClovar", "Выключить словарь", "process-stop", nullptr, &MainActions::BNotClovar},
      {"ToolButton5", nullptr, nullptr, nullptr},
      {"BConfig", "Параметры программы", "preferences-system", nullptr, &MainActions::BConfig},
      {"BEditClovari", "Редактор словарей", "accessories-text-editor", nullptr, &MainActions::BEditClovari},
      {"BHelp", "Справка", "help-contents", nullptr, &MainActions::BHelp},
      {"ToolButton6", nullptr, nullptr, nullptr},
      {"BExit", "Выход", "application-exit", &TForm1::N26Click},
  };
  for (const Button& b : buttons) {
    QAction* action;
    if (!b.hint) {
      action = sToolBar1->addSeparator();
    } else {
      action = sToolBar1->addAction(AppIcon(QString::fromLatin1(b.theme)),
                                    QString::fromUtf8(b.hint));
      action->setToolTip(QString::fromUtf8(b.hint));
      if (b.command) connect(action, &QAction::triggered, this, b.command);
      if (b.handle) actions_.*b.handle = action;
    }
    action->setObjectName(QString::fromLatin1(b.name));
    if (QWidget* w = sToolBar1->widgetForAction(action))
      w->setObjectName(QString::fromLatin1(b.name));
  }
  // Dictionary mode starts off: only "Включить словарь" can be pressed.
  actions_.BNotClovar->setEnabled(false);
}

void TForm1::BuildStatusBar() {
  sStatusBar1 = statusBar();
  sStatusBar1->setObjectName(QStringLiteral("sStatusBar1"));
  const int designWidths[3] = {165, 200, 50};
  for (int i = 0; i < 3; ++i) {
    auto* label = new ElidedLabel(sStatusBar1);
    label->setObjectName(QStringLiteral("sStatusBar1Panel%1").arg(i));
    label->setContentsMargins(0, 0, 0, 0);
    label->setFixedWidth(designWidths[i]);
    sStatusBar1->addWidget(label);
    panels_[i] = label;
  }
  // In a narrow window the dictionary's name gives way first: the mode, the
  // autosave state and the counts in brief keep their room.
  panels_[static_cast<int>(StatusPanel::kDictionary)]->setSizePolicy(QSizePolicy::Ignored,
                                                                     QSizePolicy::Preferred);
  auto* counts = new ElidedLabel(sStatusBar1);
  counts->setObjectName(QStringLiteral("WordCounts"));
  counts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sStatusBar1->addWidget(counts, 1);
  countsLabel_ = counts;
}

QList<QKeySequence> TForm1::WindowKeys(const QAction* action) const {
  if (action == actions_.Redo)
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
  if (action == actions_.ZoomIn)
    return {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)};
  if (action == actions_.ZoomOut) return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
  if (action == actions_.ZoomReset) return {QKeySequence(Qt::CTRL | Qt::Key_0)};
  return {};
}

void TForm1::KeepHotKeysFree() {
  const DictionarySession& s = session_;
  const std::uint16_t hotKeys[] = {s.KeyK, s.KeyExit, s.KeyAdd, s.KeyOnOff, s.KeySelect};
  for (QAction* action : {actions_.Redo, actions_.ZoomIn, actions_.ZoomOut, actions_.ZoomReset}) {
    QList<QKeySequence> kept;
    for (const QKeySequence& keys : WindowKeys(action)) {
      const std::uint16_t code = VirtualKeyFromQtKey(keys[0].key());
      if (code == 0 || std::find(std::begin(hotKeys), std::end(hotKeys), code) == std::end(hotKeys))
        kept.append(keys);
    }
    action->setShortcuts(kept);
  }
}

}  // namespace tarvil
