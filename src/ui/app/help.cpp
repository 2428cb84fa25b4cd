/*
 * Locates the help pages and shows them in one shared top-level window that holds a text browser.
 * showTopic builds the path folder + topic + ".htm". It loads the page when that file exists;
 * otherwise it shows an HTML notice naming the missing path. It then brings the window to the
 * front.
 */
#include "app/help.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "system/program_dir.h"
#include "text/qtext.h"
#include "texts/window.h"

namespace tarvil {

QString HelpFolder() {
  // Beside the program in a build or a portable copy; under share/ when installed.
  const QString exeDir = QString::fromStdString(ExecutableDir());
  const QString beside = exeDir + QStringLiteral("help/");
  if (QFileInfo::exists(beside)) return beside;
  // Example: if ExecutableDir gives /opt/t/bin/ and there is no help/ folder there, the result is
  // /opt/t/share/tarvil/help/.
  return QDir::cleanPath(exeDir + QStringLiteral("../share/tarvil/help")) + QLatin1Char('/');
}

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  // Closing the help window does not end the program, even when it is the last window open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(UiText(texts::kHelpTitle));
  resize(640, 520);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
}

HelpWindow* HelpWindow::instance() {
  // It is created without a parent and never deleted, so it lives until the process ends.
  static HelpWindow* window = new HelpWindow;
  return window;
}

void HelpWindow::showTopic(const QString& topic) {
  topic_ = topic;
  const QString page = HelpFolder() + topic + QStringLiteral(".htm");
  if (QFileInfo::exists(page)) {
    // Relative links and pictures in the page are looked up in the help folder.
    browser_->setSearchPaths({HelpFolder()});
    browser_->setSource(QUrl::fromLocalFile(page));
  } else {
    browser_->setHtml(UiText(texts::kHelpMissing).arg(page.toHtmlEscaped()));
  }
  show();
  raise();
  activateWindow();
}

void ShowHelpTopic(const QString& topic) { HelpWindow::instance()->showTopic(topic); }

}  // namespace tarvil
