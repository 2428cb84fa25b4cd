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
#include "text/qtext.h"
#include "texts/dictionaries.h"
#include "texts/document.h"
#include "texts/menus.h"
#include "texts/window.h"
#include "typing/typing_assistant.h"

#include <QPlainTextEdit>
#include <algorithm>

namespace tarvil {
// Builds the menu bar in the order File, Edit, Format, View, Tools and Help. Every menu and item
// gets an object name, which the icon loop at the end relies on. textArea_ and zoom_ must exist
// before this runs, because their signals and slots are connected here.
void MainWindow::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));

  // Makes a menu owned by the window and hangs it on the bar or on another menu. The menu and its
  // menuAction get the same object name, so a QAction lookup by that name finds the entry that
  // opens the submenu.
  auto submenu = [this](QWidget* parentMenu, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    // Anything that is not a QMenuBar is taken to be a QMenu, so callers pass only the bar or a
    // menu built here.
    if (auto* mb = qobject_cast<QMenuBar*>(parentMenu))
      mb->addMenu(menu);
    else
      static_cast<QMenu*>(parentMenu)->addMenu(menu);
    return menu;
  };
  // Adds one captioned item with its shortcut (an empty QKeySequence means none) and returns it,
  // so that callers can keep it in actions_.
  auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                     void (MainWindow::*command)()) {
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // A null command leaves the item unconnected here; the zoom items are wired to zoom_ a few
    // lines below instead.
    if (command) connect(action, &QAction::triggered, this, command);
    return action;
  };

  QMenu* file = submenu(bar, "fileMenu", UiText(texts::kFileMenu));
  item(file, "newAction", UiText(texts::kNewMenuItem), QKeySequence(Qt::CTRL | Qt::Key_N),
       &MainWindow::newDocument);
  item(file, "openAction", UiText(texts::kOpenMenuItem), QKeySequence(Qt::CTRL | Qt::Key_O),
       &MainWindow::openDocument);
  actions_.recentMenu = submenu(file, "recentMenu", UiText(texts::kRecentMenu));
  item(file, "saveAction", UiText(texts::kSave), QKeySequence(Qt::CTRL | Qt::Key_S),
       &MainWindow::saveDocument);
  item(file, "saveAsAction", UiText(texts::kSaveAs), {}, &MainWindow::saveDocumentAs);
  item(file, "printAction", UiText(texts::kPrint), {}, &MainWindow::printDocument);
  item(file, "pageSetupAction", UiText(texts::kPageSetup), {}, &MainWindow::setUpPage);
  item(file, "exitAction", UiText(texts::kExit), {}, &MainWindow::exitProgram);

  QMenu* edit = submenu(bar, "editMenu", UiText(texts::kEditMenu));
  item(edit, "undoAction", UiText(texts::kCancelWork), QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undo);
  // The field is set before its shortcuts are asked for, because WindowKeys knows an action only
  // by comparing it with the actions_ fields; asked earlier, it would return no keys.
  actions_.Redo = item(edit, "Redo", UiText(texts::kRedo), {}, &MainWindow::redo);
  actions_.Redo->setShortcuts(WindowKeys(actions_.Redo));
  // Redo starts disabled and then follows the text area: redoAvailable(true) enables it and
  // redoAvailable(false) disables it again.
  actions_.Redo->setEnabled(false);
  connect(textArea_, &QPlainTextEdit::redoAvailable, actions_.Redo, &QAction::setEnabled);
  item(edit, "editSeparator", QStringLiteral("-----------------"), {}, nullptr);
  item(edit, "cutAction", UiText(texts::kCut), QKeySequence(Qt::CTRL | Qt::Key_X), &MainWindow::cut);
  item(edit, "copyAction", UiText(texts::kCopy), QKeySequence(Qt::CTRL | Qt::Key_C), &MainWindow::copy);
  item(edit, "pasteAction", UiText(texts::kPaste), QKeySequence(Qt::CTRL | Qt::Key_V), &MainWindow::paste);
  item(edit, "selectAllAction", UiText(texts::kSelectAll), QKeySequence(Qt::CTRL | Qt::Key_A),
       &MainWindow::selectAll);
  edit->addSeparator();
  actions_.findAction = item(edit, "findAction", UiText(texts::kFindAndReplaceMenuItem),
                             QKeySequence(Qt::CTRL | Qt::Key_H), nullptr);

  QMenu* format = submenu(bar, "formatMenu", UiText(texts::kFormatMenu));
  item(format, "fontAction", UiText(texts::kFont), QKeySequence(Qt::CTRL | Qt::Key_F),
       &MainWindow::chooseFont);

  QMenu* view = submenu(bar, "View", UiText(texts::kViewMenu));
  actions_.ZoomIn = item(view, "ZoomIn", UiText(texts::kZoomIn), {}, nullptr);
  actions_.ZoomOut = item(view, "ZoomOut", UiText(texts::kZoomOut), {}, nullptr);
  actions_.ZoomReset = item(view, "ZoomReset", UiText(texts::kZoomReset), {}, nullptr);
  // The zoom items drive the TextZoom object directly, not a window slot.
  connect(actions_.ZoomIn, &QAction::triggered, zoom_, &TextZoom::zoomIn);
  connect(actions_.ZoomOut, &QAction::triggered, zoom_, &TextZoom::zoomOut);
  connect(actions_.ZoomReset, &QAction::triggered, zoom_, &TextZoom::reset);
  // Shortcuts are set only once all three fields are assigned, for the same reason as Redo's;
  // KeepHotKeysFree may later take some of them away.
  for (QAction* action : {actions_.ZoomIn, actions_.ZoomOut, actions_.ZoomReset})
    action->setShortcuts(WindowKeys(action));

  QMenu* service = actions_.toolsMenu = submenu(bar, "toolsMenu", UiText(texts::kToolsMenu));
  actions_.dictionaryMenu = submenu(service, "dictionaryMenu", UiText(texts::kDictionaryMenu));
  // F6, F8 and F9 are only the starting keys; ApplyHotKeysAndSigns later sets the mode item's
  // shortcut to the configured switch key, or clears it when that key's code is 0.
  actions_.dictionaryEditorAction = item(service, "dictionaryEditorAction", UiText(texts::kDictionaryEditor),
                                         QKeySequence(Qt::Key_F6), nullptr);
  actions_.dictionaryModeAction =
      item(service, "dictionaryModeAction", UiText(texts::kDictionaryOn), QKeySequence(Qt::Key_F8), nullptr);
  service->addSeparator();
  actions_.smartSuggestionsAction =
      item(service, "smartSuggestionsAction", UiText(texts::kSmartSuggestions), QKeySequence(), nullptr);
  actions_.teachAction = item(service, "teachAction", UiText(texts::kTeachMenuItem), QKeySequence(), nullptr);
  actions_.forgetLearnedAction =
      item(service, "forgetLearnedAction", UiText(texts::kForgetLearnedMenuItem), QKeySequence(), nullptr);
  service->addSeparator();
  actions_.parametersAction =
      item(service, "parametersAction", UiText(texts::kParameters), QKeySequence(Qt::Key_F9), nullptr);

  QMenu* help = submenu(bar, "helpMenu", UiText(texts::kHelp));
  actions_.helpAction =
      item(help, "helpAction", UiText(texts::kHelpContents), QKeySequence(Qt::Key_F1), nullptr);
  actions_.aboutAction = item(help, "aboutAction", UiText(texts::kAboutProgram), {}, nullptr);

  // Object names paired with theme icon names, applied once every menu exists; the tool bar's
  // actions carry other names, so they are not matched.
  const std::pair<const char*, const char*> icons[] = {{"newAction", "document-new"},
                                                       {"openAction", "document-open"},
                                                       {"recentMenu", "document-open-recent"},
                                                       {"saveAction", "document-save"},
                                                       {"saveAsAction", "document-save-as"},
                                                       {"printAction", "document-print"},
                                                       {"pageSetupAction", "document-page-setup"},
                                                       {"exitAction", "application-exit"},
                                                       {"undoAction", "edit-undo"},
                                                       {"cutAction", "edit-cut"},
                                                       {"copyAction", "edit-copy"},
                                                       {"pasteAction", "edit-paste"},
                                                       {"selectAllAction", "edit-select-all"},
                                                       {"fontAction", "preferences-desktop-font"},
                                                       {"Redo", "edit-redo"},
                                                       {"ZoomIn", "zoom-in"},
                                                       {"ZoomOut", "zoom-out"},
                                                       {"ZoomReset", "zoom-original"},
                                                       {"dictionaryMenu", "accessories-dictionary"},
                                                       {"dictionaryEditorAction", "accessories-text-editor"},
                                                       {"parametersAction", "preferences-system"},
                                                       {"helpAction", "help-contents"},
                                                       {"aboutAction", "help-about"}};
  // findChildren searches the whole tree below the window, so it reaches items inside menus and
  // the submenu entries named like their menus. A name with no match sets nothing, and every match
  // gets the icon.
  for (const auto& [name, icon] : icons)
    for (QAction* action : findChildren<QAction*>(QString::fromLatin1(name)))
      action->setIcon(AppIcon(QString::fromLatin1(icon)));
}

