#pragma once
// The one place where errors reach the user: a critical message box with the
// Russian text, the file and the operating system's reason.

#include <QApplication>
#include <exception>

#include "app/prompter.h"

class QWidget;

namespace tarvil {

class Error;

void ShowError(Prompter& prompter, QWidget* parent, const Error& error);
void ShowError(Prompter& prompter, QWidget* parent, const std::exception& error);

// Catches what an event handler let through and shows it instead of ending the program.
// Its prompter is the program's: the Qt dialogs.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  Prompter& prompter() { return prompter_; }

 private:
  QtPrompter prompter_;
};

}  // namespace tarvil
