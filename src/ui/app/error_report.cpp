#include "app/error_report.h"

#include <QWidget>

#include "app/prompter.h"
#include "system/error.h"
#include "app/messages.h"

namespace tarvil {

void ShowError(QWidget* parent, const Error& error) {
  Prompter::instance().inform(parent, QMessageBox::Critical, texts::kErrorTitle,
                              QString::fromStdString(error.fullText()));
}

void ShowError(QWidget* parent, const std::exception& error) {
  if (const auto* e = dynamic_cast<const Error*>(&error)) return ShowError(parent, *e);
  Prompter::instance().inform(parent, QMessageBox::Critical, texts::kErrorTitle,
                              QString::fromUtf8(error.what()));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    ShowError(activeWindow(), Error("Не хватает памяти для этой операции."));
  } catch (const std::exception& e) {
    ShowError(activeWindow(), e);
  }
  return false;
}

}  // namespace tarvil
