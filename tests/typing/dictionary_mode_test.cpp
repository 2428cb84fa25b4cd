// Dictionary mode in the main window: the transitions of switching and choosing,
// the add key, and what happens when a word file cannot be read or written.

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "typing/dictionary_mode.h"
#include "typing/dictionary_state.h"
#include "typing/sign_rules.h"
#include "dictionaries/catalog.h"
#include "editor/main_window.h"
#include "fake_prompter.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "type_text.h"

using namespace tarvil;
using tarvil::test::FakePrompter;
using tarvil::test::TempProgramDir;
using tarvil::test::TypeText;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

TClovarRecord Entry(int number, const char* name, const char* file) {
  TClovarRecord r;
  r.Number = number;
  r.set(W(name), W(file), "0");
  return r;
}

}  // namespace

class DictionaryModeTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    dir = new TempProgramDir;
    dir->mkdir("словари");
    dir->put("словари/a.txt", W("мама\r\nпривет\r\nтема\r\n"));
    dir->put("словари/b.txt", W("утро\r\nчас\r\n"));
    ClovarCatalog = {Entry(0, "Первый", "словари\\a.txt"), Entry(1, "Второй", "словари\\b.txt")};
    ActiveClovar = {};
    ClovarMode = false;
    ClovarWords.clear();
    ClovarChangeCount = 0;
    KeyOnOffName = "F8";
    prompter = new FakePrompter;
    form = new TForm1;
    mode = form->dictionaryMode();
    mode->BuildDictionaryMenu();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->memo()->setFocus();
  }
  void cleanup() {
    delete form;
    delete prompter;
    delete dir;
    ClovarMode = false;
    ClovarWords.clear();
    ClovarCatalog.clear();
  }

  void switchingOnWithNothingChosenLoadsTheFirstEntry() {
    switchOn();
    QCOMPARE(ClovarWords.size(), 3u);
    QCOMPARE(form->statusText(0), QStringLiteral("Режим словаря включен"));
    QCOMPARE(form->statusText(1), QStringLiteral("Словарь: Первый (3)"));
    QVERIFY(!form->findChild<QAction*>("BClovar")->isEnabled());
    QVERIFY(form->findChild<QAction*>("BNotClovar")->isEnabled());
  }

  void switchingOffWritesAddedWordsFirst() {
    switchOn();
    addWord(QStringLiteral("Новое"));
    QCOMPARE(form->statusText(1), QStringLiteral("Загружен словарь: Первый(4/1)"));
    form->findChild<QAction*>("BNotClovar")->trigger();
    QVERIFY(!ClovarMode);
    QCOMPARE(form->statusText(0), QStringLiteral("Режим словаря выключен"));
    QCOMPARE(form->statusText(1), QStringLiteral("Нажмите F8 для закрузки словаря Первый (4)"));
    QCOMPARE(dir->get("словари/a.txt"), W("мама\r\nновое\r\nпривет\r\nтема\r\n"));
    QVERIFY(form->findChild<QAction*>("BClovar")->isEnabled());
    switchOn();
    QCOMPARE(ClovarWords.size(), 4u);
  }

  void choosingWhileOffLoadsNothing() {
    KeyOnOffName = "F11";
    form->findChild<QAction*>("n1")->trigger();
    QCOMPARE(form->statusText(1), QStringLiteral("Нажмите F11 для закрузки словаря "));
    QCOMPARE(form->statusText(0), QStringLiteral("Режим словаря выключен"));
    QVERIFY(ClovarWords.empty());
    QCOMPARE(ActiveClovar.Number, 1);
    checkOnly("n1");
    switchOn();
    QCOMPARE(form->statusText(1), QStringLiteral("Словарь: Второй (2)"));
  }

  void choosingAfterAdditionsWritesThePreviousDictionary() {
    switchOn();
    addWord(QStringLiteral("аист"));
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("n1")->trigger();
    QVERIFY(loaded.wait());
    QCOMPARE(dir->get("словари/a.txt"), W("аист\r\nмама\r\nпривет\r\nтема\r\n"));
    QCOMPARE(form->statusText(1), QStringLiteral("Cловарь: Второй (2)"));
    QCOMPARE(form->statusText(1).at(0).unicode(), u'C');  // Latin, as it always was
    QCOMPARE(ClovarChangeCount, 0);
    checkOnly("n1");
  }

  void addingAPresentWordRaisesOnlyTheSecondCount() {
    switchOn();
    addWord(QStringLiteral("мама"));
    QCOMPARE(form->statusText(1), QStringLiteral("Загружен словарь: Первый(3/1)"));
    addWord(QStringLiteral("Мама"));
    QCOMPARE(form->statusText(1), QStringLiteral("Загружен словарь: Первый(3/2)"));
    QVERIFY(form->memo()->toPlainText().endsWith(QStringLiteral("Мама ")));
  }

  void addKeyWithoutAWordAddsNothing() {
    switchOn();
    const QString before = form->statusText(1);
    pressAddKey();
    QCOMPARE(ClovarWords.size(), 3u);
    QCOMPARE(ClovarChangeCount, 0);
    QCOMPARE(form->statusText(1), before);
  }

  void unreadableWordFileLeavesEverythingAsBefore() {
    ClovarCatalog[0].FileName = W("словари\\нет.txt");
    const QString panel0 = form->statusText(0), panel1 = form->statusText(1);
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("N18")->trigger();
    QVERIFY(loaded.wait());
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(!ClovarMode);
    QCOMPARE(form->statusText(0), panel0);
    QCOMPARE(form->statusText(1), panel1);
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("нет.txt")));
    QVERIFY(form->findChild<QAction*>("BClovar")->isEnabled());
  }

  void failedWriteKeepsTheModeAndTheWords() {
    switchOn();
    addWord(QStringLiteral("слово"));
    ActiveClovar.FileName = W("нет\\a.txt");
    form->findChild<QAction*>("N18")->trigger();
    QVERIFY(ClovarMode);
    QCOMPARE(ClovarChangeCount, 1);
    QCOMPARE(prompter->asked.last().icon, QMessageBox::Critical);
  }

  void emptyCatalogueOffersTheEditor() {
    ClovarCatalog.clear();
    QSignalSpy editor(mode, &DictionaryMode::editorRequested);
    prompter->answers.enqueue(QMessageBox::Cancel);
    form->findChild<QAction*>("N18")->trigger();
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Загруженых словарей нет. Загрузить словари?"));
    QCOMPARE(prompter->asked[1].text,
             QStringLiteral("Словари можно всегда загрузить через меню Сервис - Редактор словарей"));
    QCOMPARE(form->statusText(1), prompter->asked[1].text);
    prompter->answers.enqueue(QMessageBox::Ok);
    form->findChild<QAction*>("N18")->trigger();
    QCOMPARE(editor.size(), 1);
    QVERIFY(!ClovarMode);
  }

  void noEntryForTheActiveNumber() {
    ActiveClovar.Number = 7;
    form->findChild<QAction*>("N18")->trigger();
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].text,
             QStringLiteral("Для включения режима следует выбрать словарь в меню Сервис - Словари!"));
    QVERIFY(!ClovarMode);
  }

 private:
  void switchOn() {
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("BClovar")->trigger();
    QCOMPARE(form->statusText(1), QStringLiteral("Подождите, загрузка словаря.."));
    QVERIFY(loaded.wait());
    QVERIFY(ClovarMode);
  }
  void addWord(const QString& word) {
    TypeText(form->memo(), QStringLiteral(" ") + word);
    pressAddKey();
  }
  void pressAddKey() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form->memo(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form->memo(), &release);
  }
  void checkOnly(const char* name) {
    for (QAction* item : form->findChild<QMenu*>("N16")->actions())
      QCOMPARE(item->isChecked(), item->objectName() == QLatin1String(name));
  }

  TempProgramDir* dir = nullptr;
  FakePrompter* prompter = nullptr;
  TForm1* form = nullptr;
  DictionaryMode* mode = nullptr;
};

QTEST_MAIN(DictionaryModeTest)
#include "dictionary_mode_test.moc"
