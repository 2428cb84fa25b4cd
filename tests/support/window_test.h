#pragma once
// What every test of the main window stands on: a fresh program folder, a
// prompter that answers the window's questions, and the window. A test class
// derives from WindowTest, calls prepareFolder() from init() and tearDown() from
// cleanup(), and builds the window the way its tests need it.

#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTest>

#include "editor/main_window.h"
#include "fake_prompter.h"
#include "temp_program_dir.h"

namespace tarvil::test {

class WindowTest : public QObject {
 protected:
  void prepareFolder() {
    dir = new TempProgramDir;
    prompter = new FakePrompter;
  }
  void tearDown() {
    delete form;
    form = nullptr;
    delete prompter;
    prompter = nullptr;
    delete dir;
    dir = nullptr;
  }

  // The window alone, before the start-up work of setUp().
  void build(const QString& spellingDictionary = QString()) {
    form = new MainWindow(*prompter, dir->folder(), nullptr, spellingDictionary);
  }
  // The window as the program starts it.
  void create(const QString& spellingDictionary = QString()) {
    build(spellingDictionary);
    form->setUp();
  }
  // The window started in a folder without dictionaries: the one question it
  // asks then ("Загрузить словари?") is answered Cancel and forgotten.
  void start() {
    prompter->answers.enqueue(QMessageBox::Cancel);
    create();
    prompter->asked.clear();
  }
  void restart() {
    delete form;
    start();
  }
  // On screen and active, the text area focused.
  void show() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->textArea()->setFocus();
  }

  // The path of `name` in the program folder.
  QString pathOf(const QString& name) const { return QString::fromStdString(dir->path()) + name; }

  TempProgramDir* dir = nullptr;
  FakePrompter* prompter = nullptr;
  MainWindow* form = nullptr;
};

}  // namespace tarvil::test
