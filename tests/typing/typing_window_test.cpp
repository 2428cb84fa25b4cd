// Typing in the real window with dictionary mode on: a sign typed right behind
// a word taken from the list while the layout fix is on, characters that wait
// for their word's end finished before the text is saved or the caret leaves,
// a word taken from the list with the caret inside a word, and the undo steps
// of automatic changes and of the typing after them.

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "dictionaries/dictionary_session.h"
#include "editor/main_window.h"
#include "session_words.h"
#include "system/file_io.h"
#include "text/qtext.h"
#include "type_text.h"
#include "typing/layout_fix.h"
#include "typing/layout_fix_control.h"
#include "typing/typing_assistant.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Trigger;
using tarvil::test::TypeText;

namespace {

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QWidget* focus = QApplication::focusWidget();
  QApplication::sendEvent(focus ? focus : target, &release);
  QCoreApplication::sendPostedEvents();
}

}  // namespace

class TypingWindowTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    prepareFolder();
    build();
    show();
    textArea = form->textArea();
    list = form->findChild<QListWidget*>(QStringLiteral("wordList"));
    QVERIFY(list);
    test::UseWords(form->session(), "два\nдом\nдочь\nпривет\nработа\nработает\nработали\nстатья\nтри\nбыл\n");
    test::UseDefaultSignGroups(form->session());
  }
  void cleanup() { tearDown(); }

  // With the layout fix on, «.» «,» «;» «:» are keys of Russian letters on the
  // Latin layout; right behind the word taken from the list they are signs, and
  // the sign's rule is applied as the key goes in.
  void aSignBehindAPickedWordIsPlacedAtOnce_data() {
    QTest::addColumn<QString>("pick");  // "alt": Alt+1, "enter": Down and Enter, "click"
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Alt+1, full stop") << "alt"
                                      << "."
                                      << "Моя дочь. ";
    QTest::newRow("Alt+1, comma") << "alt"
                                  << ","
                                  << "Моя дочь, ";
    QTest::newRow("Enter, semicolon") << "enter"
                                      << ";"
                                      << "Моя дочь; ";
    QTest::newRow("click, colon") << "click"
                                  << ":"
                                  << "Моя дочь: ";
  }
  void aSignBehindAPickedWordIsPlacedAtOnce() {
    QFETCH(QString, pick);
    QFETCH(QString, sign);
    QFETCH(QString, shown);
    Trigger(form, "layoutFixAction");
    QVERIFY(form->layoutFix()->fix().enabled());
    TypeText(textArea, QStringLiteral("моя доч"));
    QCOMPARE(list->item(0)->text(), QStringLiteral("дочь"));
    if (pick == "alt") {
      SendKey(textArea, Qt::Key_1, Qt::AltModifier, QStringLiteral("1"));
    } else if (pick == "enter") {
      SendKey(textArea, Qt::Key_Down);
      SendKey(list, Qt::Key_Return);
    } else {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    }
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Моя дочь "));
    TypeText(textArea, sign);
    QCOMPARE(textArea->toPlainText(), shown);
    QCOMPARE(textArea->textCursor().position(), shown.size());
    const std::string path = dir->path() + "doc.txt";
    QVERIFY(form->WriteDocument(QString::fromStdString(path)));
    QCOMPARE(ReadFile(path), ToCp1251(shown));
  }

  // A key of a Russian letter typed at a word's start waits for the word's
  // end; when the text is saved, autosaved or the window closes, or the caret
  // goes elsewhere, the word is finished as its end would finish it: the file
  // and the screen never hold the half-finished text.
  void whatWaitsIsFinishedWhenTheTextIsTakenOrTheCaretLeaves_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");  // save, autosave, close, home, click
    QTest::addColumn<QString>("finished");
    QTest::newRow("a comma, saved") << "мир ,"
                                    << "save"
                                    << "Мир, ";
    QTest::newRow("a full stop, autosaved") << "мир ."
                                            << "autosave"
                                            << "Мир. ";
    QTest::newRow("a comma, the window closed") << "мир ,"
                                                << "close"
                                                << "Мир, ";
    QTest::newRow("a comma, Home") << "мир ,"
                                   << "home"
                                   << "Мир, ";
    QTest::newRow("a word in the wrong layout, a click") << "мир ,sk"
                                                         << "click"
                                                         << "Мир был";
  }
  void whatWaitsIsFinishedWhenTheTextIsTakenOrTheCaretLeaves() {
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, finished);
    const std::string path = dir->path() + "doc.txt";
    dir->put("doc.txt", "");
    QVERIFY(form->openFile(QString::fromStdString(path)));
    Trigger(form, "layoutFixAction");
    TypeText(textArea, typed);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Мир ") + typed.mid(4));  // waiting as typed
    if (how == "save") {
      Trigger(form, "saveAction");
    } else if (how == "autosave") {
      form->autosaveNow();
      form->document().waitForWrites();
    } else if (how == "close") {
      prompter->answers.enqueue(QMessageBox::Yes);  // "Сохранить изменения?"
      prompter->files.enqueue(QString::fromStdString(path));
      QVERIFY(form->close());
      QCOMPARE(ReadFile(path), ToCp1251(finished));
      return;
    } else if (how == "home") {
      SendKey(textArea, Qt::Key_Home);
      QCOMPARE(textArea->textCursor().position(), 0);
    } else {
      QTest::mouseClick(textArea->viewport(), Qt::LeftButton, {},
                        textArea->cursorRect(QTextCursor(textArea->document())).center());
      QCOMPARE(textArea->textCursor().position(), 0);
    }
    QCOMPARE(textArea->toPlainText(), finished);
    if (how == "save" || how == "autosave") {
      QCOMPARE(ReadFile(path), ToCp1251(finished));
      QCOMPARE(textArea->textCursor().position(), finished.size());  // behind what the rules made
      QVERIFY(form->document().isSaved());
    }
  }

  // The word taken from the list replaces the word the caret is in, the
  // letters behind the caret too; a word typed in front of other letters
  // replaces only what was typed.
  void aPickReplacesTheWordTheCaretIsIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");  // "\b": Backspace
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("inside a word") << "мы работали дома" << 7 << "\b" << 1 << "мы работает дома" << 12;
    QTest::newRow("its capital carried over") << "мы Работали" << 7 << "\b" << 1 << "мы Работает " << 12;
    QTest::newRow("behind a bracket") << "мы (работали" << 8 << "\b" << 1 << "мы (работает " << 13;
    QTest::newRow("the letters behind a hyphen") << "работали-то" << 4 << "\b" << 2 << "работали " << 9;
    QTest::newRow("typed in front of a word") << "три" << 0 << "дв" << 0 << "два три" << 4;
  }
  void aPickReplacesTheWordTheCaretIsIn() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, result);
    QFETCH(int, caretAfter);
    textArea->setPlainText(text);
    QTextCursor at(textArea->document());
    at.setPosition(caret);
    textArea->setTextCursor(at);
    if (typed == "\b")
      SendKey(textArea, Qt::Key_Backspace, Qt::NoModifier, typed);
    else
      TypeText(textArea, typed);
    QVERIFY(list->isVisible());
    SendKey(textArea, Qt::Key_1 + row, Qt::AltModifier, QString::number(row + 1));
    QCOMPARE(textArea->toPlainText(), result);
    QCOMPARE(textArea->textCursor().position(), caretAfter);
  }

  // An automatic change is one undo step and the letters typed after it
  // another; redo gives them back in turn, the caret behind them.
  void anAutomaticChangeAndTheTypingAfterItAreTwoUndoSteps_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("undone");  // after each Ctrl+Z in turn
    QTest::newRow("a quote") << "статью \"новые"
                             << "Статью «новые" << QStringList{"Статью «", "Статью \""};
    QTest::newRow("the capital after a full stop") << "да. новые"
                                                   << "Да. Новые" << QStringList{"Да. Н", "Да. н"};
    QTest::newRow("the space after a comma") << "мир,новые"
                                             << "Мир, новые" << QStringList{"Мир, ", "Мир,"};
    QTest::newRow("a word taken from the list") << "ну при\x01мир"
                                                << "Ну привет мир" << QStringList{"Ну привет ", "Ну при"};
  }
  void anAutomaticChangeAndTheTypingAfterItAreTwoUndoSteps() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, undone);
    form->assistant()->engine().setTypography(true);
    const QStringList parts = typed.split(QChar(1));  // \x01: Alt+1 takes the list's first word
    for (int i = 0; i < parts.size(); ++i) {
      if (i > 0) SendKey(textArea, Qt::Key_1, Qt::AltModifier, QStringLiteral("1"));
      TypeText(textArea, parts[i]);
    }
    QCOMPARE(textArea->toPlainText(), shown);
    for (const QString& text : undone) {
      QTest::keyClick(textArea, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(textArea->toPlainText(), text);
      QCOMPARE(textArea->textCursor().position(), text.size());
    }
    for (int i = undone.size() - 2; i >= -1; --i) {
      QTest::keyClick(textArea, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      const QString text = i >= 0 ? undone[i] : shown;
      QCOMPARE(textArea->toPlainText(), text);
      QCOMPARE(textArea->textCursor().position(), text.size());
    }
    QVERIFY(!textArea->document()->isRedoAvailable());
  }

 private:
  QPlainTextEdit* textArea = nullptr;
  QListWidget* list = nullptr;
};

QTEST_MAIN(TypingWindowTest)
#include "typing_window_test.moc"
