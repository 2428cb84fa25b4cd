#pragma once
// Everything that asks the user something or tells them something goes through
// Prompter: message boxes, the input box, file and font dialogs. The program
// uses the Qt dialogs; tests hand the window their own Prompter and answer for the user.

#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarvil {

struct FileDialogRequest {
  QString objectName;     // "openDocumentDialog", "saveDocumentDialog", ...
  QString filter;         // Qt form: "Label (*.txt)"
  QString presetFile;     // file name shown when the dialog opens
  QString defaultSuffix;  // added to a name typed without one
};

class Prompter {
 public:
  using Button = QMessageBox::StandardButton;
  using Buttons = QMessageBox::StandardButtons;

  virtual ~Prompter() = default;

  // A message box; returns the button pressed (Cancel/Escape when closed otherwise).
  // `buttonTexts` renames buttons, e.g. {{Yes, "Сохранить в UTF-8"}}.
  virtual Button ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     Buttons buttons, const QList<QPair<Button, QString>>& buttonTexts = {}) = 0;
  // Empty when cancelled.
  virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
  // Several files at once; empty when cancelled.
  virtual QStringList openFileNames(QWidget* parent, const FileDialogRequest& request);
  virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
  virtual std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& label,
                                           const QString& initial) = 0;

  void inform(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    ask(parent, icon, title, text, QMessageBox::Ok);
  }
};

class QtPrompter : public Prompter {
 public:
  Button ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
             Buttons buttons, const QList<QPair<Button, QString>>& buttonTexts) override;
  QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
  QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
  std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override;
};

}  // namespace tarvil
