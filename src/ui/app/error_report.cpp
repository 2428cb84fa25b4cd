#include "app/error_report.h"

#include <QWidget>

#include "app/prompter.h"
#include "system/error.h"
#include "text/qtext.h"
#include "texts/window.h"

namespace tarvil {

void ShowError(QWidget* parent, const Error& error) {
  Prompter::instance().inform(parent, QMessageBox::Critical, UiText(texts::kErrorTitle),
                              QString::fromStdString(error.fullText()));
}

void ShowError(QWidget* parent, const std::exception& error) {
  if (const auto* e = dynamic_cast<const Error*>(&error)) return ShowError(parent, *e);
  Prompter::instance().inform(parent, QMessageBox::Critical, UiText(texts::kErrorTitle),
                              QString::fromUtf8(error.what()));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    ShowError(activeWindow(), Error(texts::kOutOfMemory));
  } catch (const std::exception& e) {
    ShowError(activeWindow(), e);
  }
  return false;
}

}  // namespace tarvil
