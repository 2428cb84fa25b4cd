// Smart suggestions in the window: the switch kept in tarvil.ini, the counts
// loaded at start (a damaged learned file set aside), learning from files and
// forgetting.

#include <QAction>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "dictionaries/dictionary_session.h"
#include "editor/main_window.h"
#include "fake_prompter.h"
#include "settings/tarvil_ini.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "typing/smart_mode.h"

using namespace tarvil;
using tarvil::test::FakePrompter;
using tarvil::test::TempProgramDir;

namespace {
// The counts are kept in cp1251, so UTF-8 literals are converted before they are compared or
// learned.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }
}  // namespace

// Qt Test runs init before each private slot and cleanup after it. session is a plain member, so
// every test function shares it.
class SmartModeTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    dir = new TempProgramDir;
    prompter = new FakePrompter;
    window = new QWidget;
    toggle = new QAction(window);
    // The mode gets the window as its parent, which is how deleting the window also deletes the
    // mode.
    mode = new SmartMode(window, session, toggle, *prompter, dir->folder());
  }
  void cleanup() {
    delete window;  // owns the mode and the action
    delete prompter;
    delete dir;
    // session outlives each test function, so its learned counts and the smart switch are reset
    // here; otherwise the next test would start with them.
    session.suggestions().forgetLearned();
    session.setSmartSuggestions(false);
  }

  // setOn must check the action, update the session and write tarvil.ini, all without showing a
  // message.
  void switchIsKeptInTarvilIni() {
    mode->setOn(true);
    QVERIFY(session.smartSuggestionsOn());
    QVERIFY(toggle->isChecked());
    QVERIFY(TarvilIni(dir->folder()).smartSuggestions());
    toggle->trigger();  // the menu item switches it off again
    QVERIFY(!session.smartSuggestionsOn());
    QVERIFY(!TarvilIni(dir->folder()).smartSuggestions());
    QVERIFY(prompter->asked.isEmpty());
  }

  void startReadsTheSwitchAndSetsADamagedFileAside() {
    dir->put("tarvil.ini", "[suggestions]\nsmart=true\n");
    // The "w" line has no count, so the learned file is refused.
    dir->put("выученное.txt", "tarvil learned 1\r\nw\tкот\r\n");
    // The spy is made before start so that a countsReady sent early is not missed.
    QSignalSpy ready(mode, &SmartMode::countsReady);
    mode->start();
    QVERIFY(session.smartSuggestionsOn() && toggle->isChecked());
    QVERIFY(ready.wait(10000));
    // The learned file set aside; the base counts are not beside this test.
    QCOMPARE(prompter->asked.size(), 2);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("отложен")));
    QVERIFY(prompter->asked[1].text.contains(QStringLiteral("Частоты слов не прочитаны")));
    QVERIFY(dir->exists("выученное.txt.bad"));
    // Typing goes on and is written to a fresh file.
    session.suggestions().learn(W("кот"), "");
    QVERIFY(mode->save());
    // rfind at position 0 tests that the fresh file starts with the header.
    QVERIFY(dir->get("выученное.txt").rfind("tarvil learned 1", 0) == 0);
  }

  void learnsFromFilesInEitherEncodingAndNamesThoseNotRead() {
    QSignalSpy ready(mode, &SmartMode::countsReady);
    mode->start();
    QVERIFY(ready.wait(10000));
    dir->put("utf8.txt", "Ёжик в тумане. Ёжик спит.");
    dir->put("cp1251.txt", W("Кошка спит на окне."));
    QSignalSpy finished(mode, &SmartMode::learningFinished);
    // The missing file sits between the two real ones; learning goes on past it.
    mode->learnFrom({QString::fromStdString(dir->path() + "utf8.txt"),
                     QString::fromStdString(dir->path() + "нет такого.txt"),
                     QString::fromStdString(dir->path() + "cp1251.txt")});
    QVERIFY(finished.wait(10000));
    // "Ёжик" appears twice, and its capital is folded into the same count.
    QCOMPARE(session.suggestions().userCount(W("ёжик")), 2.0);
    QCOMPARE(session.suggestions().userCount(W("кошка")), 1.0);
    QVERIFY(prompter->asked.last().text.contains(QStringLiteral("нет такого.txt")));
    // After learning, the learned file is written with the new words.
    QVERIFY(dir->get("выученное.txt").find(W("кошка")) != std::string::npos);
  }

  void twoCopiesInOneFolderKeepEachOthersLearnedWords() {
    DictionarySession otherSession;
    QWidget otherWindow;
    // otherWindow lives on the stack and takes otherMode with it at the end of the test.
    auto* otherMode =
        new SmartMode(&otherWindow, otherSession, new QAction(&otherWindow), *prompter, dir->folder());
    QSignalSpy ready(mode, &SmartMode::countsReady), otherReady(otherMode, &SmartMode::countsReady);
    mode->start();
    otherMode->start();
    // One wait can run the event loop long enough for the other mode to emit, so the count is
    // checked before waiting.
    QVERIFY(ready.count() > 0 || ready.wait(10000));
    QVERIFY(otherReady.count() > 0 || otherReady.wait(10000));
    session.suggestions().learn(W("альфа"), "");
    otherSession.suggestions().learn(W("бета"), "");
    QVERIFY(mode->save());
    QVERIFY(otherMode->save());  // the one that closes last
    const std::string file = dir->get("выученное.txt");
    // The copy that saves last keeps the word the other copy saved.
    QVERIFY(file.find(W("альфа")) != std::string::npos);
    QVERIFY(file.find(W("бета")) != std::string::npos);
  }

  void closingTheWindowWhileLearningAsksFirst() {
    MainWindow form(*prompter, dir->folder());
    form.show();
    QSignalSpy ready(form.smartMode(), &SmartMode::countsReady);
    form.smartMode()->start();
    QVERIFY(ready.wait(10000));
    std::string text;
    while (text.size() < 24u << 20) text += "Кошка спит на окне, а пёс во дворе.\n";
    dir->put("big.txt", text);
    form.smartMode()->learnFrom({QString::fromStdString(dir->path() + "big.txt")});
    auto* progress = form.findChild<QProgressDialog*>(QStringLiteral("TeachProgress"));
    QVERIFY(progress);
    // Not modal: the window manager's close request reaches the window.
    QCOMPARE(progress->windowModality(), Qt::NonModal);
    // Each answer is queued before close asks its question.
    prompter->answers.enqueue(QMessageBox::No);
    QVERIFY(!form.close());
    QVERIFY(form.smartMode()->learning());
    QVERIFY(prompter->asked.last().text.contains(QStringLiteral("учится на текстах")));
    prompter->answers.enqueue(QMessageBox::Yes);
    QVERIFY(form.close());
    // Accepting the close stops the learning.
    QVERIFY(!form.smartMode()->learning());
  }

  void forgetAsksFirst() {
    QSignalSpy ready(mode, &SmartMode::countsReady);
    mode->start();
    QVERIFY(ready.wait(10000));
    session.suggestions().learn(W("кот"), "");
    // No keeps the word and its count of 1.
    prompter->answers.enqueue(QMessageBox::No);
    mode->forget();
    QCOMPARE(session.suggestions().userCount(W("кот")), 1.0);
    prompter->answers.enqueue(QMessageBox::Yes);
    mode->forget();
    QCOMPARE(session.suggestions().userCount(W("кот")), 0.0);
    // Forgetting also removes the word from the learned file.
    QVERIFY(dir->get("выученное.txt").find(W("кот")) == std::string::npos);
  }

 private:
  // dir, prompter, window, toggle and mode are created fresh in init for each test.
  TempProgramDir* dir = nullptr;
  FakePrompter* prompter = nullptr;
  DictionarySession session;
  QWidget* window = nullptr;
  QAction* toggle = nullptr;
  SmartMode* mode = nullptr;
};

// QTEST_MAIN builds main with an application object; the moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SmartModeTest)
#include "smart_mode_test.moc"