// Builds a fixed, unmovable tool bar with 32-pixel icons from the table below, in the table's
// order.
void MainWindow::BuildToolBar() {
  toolBar_ = addToolBar(UiText(texts::kToolBar));
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setIconSize(QSize(32, 32));
  toolBar_->setMovable(false);

  // One row of the table: a null hint marks a separator, command is the window slot a press calls,
  // and handle, when set, names the actions_ field that receives the new action.
  struct Button {
    const char* name;
    const char* hint;
    const char* theme;
    void (MainWindow::*command)();
    QAction* MainActions::*handle = nullptr;
  };
  const Button buttons[] = {
      {"cutButton", texts::kCut, "edit-cut", &MainWindow::cut},
      {"pasteButton", texts::kPaste, "edit-paste", &MainWindow::paste},
      {"copyButton", texts::kCopy, "edit-copy", &MainWindow::copy},
      {"selectAllButton", texts::kSelectAll, "edit-select-all", &MainWindow::selectAll},
      {"clipboardSeparator", nullptr, nullptr, nullptr},
      {"newDocumentButton", texts::kNewDocument, "document-new", &MainWindow::newDocument},
      {"openDocumentButton", texts::kOpen, "document-open", &MainWindow::openDocument},
      {"saveButton", texts::kSave, "document-save", &MainWindow::saveDocument},
      {"saveAsButton", texts::kSaveAs, "document-save-as", &MainWindow::saveDocumentAs},
      {"printButton", texts::kPrint, "document-print", &MainWindow::printDocument},
      {"documentSeparator", nullptr, nullptr, nullptr},
      {"dictionaryOnButton", texts::kDictionaryOn, "accessories-dictionary", nullptr,
       &MainActions::dictionaryOnButton},
      {"dictionaryOffButton", texts::kDictionaryOff, "process-stop", nullptr,
       &MainActions::dictionaryOffButton},
      {"dictionarySeparator", nullptr, nullptr, nullptr},
      {"parametersButton", texts::kProgramParameters, "preferences-system", nullptr,
       &MainActions::parametersButton},
      {"dictionaryEditorButton", texts::kDictionaryEditor, "accessories-text-editor", nullptr,
       &MainActions::dictionaryEditorButton},
      {"helpButton", texts::kHelp, "help-contents", nullptr, &MainActions::helpButton},
      {"exitSeparator", nullptr, nullptr, nullptr},
      {"exitButton", texts::kExit, "application-exit", &MainWindow::exitProgram},
  };
  for (const Button& b : buttons) {
    QAction* action;
    if (!b.hint) {
      action = toolBar_->addSeparator();
    } else {
      // hint is UTF-8 text used both as the button's text and as its tooltip; theme picks the icon
      // through AppIcon.
      action = toolBar_->addAction(AppIcon(QString::fromLatin1(b.theme)), QString::fromUtf8(b.hint));
      action->setToolTip(QString::fromUtf8(b.hint));
      if (b.command) connect(action, &QAction::triggered, this, b.command);
      // For the dictionaryOnButton row this stores the action in actions_.dictionaryOnButton,
      // which is why the line after the loop can disable the off button.
      if (b.handle) actions_.*b.handle = action;
    }
    action->setObjectName(QString::fromLatin1(b.name));
    // The widget that shows the action gets the same name, so both the action and its button can
    // be found by the row's name; separators are named too.
    if (QWidget* w = toolBar_->widgetForAction(action)) w->setObjectName(QString::fromLatin1(b.name));
  }
  // Dictionary mode starts off: only "Включить словарь" can be pressed.
  actions_.dictionaryOffButton->setEnabled(false);
}

