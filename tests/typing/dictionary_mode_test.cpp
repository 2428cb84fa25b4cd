// Dictionary mode in the main window: the transitions of switching and choosing,
// the add key, and what happens when a word file cannot be read or written.

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "typing/dictionary_mode.h"
#include "dictionaries/dictionary_session.h"
#include <cstdio>
#include "typing/sign_rules.h"
#include "dictionaries/catalog.h"
#include "editor/main_window.h"
#include "window_test.h"
#include "text/cp1251.h"
#include "type_text.h"

using namespace tarvil;
using tarvil::test::TypeText;

namespace {

// Converts a UTF-8 literal to code page 1251 bytes, the form in which word files are put into the
// test folder and read back from it.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// Builds one catalogue record: its number, the name shown in menus and status texts, and the word
// file's path relative to the test folder, written with a backslash.
TClovarRecord Entry(int number, const char* name, const char* file) {
  TClovarRecord r;
  r.Number = number;
  r.set(W(name), W(file), "0");
  return r;
}

}  // namespace

class DictionaryModeTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  // QTest runs this before every test. It sets up two word files with CR LF lines (three words in
  // a.txt, two in b.txt), a window, a catalogue numbered 0 and 1, and F8 as the switch key named
  // in status texts. It also builds the dictionary menu whose "dictionary1" action the tests
  // trigger.
  void init() {
    prepareFolder();
    dir->mkdir("словари");
    dir->put("словари/a.txt", W("мама\r\nпривет\r\nтема\r\n"));
    dir->put("словари/b.txt", W("утро\r\nчас\r\n"));
    build();
    session = &form->session();
    session->catalogueReplaced({Entry(0, "Первый", "словари\\a.txt"), Entry(1, "Второй", "словари\\b.txt")});
    session->setSwitchKeyName("F8");
    mode = form->dictionaryMode();
    mode->BuildDictionaryMenu();
    show();
  }
  void cleanup() { tearDown(); }

  // With nothing chosen, entry 0 ("Первый") is loaded: its three words, its name and count in the
  // status bar, the on button disabled and the off button enabled.
  void switchingOnWithNothingChosenLoadsTheFirstEntry() {
    switchOn();
    QCOMPARE(session->ClovarWords().size(), 3u);
    QCOMPARE(form->statusText(StatusPanel::kMode), QStringLiteral("Режим словаря включен"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словарь: Первый (3)"));
    QVERIFY(!form->findChild<QAction*>("dictionaryOnButton")->isEnabled());
    QVERIFY(form->findChild<QAction*>("dictionaryOffButton")->isEnabled());
  }

  // One added word shows as "(4/1)": four words and one change. Switching off writes it into a.txt
  // in lower case, in sorted place and with CR LF, and switching on again reads four words back.
  void switchingOffWritesAddedWordsFirst() {
    switchOn();
    addWord(QStringLiteral("Новое"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Загружен словарь: Первый(4/1)"));
    form->findChild<QAction*>("dictionaryOffButton")->trigger();
    QVERIFY(!session->modeOn());
    QCOMPARE(form->statusText(StatusPanel::kMode), QStringLiteral("Режим словаря выключен"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary),
             QStringLiteral("Нажмите F8 для закрузки словаря Первый (4)"));
    QCOMPARE(dir->get("словари/a.txt"), W("мама\r\nновое\r\nпривет\r\nтема\r\n"));
    QVERIFY(form->findChild<QAction*>("dictionaryOnButton")->isEnabled());
    switchOn();
    QCOMPARE(session->ClovarWords().size(), 4u);
  }

  // Choosing while off only records number 1 and checks its menu item. No words load, and the
  // status names no dictionary until switching on loads "Второй" with its two words.
  void choosingWhileOffLoadsNothing() {
    session->setSwitchKeyName("F11");
    form->findChild<QAction*>("dictionary1")->trigger();
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Нажмите F11 для закрузки словаря "));
    QCOMPARE(form->statusText(StatusPanel::kMode), QStringLiteral("Режим словаря выключен"));
    QVERIFY(session->ClovarWords().empty());
    QCOMPARE(session->activeDictionary().Number, 1);
    checkOnly("dictionary1");
    switchOn();
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словарь: Второй (2)"));
  }

  // Switching dictionaries while on writes the pending change to a.txt before b.txt is taken. The
  // load ends after the trigger returns, so the spy waits for loadFinished; the change count is
  // then back to 0.
  void choosingAfterAdditionsWritesThePreviousDictionary() {
    switchOn();
    addWord(QStringLiteral("аист"));
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("dictionary1")->trigger();
    QVERIFY(loaded.wait());
    QCOMPARE(dir->get("словари/a.txt"), W("аист\r\nмама\r\nпривет\r\nтема\r\n"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Cловарь: Второй (2)"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary).at(0).unicode(), u'C');  // Latin, as it always was
    QCOMPARE(session->ClovarChangeCount(), 0);
    checkOnly("dictionary1");
  }

  // While b.txt is still loading, the add key's word goes to the dictionary being left: it ends up
  // in a.txt although the active number is already 1.
  void wordAddedWhileTheNextDictionaryLoadsIsWritten() {
    switchOn();
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("dictionary1")->trigger();
    QVERIFY(mode->loading());
    QVERIFY(session->AddWord(W("аист")));  // the add key before the list of «Второй» came
    QVERIFY(loaded.wait());
    QCOMPARE(session->activeDictionary().Number, 1);
    QCOMPARE(dir->get("словари/a.txt"), W("аист\r\nмама\r\nпривет\r\nтема\r\n"));
  }

  // A word file saved as UTF-16 is read with a word to the user and written back
  // in code page 1251; a file of no words is refused and left as it is.
  void wordFilesInOtherEncodings() {
    // The file is written as little-endian UTF-16 after the FF FE mark: each character's low byte,
    // then its high byte.
    const std::u16string text = u"мама\r\nпривет\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : text) {
      utf16 += static_cast<char>(c & 0xFF);
      utf16 += static_cast<char>(c >> 8);
    }
    dir->put("словари/a.txt", utf16);
    switchOn();
    QCOMPARE(session->ClovarWords().size(), 2u);
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("UTF-16")));
    addWord(QStringLiteral("тема"));
    form->findChild<QAction*>("dictionaryModeAction")->trigger();
    QCOMPARE(dir->get("словари/a.txt"), W("мама\r\nпривет\r\nтема\r\n"));

    // The length is passed because the bytes hold zeros; built from the pointer alone, the string
    // would end before the fourth byte.
    const std::string binary("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\x4B\x4C\x4A\x06\x00", 15);
    dir->put("словари/a.txt", binary);
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("dictionaryModeAction")->trigger();
    QVERIFY(loaded.wait());
    // The first argument of loadFinished is false for a failed load; the mode stays off and the
    // file is left byte for byte.
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(!session->modeOn());
    QVERIFY(prompter->asked.last().text.contains(QStringLiteral("не похож на список слов")));
    QCOMPARE(dir->get("словари/a.txt"), binary);
  }

  // Adding a word the dictionary already has, even in another case, leaves the word count at 3 but
  // raises the change count each time; the typed "Мама " stays in the text.
  void addingAPresentWordRaisesOnlyTheSecondCount() {
    switchOn();
    addWord(QStringLiteral("мама"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Загружен словарь: Первый(3/1)"));
    addWord(QStringLiteral("Мама"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Загружен словарь: Первый(3/2)"));
    QVERIFY(form->textArea()->toPlainText().endsWith(QStringLiteral("Мама ")));
  }

  // The prompter reads its queued answers in order. No refuses the word, so nothing is added and
  // the text ends without a space after the word. Pressing the key again with Yes queued adds it.
  void aWordOfLatinAndCyrillicLettersIsAddedOnlyWhenTheUserSaysSo() {
    switchOn();
    const int asked = prompter->asked.size();
    prompter->answers.enqueue(QMessageBox::No);
    addWord(QStringLiteral("Привc"));  // the last letter is the Latin c
    QCOMPARE(prompter->asked.size(), asked + 1);
    QCOMPARE(prompter->asked.last().icon, QMessageBox::Question);
    QVERIFY(prompter->asked.last().text.contains(QStringLiteral("«Привc»")));
    QCOMPARE(session->ClovarChangeCount(), 0);
    QCOMPARE(form->textArea()->toPlainText(), QStringLiteral(" Привc"));
    prompter->answers.enqueue(QMessageBox::Yes);
    pressAddKey();
    QCOMPARE(session->ClovarChangeCount(), 1);
    QVERIFY(session->ClovarWords().indexOf(W("Привc")) != WordList::npos);
  }

  // The add key pressed right after switching on, with no word typed, changes neither the list,
  // the change count nor the status text.
  void addKeyWithoutAWordAddsNothing() {
    switchOn();
    const QString before = form->statusText(StatusPanel::kDictionary);
    pressAddKey();
    QCOMPARE(session->ClovarWords().size(), 3u);
    QCOMPARE(session->ClovarChangeCount(), 0);
    QCOMPARE(form->statusText(StatusPanel::kDictionary), before);
  }

  // Entry 0 is pointed at a file that does not exist. The failed load reports false and leaves the
  // mode, both status panels and the on button as before, with one message naming the file.
  void unreadableWordFileLeavesEverythingAsBefore() {
    std::vector<TClovarRecord> catalogue = session->catalogue();
    catalogue[0].FileName = W("словари\\нет.txt");
    session->catalogueReplaced(catalogue);
    const QString panel0 = form->statusText(StatusPanel::kMode),
                  panel1 = form->statusText(StatusPanel::kDictionary);
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("dictionaryModeAction")->trigger();
    QVERIFY(loaded.wait());
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(!session->modeOn());
    QCOMPARE(form->statusText(StatusPanel::kMode), panel0);
    QCOMPARE(form->statusText(StatusPanel::kDictionary), panel1);
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("нет.txt")));
    QVERIFY(form->findChild<QAction*>("dictionaryOnButton")->isEnabled());
  }

  // Switching off with one pending word: the write fails, so the mode stays on, the change stays
  // counted and a critical message is shown.
  void failedWriteKeepsTheModeAndTheWords() {
    switchOn();
    addWord(QStringLiteral("слово"));
    // The word file's folder is now a file: the write fails, even for root.
    std::rename((dir->path() + "словари").c_str(), (dir->path() + "словари.old").c_str());
    dir->put("словари", "x");
    form->findChild<QAction*>("dictionaryModeAction")->trigger();
    QVERIFY(session->modeOn());
    QCOMPARE(session->ClovarChangeCount(), 1);
    QCOMPARE(prompter->asked.last().icon, QMessageBox::Critical);
  }

  // Answers are queued before close(), since its prompts come during the call. Each false return
  // leaves the window open and the word still counted.
  void wordsThatCannotBeWrittenAtExitKeepTheWindowOpen() {
    switchOn();
    addWord(QStringLiteral("слово"));
    std::rename((dir->path() + "словари").c_str(), (dir->path() + "словари.old").c_str());
    dir->put("словари", "x");
    // "Сохранить файл?" No, then the word file: stay.
    for (auto a : {QMessageBox::No, QMessageBox::Cancel}) prompter->answers.enqueue(a);
    QVERIFY(!form->close());
    QVERIFY(prompter->asked.last().text.contains(QStringLiteral("Первый")));
    // Closing without the words is asked once more; No stays as well.
    for (auto a : {QMessageBox::No, QMessageBox::Discard, QMessageBox::No}) prompter->answers.enqueue(a);
    QVERIFY(!form->close());
    QCOMPARE(session->ClovarChangeCount(), 1);
    // The folder is back: trying again writes the word and the window closes.
    std::remove((dir->path() + "словари").c_str());
    std::rename((dir->path() + "словари.old").c_str(), (dir->path() + "словари").c_str());
    prompter->answers.enqueue(QMessageBox::No);
    QVERIFY(form->close());
    QVERIFY(dir->get("словари/a.txt").find(W("слово")) != std::string::npos);
  }

  // With no catalogue, the mode action asks whether to load dictionaries. Cancel brings a second
  // message, which also goes into the status bar. Ok on the next try emits editorRequested once,
  // and the mode stays off.
  void emptyCatalogueOffersTheEditor() {
    session->catalogueReplaced({});
    QSignalSpy editor(mode, &DictionaryMode::editorRequested);
    prompter->answers.enqueue(QMessageBox::Cancel);
    form->findChild<QAction*>("dictionaryModeAction")->trigger();
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Загруженых словарей нет. Загрузить словари?"));
    QCOMPARE(prompter->asked[1].text,
             QStringLiteral("Словари можно всегда загрузить через меню Сервис - Редактор словарей"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), prompter->asked[1].text);
    prompter->answers.enqueue(QMessageBox::Ok);
    form->findChild<QAction*>("dictionaryModeAction")->trigger();
    QCOMPARE(editor.size(), 1);
    QVERIFY(!session->modeOn());
  }

  // Number 7 matches neither catalogue entry (0 and 1), so switching on only asks once for a
  // dictionary to be chosen, and the mode stays off.
  void noEntryForTheActiveNumber() {
    session->Choose({7, {}, {}});
    form->findChild<QAction*>("dictionaryModeAction")->trigger();
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].text,
             QStringLiteral("Для включения режима следует выбрать словарь в меню Сервис - Словари!"));
    QVERIFY(!session->modeOn());
  }

 private:
  // The spy is made before the trigger so that loadFinished is not missed. The wait text is
  // checked right after the trigger, before the load has ended.
  void switchOn() {
    QSignalSpy loaded(mode, &DictionaryMode::loadFinished);
    form->findChild<QAction*>("dictionaryOnButton")->trigger();
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Подождите, загрузка словаря.."));
    QVERIFY(loaded.wait());
    QVERIFY(session->modeOn());
  }
  // The leading space makes the word start anew after any earlier text; the add key then takes the
  // word in front of the caret.
  void addWord(const QString& word) {
    TypeText(form->textArea(), QStringLiteral(" ") + word);
    pressAddKey();
  }
  // F5 is sent as a press and a release straight to the text area, which is how these tests reach
  // the add key.
  void pressAddKey() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form->textArea(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(form->textArea(), &release);
  }
  // Passes only if the named action is the one checked item in the dictionary menu.
  void checkOnly(const char* name) {
    for (QAction* item : form->findChild<QMenu*>("dictionaryMenu")->actions())
      QCOMPARE(item->isChecked(), item->objectName() == QLatin1String(name));
  }

  DictionaryMode* mode = nullptr;
  DictionarySession* session = nullptr;
};

// QTEST_MAIN provides main, which runs each private slot. The .moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(DictionaryModeTest)
#include "dictionary_mode_test.moc"
