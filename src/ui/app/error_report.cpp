/*
 * Turns exceptions into critical message boxes through a Prompter: an Error shows its full text,
 * and any other std::exception shows its what() string. Application wraps every event delivery, so
 * an exception escaping a handler is shown in a box parented to the active window, and the event
 * is reported as not handled.
 */
#include "app/error_report.h"

#include <QWidget>

#include "system/error.h"
#include "text/qtext.h"
#include "texts/window.h"

namespace tarvil {

void ShowError(Prompter& prompter, QWidget* parent, const Error& error) {
  prompter.inform(parent, QMessageBox::Critical, UiText(texts::kErrorTitle),
                  QString::fromStdString(error.fullText()));
}

void ShowError(Prompter& prompter, QWidget* parent, const std::exception& error) {
  if (const auto* e = dynamic_cast<const Error*>(&error)) return ShowError(prompter, parent, *e);
  prompter.inform(parent, QMessageBox::Critical, UiText(texts::kErrorTitle), QString::fromUtf8(error.what()));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    ShowError(prompter_, activeWindow(), Error(texts::kOutOfMemory));
  } catch (const std::exception& e) {
    ShowError(prompter_, activeWindow(), e);
  }
  return false;
}

}  // namespace tarvil
