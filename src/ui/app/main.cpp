// The program body: the splash for five seconds, then the main window.

#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "app/error_report.h"
#include "app/prompter.h"
#include "app/splash.h"
#include "editor/main_window.h"
#include "text/qtext.h"
#include "texts/window.h"
#include "system/program_dir.h"

int main(int argc, char** argv) {
  tarvil::Application app(argc, argv);
  QApplication::setApplicationName(tarvil::UiText(tarvil::texts::kProgramTitle));

  QTranslator qtRussian;
  if (qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtRussian);

  auto* logo = new tarvil::SplashScreen;
  logo->show();
  logo->raise();
  logo->repaint();

  // The main window is created only after the splash timer has fired and hidden the splash.
  QEventLoop wait;
  QObject::connect(logo->timer(), &QTimer::timeout, &wait, &QEventLoop::quit, Qt::QueuedConnection);
  if (logo->timer()->isActive()) wait.exec();

  const tarvil::ProgramDirChoice place = tarvil::ComputeProgramDir();
  tarvil::Prompter& prompter = app.prompter();
  tarvil::MainWindow form(prompter, place.folder);
  form.tellWhereFilesAreKept(place);
  form.setUp();
  form.show();
  // One file on the command line is opened as "Открыть..." opens it.
  // A text left unsaved by a program that did not close comes first.
  const bool restored = form.OfferRecovery();
  const QStringList arguments = QApplication::arguments().mid(1);
  if (arguments.size() == 1 && !arguments.first().startsWith(QLatin1Char('-')) && restored) {
    prompter.inform(&form, QMessageBox::Information, tarvil::UiText(tarvil::texts::kAttention),
                    tarvil::UiText(tarvil::texts::kCommandLineFileNotOpened).arg(arguments.first()));
  } else if (arguments.size() == 1 && !arguments.first().startsWith(QLatin1Char('-'))) {
    form.openFile(arguments.first());
  } else if (arguments.isEmpty() && !restored) {
    form.ReopenLastDocument();
  } else if (!arguments.isEmpty()) {
    prompter.inform(
        &form, QMessageBox::Warning, tarvil::UiText(tarvil::texts::kAttention),
        tarvil::UiText(tarvil::texts::kCommandLineExtraFiles).arg(arguments.join(QLatin1Char(' '))));
  }
  const int status = QApplication::exec();
  QApplication::processEvents();
  delete logo;
  return status;
}
