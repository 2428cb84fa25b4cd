#pragma once
// Answers the program's questions and dialogs in tests, and records what was asked.

#include <QFont>
#include <functional>
#include <QList>
#include <QQueue>
#include <QString>

#include "app/prompter.h"

namespace tarvil::test {

struct Asked {
  QMessageBox::Icon icon;
  QString title;
  QString text;
};

class FakePrompter : public Prompter {
 public:
  QQueue<Button> answers;  // for ask(); Ok when empty
  QQueue<QString> files;   // for open/save dialogs; "" = cancelled
  QQueue<std::optional<QFont>> fonts;
  QQueue<std::optional<QString>> inputs;

  QList<Asked> asked;
  QList<FileDialogRequest> fileDialogs;
  QStringList inputInitials;          // what each input box offered
  QList<QFont> fontInitials;          // the font each font dialog opened at
  std::function<void()> whileAsking;  // runs while a message box is "open"

  Button ask(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text, Buttons,
             const QList<QPair<Button, QString>>& = {}) override {
    asked.append({icon, title, text});
    if (whileAsking) whileAsking();
    return answers.isEmpty() ? QMessageBox::Ok : answers.dequeue();
  }
  QString openFileName(QWidget*, const FileDialogRequest& request) override {
    fileDialogs.append(request);
    return files.isEmpty() ? QString() : files.dequeue();
  }
  // One queued entry for several files: their paths joined by '\n'.
  QStringList openFileNames(QWidget*, const FileDialogRequest& request) override {
    fileDialogs.append(request);
    const QString chosen = files.isEmpty() ? QString() : files.dequeue();
    return chosen.isEmpty() ? QStringList() : chosen.split(QLatin1Char('\n'));
  }
  QString saveFileName(QWidget*, const FileDialogRequest& request) override {
    fileDialogs.append(request);
    return files.isEmpty() ? QString() : files.dequeue();
  }
  std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override {
    fontInitials << initial;
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
  }
  std::optional<QString> inputText(QWidget*, const QString&, const QString&,
                                   const QString& initial) override {
    inputInitials << initial;
    return inputs.isEmpty() ? std::nullopt : inputs.dequeue();
  }
};

}  // namespace tarvil::test