// Lays out three fixed-width panels for the StatusPanel texts, followed by a right-aligned label
// for the word counts that stretches over the rest.
void MainWindow::BuildStatusBar() {
  statusBar_ = statusBar();
  statusBar_->setObjectName(QStringLiteral("statusBar"));
  const int designWidths[3] = {165, 200, 50};
  for (int i = 0; i < 3; ++i) {
    auto* label = new ElidedLabel(statusBar_);
    label->setObjectName(QStringLiteral("statusPanel%1").arg(i));
    label->setContentsMargins(0, 0, 0, 0);
    label->setFixedWidth(designWidths[i]);
    statusBar_->addWidget(label);
    // panels_ is indexed by StatusPanel cast to int, as below, so the panels are created in that
    // enum's order.
    panels_[i] = label;
  }
  // In a narrow window the dictionary's name gives way first: the mode, the
  // autosave state and the counts in brief keep their room.
  panels_[static_cast<int>(StatusPanel::kDictionary)]->setSizePolicy(QSizePolicy::Ignored,
                                                                     QSizePolicy::Preferred);
  auto* counts = new ElidedLabel(statusBar_);
  counts->setObjectName(QStringLiteral("WordCounts"));
  counts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  statusBar_->addWidget(counts, 1);
  countsLabel_ = counts;
}

