/*
 * Rebuilds the recent files submenu each time it is about to show, from the list kept in
 * tarvil.ini, and opens a chosen entry through the open_ callback. note writes a path into that
 * list. choose first checks that the file is still there, and drops and refreshes the entry when
 * it is not.
 */
#include "editor/recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <utility>

#include "app/error_report.h"
#include "app/prompter.h"
#include "system/error.h"
#include "settings/tarvil_ini.h"
#include "system/program_dir.h"
#include "text/qtext.h"
#include "texts/document.h"
#include "texts/window.h"

namespace tarvil {

RecentFiles::RecentFiles(QMenu* menu, std::function<void(const QString&)> open, TarvilIni& settings,
                         Prompter& prompter, QObject* parent)
    : QObject(parent), menu_(menu), open_(std::move(open)), settings_(settings), prompter_(prompter) {
  connect(menu_, &QMenu::aboutToShow, this, &RecentFiles::fill);
}

QStringList RecentFiles::files() const { return settings_.recentFiles(); }

void RecentFiles::note(const QString& path) {
  try {
    settings_.noteRecentFile(QFileInfo(path).absoluteFilePath());  // the menu is filled when it opens
  } catch (const Error& e) {
    // std::exchange sets the flag and returns its old value, so only the first failure to write
    // the list in this object's life shows an error.
    if (!std::exchange(listNotWrittenShown_, true))
      ShowError(prompter_, menu_->parentWidget(), e);  // once, not at every save
  }
}

void RecentFiles::fill() {
  // The chosen item may be the one being triggered now: let it go later.
  for (QAction* old : menu_->actions()) {
    menu_->removeAction(old);
    old->deleteLater();
  }
  const QStringList list = files();
  int number = 0;
  for (const QString& file : list) {
    ++number;
    const bool there = QFileInfo(file).isFile();
    // The mnemonic is the position modulo 10: the first nine entries get &1 to &9, and a tenth
    // gets &0.
    QString text = QStringLiteral("&%1 %2").arg(number % 10).arg(file);
    if (!there) text += UiText(texts::kRecentFileMissingMark);
    QAction* item = menu_->addAction(text);
    item->setObjectName(QStringLiteral("Recent%1").arg(number));
    item->setData(file);
    if (!there) {
      QFont font = item->font();
      font.setItalic(true);
      item->setFont(font);
      item->setToolTip(UiText(texts::kRecentFileMissingHint));
    }
    // The path is captured by value, because the action outlives this loop's local list.
    connect(item, &QAction::triggered, this, [this, file] { choose(file); });
  }
  if (list.isEmpty()) menu_->addAction(UiText(texts::kRecentEmpty))->setEnabled(false);
}

void RecentFiles::choose(const QString& path) {
  // Checked again at the moment of choice, since the file may have gone after the menu was built.
  if (!QFileInfo(path).isFile()) {
    prompter_.inform(menu_->parentWidget(), QMessageBox::Warning, UiText(texts::kAttention),
                     UiText(texts::kRecentFileMissing).arg(path));
    try {
      settings_.dropRecentFile(path);
    } catch (const Error& e) {
      ShowError(prompter_, menu_->parentWidget(), e);
    }
    fill();
    return;
  }
  open_(path);
}

}  // namespace tarvil
