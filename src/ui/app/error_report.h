#pragma once
// The one place where errors reach the user: a critical message box with the
// Russian text, the file and the operating system's reason.

#include <QApplication>
#include <exception>

class QWidget;

namespace tarvil {

class Error;

void ShowError(QWidget* parent, const Error& error);
void ShowError(QWidget* parent, const std::exception& error);

// Catches what an event handler let through and shows it instead of ending the program.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tarvil