// Default shortcuts for Redo and the three zoom actions, matched by comparing the pointer with the
// actions_ fields; any other action gets an empty list.
QList<QKeySequence> MainWindow::WindowKeys(const QAction* action) const {
  if (action == actions_.Redo)
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
  if (action == actions_.ZoomIn)
    return {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)};
  if (action == actions_.ZoomOut) return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
  if (action == actions_.ZoomReset) return {QKeySequence(Qt::CTRL | Qt::Key_0)};
  return {};
}

// Gives Redo and each zoom action its default shortcuts, minus those whose key is one of the
// session's hot keys, so that a hot key does not also trigger these items.
void MainWindow::KeepHotKeysFree() {
  const auto hotKeys = session_.hotKeys().all();
  for (QAction* action : {actions_.Redo, actions_.ZoomIn, actions_.ZoomOut, actions_.ZoomReset}) {
    QList<QKeySequence> kept;
    // Starts from WindowKeys each time, not from the current shortcuts, so a key dropped earlier
    // comes back once it is no longer a hot key.
    for (const QKeySequence& keys : WindowKeys(action)) {
      // Only the first combination's key is compared, and key() drops the modifiers. When the
      // virtual key for Qt::Key_Y is a hot key, Redo keeps only Ctrl+Shift+Z.
      const std::uint16_t code = VirtualKeyFromQtKey(keys[0].key());
      // A key with no virtual-key counterpart (code 0) cannot clash with a hot key, so it is kept.
      if (code == 0 || std::find(std::begin(hotKeys), std::end(hotKeys), code) == std::end(hotKeys))
        kept.append(keys);
    }
    action->setShortcuts(kept);
  }
}

}  // namespace tarvil
