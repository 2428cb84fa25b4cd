// The dictionary editor's flows, with the dialogs answered through FakePrompter;
// the help window's topics and the about box.

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QFrame>
#include <QTest>
#include <QTextBrowser>
#include <sys/stat.h>

#include <cstdlib>

#include "app/about_box.h"
#include "app/help.h"
#include "typing/dictionary_mode.h"
#include "dictionaries/dictionary_session.h"
#include "dictionaries/catalog.h"
#include "dictionaries/ready_dictionary.h"
#include "dictionaries/dictionary_editor.h"
#include "editor/main_window.h"
#include "dictionaries/word_files.h"
#include "fake_prompter.h"
#include "shared_data.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Click;
using tarvil::test::ClickCurrentRow;
using tarvil::test::FollowLink;
using tarvil::test::Trigger;

namespace {

// Converts a UTF-8 literal to code page 1251 bytes, the form in which word files and catalogue
// fields are compared.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// Counts words by loading the bytes into a WordList, so the count follows the list's own parsing
// rules rather than a count of line breaks.
std::size_t WordCount(const std::string& bytes) {
  WordList words;
  words.loadFromBytes(bytes);
  return words.size();
}

// Collects the texts of a list widget in row order, so a whole list can be checked with one
// QCOMPARE.
QStringList Items(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

// Each slot drives the main window's dictionary editor through widgets found by object name.
// Dialogs are answered in advance by queuing answers, files and inputs on the prompter. What the
// prompter was asked is checked afterwards, so an answer must be queued before the click that
// raises its dialog.
class DictionaryEditorTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    prepareFolder();
    build();
    form->dictionaryMode()->BuildDictionaryMenu();
  }
  void cleanup() {
    // Cleared so that a test which sets it does not make the next test's add button offer the
    // ready dictionary.
    ReadyDictionaryFile.clear();
    tearDown();
  }

  void firstDictionaryIsNumberOneInTheFolder() {
    dir->put("source.txt", W("б\r\nа\r\n"));
    // Backdating the source lets the copy's date be told apart from the moment of copying.
    std::system(("touch -d 2001-02-03 '" + dir->path() + "source.txt'").c_str());
    auto* editor = open();
    // The input dialog offers "№ 1" as the default name, while the catalogue numbers the entry 0.
    addDictionary(editor, "source.txt", QStringLiteral("№ 1"));
    QCOMPARE(prompter->inputInitials, QStringList{QStringLiteral("№ 1")});
    QCOMPARE(form->session().catalogue().size(), 1u);
    QCOMPARE(form->session().catalogue()[0].Number, 0);
    QCOMPARE(form->session().catalogue()[0].FileName, W("словари\\№ 1.txt"));
    QCOMPARE(dir->get("словари/№ 1.txt"), W("б\r\nа\r\n"));
    // The source's date, whatever the time zone `touch` read it in.
    struct stat source, copy;
    stat((dir->path() + "source.txt").c_str(), &source);
    stat((dir->path() + "словари/№ 1.txt").c_str(), &copy);
    QCOMPARE(copy.st_mtime, source.st_mtime);
    // A spread of 14 hours either way absorbs the offset between the zone `touch` used and the
    // epoch value, yet still rejects a copy stamped with today's time.
    QVERIFY(std::abs(copy.st_mtime - time_t(981158400)) <= 14 * 3600);  // 2001-02-03, not today
    QCOMPARE(Items(list(editor, "dictionaryList")), QStringList{QStringLiteral("№ 1")});
  }

  // With ReadyDictionaryFile set and no ready dictionary listed yet, the add button first asks
  // about it. A Yes copies the file under the name "Русский" without showing any file dialog. The
  // "2 слов" in the question is the line count of ready.txt.
  void addOffersTheReadyDictionaryFirst() {
    dir->put("ready.txt", W("мама\r\nпривет\r\n"));
    dir->put("source.txt", W("а\r\n"));
    ReadyDictionaryFile = dir->path() + "ready.txt";
    auto* editor = open();
    prompter->answers.enqueue(QMessageBox::Yes);
    Click(editor, "addDictionaryButton");
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Добавить готовый словарь «Русский» (2 слов)?"));
    QVERIFY(prompter->fileDialogs.isEmpty());
    QCOMPARE(Items(list(editor, "dictionaryList")), QStringList{QStringLiteral("Русский")});
    QCOMPARE(dir->get("словари/Русский.txt"), W("мама\r\nпривет\r\n"));

    // Once it is listed, adding goes straight to the file dialog.
    addDictionary(editor, "source.txt", QStringLiteral("Мой"));
    ReadyDictionaryFile.clear();
    // The prompter still holds only the first question, so the second add went straight to the
    // file dialog and input without asking.
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(Items(list(editor, "dictionaryList")),
             (QStringList{QStringLiteral("Русский"), QStringLiteral("Мой")}));
  }

  // The row names are the bad names themselves. They cover empty and blank names, the dot names,
  // path and field separators, a tab, and characters with no code page 1251 form.
  void unusableNamesAreRefused_data() {
    QTest::addColumn<QString>("name");
    for (const char* bad : {"", "   ", ".", "..", "a|b", "a/b", "a\\b", "a\tb"})
      QTest::newRow(bad) << QString::fromUtf8(bad);
    QTest::newRow("outside the code page") << QStringLiteral("日本");
  }
  // Every refused name leaves the catalogue empty, shows exactly one message asking for another
  // name, and creates no file.
  void unusableNamesAreRefused() {
    QFETCH(QString, name);
    dir->put("source.txt", "x\r\n");
    auto* editor = open();
    addDictionary(editor, "source.txt", name);
    QVERIFY(form->session().catalogue().empty());
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("Дайте словарю")));
    // The name passes through the same code page round trip a dictionary file name would, so the
    // check looks for the very file the editor would have made.
    QVERIFY(!dir->exists("словари/" + cp1251::ToUtf8(cp1251::FromUtf8(name.toStdString())) + ".txt"));
  }

  // The source is UTF-8 with LF line ends. The written file is code page 1251 with CR LF. The one
  // line that has no code page form is left out and reported in the message as "пропущено: 1".
  void utf8FileIsConvertedAndUnfitWordsCounted() {
    dir->put("source.txt", "\xD0\xB0\xD0\xB8\xD1\x81\xD1\x82\n\xE6\x97\xA5\n\xD1\x91\xD0\xB6\n");
    auto* editor = open();
    addDictionary(editor, "source.txt", QStringLiteral("звери"));
    QCOMPARE(dir->get("словари/звери.txt"), W("аист\r\nёж\r\n"));
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("пропущено: 1")));
  }

  // The second add of the same source path is refused with a message, and the catalogue keeps a
  // single entry.
  void sameFileIsAddedOnce() {
    dir->put("source.txt", "x\r\n");
    auto* editor = open();
    addDictionary(editor, "source.txt", QStringLiteral("a"));
    addDictionary(editor, "source.txt", QStringLiteral("a"));
    QCOMPARE(form->session().catalogue().size(), 1u);
    QCOMPARE(prompter->asked.last().text, QStringLiteral("Извините, но такой файл уже добавлен."));
  }

  // The word controls stay disabled until a dictionary is opened. Opening row 0 enables them,
  // shows its 3 words in sorted order, and puts the dictionary's name in the group title.
  void wordControlsWaitForADictionary() {
    withDictionaries();
    auto* editor = open();
    for (const char* name : {"wordEdit", "addWordButton", "replaceWordButton", "saveWordsButton"})
      QVERIFY2(!editor->findChild<QWidget*>(name)->isEnabled(), name);
    openRow(editor, 0);
    QVERIFY(editor->findChild<QWidget*>("wordEdit")->isEnabled());
    QCOMPARE(statusText(editor), QStringLiteral("Сейчас в словаре: 3"));
    QCOMPARE(Items(list(editor, "wordsList")), QStringList({"мама", "привет", "тема"}));
    QCOMPARE(editor->findChild<QGroupBox*>("wordsBox")->title(),
             QStringLiteral("Редактирование словаря Первый"));
  }

  void presentMeansTheSameWord() {
    withDictionaries();
    auto* editor = open();
    openRow(editor, 0);
    auto* edit = editor->findChild<QLineEdit*>("wordEdit");
    auto* add = editor->findChild<QPushButton*>("addWordButton");
    edit->setText(QStringLiteral("п"));
    // A one-character entry keeps the add button disabled. The next entry, with surrounding
    // spaces, is trimmed to "при" before it is inserted in sorted position.
    QVERIFY(!add->isEnabled());  // one character
    edit->setText(QStringLiteral("  при "));
    QVERIFY(add->isEnabled());
    add->click();
    QCOMPARE(Items(list(editor, "wordsList")), QStringList({"мама", "при", "привет", "тема"}));
    QCOMPARE(statusText(editor), QStringLiteral("Сейчас в словаре: (4/1)"));
    edit->setText(QStringLiteral("Привет"));
    add->click();
    // "Привет" matches the listed "привет" whatever its case, so the existing row 2 is selected
    // and the list stays at 4 words.
    QCOMPARE(list(editor, "wordsList")->currentRow(), 2);
    QCOMPARE(editor->words().size(), 4u);

    // Replace the selected word; saving writes the list in order.
    list(editor, "wordsList")->setCurrentRow(0);
    edit->setText(QStringLiteral("ёж"));
    editor->findChild<QPushButton*>("replaceWordButton")->click();
    QCOMPARE(Items(list(editor, "wordsList")), QStringList({"ёж", "при", "привет", "тема"}));
    editor->findChild<QPushButton*>("saveWordsButton")->click();
    QCOMPARE(dir->get("словари/a.txt"), W("ёж\r\nпри\r\nпривет\r\nтема\r\n"));
    QCOMPARE(statusText(editor), QStringLiteral("Сейчас в словаре: (4)"));
    QVERIFY(!editor->findChild<QPushButton*>("saveWordsButton")->isEnabled());
  }

  // An unsaved addition meets three answers in turn. Cancel keeps dictionary 0 selected with its 4
  // words. Save writes a.txt before opening b. Discard closes the editor and leaves b.txt as it
  // was.
  void unsavedChangesAreAskedAbout() {
    withDictionaries();
    auto* editor = open();
    openRow(editor, 0);
    editor->findChild<QLineEdit*>("wordEdit")->setText(QStringLiteral("новое"));
    editor->findChild<QPushButton*>("addWordButton")->click();

    prompter->answers.enqueue(QMessageBox::Cancel);  // stay
    list(editor, "dictionaryList")->setCurrentRow(1);
    ClickCurrentRow(editor, "dictionaryList");
    // Cancel puts the selection back on row 0 even though row 1 was clicked.
    QCOMPARE(list(editor, "dictionaryList")->currentRow(), 0);
    QCOMPARE(editor->words().size(), 4u);

    prompter->answers.enqueue(QMessageBox::Save);
    openRow(editor, 1);
    QCOMPARE(dir->get("словари/a.txt"), W("мама\r\nновое\r\nпривет\r\nтема\r\n"));
    QCOMPARE(editor->words().size(), 2u);

    editor->findChild<QLineEdit*>("wordEdit")->setText(QStringLiteral("вечер"));
    editor->findChild<QPushButton*>("addWordButton")->click();
    prompter->answers.enqueue(QMessageBox::Discard);
    Click(editor, "cancelButton");
    QCOMPARE(dir->get("словари/b.txt"), W("утро\r\nчас\r\n"));
    // Polled, as the editor may still exist at the moment the click returns.
    QTRY_VERIFY(form->dictionaryEditor() == nullptr);
  }

  // A second dictionary clicked while the first loads is the one whose words the editor shows.
  void clickDuringLoadingOpensTheLastChoice() {
    withDictionaries();
    auto* editor = open();
    QSignalSpy opened(editor, &DictionaryEditor::dictionaryOpened);
    list(editor, "dictionaryList")->setCurrentRow(0);
    ClickCurrentRow(editor, "dictionaryList");
    list(editor, "dictionaryList")->setCurrentRow(1);
    ClickCurrentRow(editor, "dictionaryList");
    // Both clicks emit dictionaryOpened, so the test waits for two. The long timeout covers
    // loading in the background.
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 60000);
    QCOMPARE(editor->findChild<QGroupBox*>("wordsBox")->title(),
             QStringLiteral("Редактирование словаря Второй"));
    QCOMPARE(Items(list(editor, "wordsList")), QStringList({"утро", "час"}));
    editor->findChild<QLineEdit*>("wordEdit")->setText(QStringLiteral("вечер"));
    editor->findChild<QPushButton*>("addWordButton")->click();
    editor->findChild<QPushButton*>("saveWordsButton")->click();
    // Only b.txt gains the word; a.txt, opened first and then superseded, is untouched.
    QCOMPARE(dir->get("словари/b.txt"), W("вечер\r\nутро\r\nчас\r\n"));
    QCOMPARE(dir->get("словари/a.txt"), W("мама\r\nпривет\r\nтема\r\n"));
  }

  // Closing the program asks about the editor's unsaved words first.
  void exitAsksAboutTheEditorsUnsavedWords() {
    withDictionaries();
    auto* editor = open();
    openRow(editor, 1);
    editor->findChild<QLineEdit*>("wordEdit")->setText(QStringLiteral("вечер"));
    editor->findChild<QPushButton*>("addWordButton")->click();
    prompter->answers.enqueue(QMessageBox::Cancel);  // stay
    // With Cancel, close() returns false and b.txt keeps its old contents. With Save, the window
    // closes and the new word is written.
    QVERIFY(!form->close());
    QVERIFY(prompter->asked.last().text.contains(QStringLiteral("несохранённые изменения")));
    QCOMPARE(dir->get("словари/b.txt"), W("утро\r\nчас\r\n"));
    prompter->answers.enqueue(QMessageBox::Save);
    QVERIFY(form->close());
    QCOMPARE(dir->get("словари/b.txt"), W("вечер\r\nутро\r\nчас\r\n"));
  }

  // Triggering the editor action again returns the editor already open instead of creating a
  // second one.
  void oneEditorAtATime() {
    auto* first = open();
    Trigger(form, "dictionaryEditorAction");
    QCOMPARE(form->dictionaryEditor(), first);
    QCOMPARE(form->findChildren<DictionaryEditor*>().size(), 1);
  }

  // Checking row 1 and pressing OK turns the mode on with dictionary 1 active, shows its name and
  // word count, and rebuilds the menu with that entry checked.
  void okWithACheckMarkMakesItActive() {
    withDictionaries();
    auto* editor = open();
    list(editor, "dictionaryList")->item(1)->setCheckState(Qt::Checked);
    QSignalSpy loaded(form->dictionaryMode(), &DictionaryMode::loadFinished);
    Click(editor, "okButton");
    QVERIFY(loaded.wait());
    QVERIFY(form->session().modeOn());
    QCOMPARE(form->session().activeDictionary().Number, 1);
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словарь: Второй(2)"));
    // Each line holds number, name, file and start flag. Only the checked entry's flag becomes 1.
    QCOMPARE(dir->get("словари/config.ini"),
             W("0|Первый|словари\\a.txt|0|\r\n1|Второй|словари\\b.txt|1|\r\n"));
    const auto items = form->findChild<QMenu*>("dictionaryMenu")->actions();
    QCOMPARE(items.size(), 2);
    QVERIFY(!items[0]->isChecked() && items[1]->isChecked());
  }

  // OK with no entry checked shows the question, leaves the mode off, and writes every start flag
  // as 0.
  void okWithoutACheckMarkAsksAndLeavesTheModeOff() {
    withDictionaries();
    auto* editor = open();
    prompter->answers.enqueue(QMessageBox::Ok);
    Click(editor, "okButton");
    QVERIFY(!form->session().modeOn());
    QCOMPARE(prompter->asked.last().text,
             QStringLiteral("Выбрать словарь для загрузки по умолчанию? Отмете нужный словарь галочкой"));
    QCOMPARE(dir->get("словари/config.ini"),
             W("0|Первый|словари\\a.txt|0|\r\n1|Второй|словари\\b.txt|0|\r\n"));
  }

  // The active dictionary is number 1. Removing row 0 renumbers it to 0, and even Cancel rebuilds
  // the menu as a single checked action named dictionary0.
  void cancelAfterDeletingBringsTheMenuUpToDate() {
    withDictionaries();
    form->session().Choose({1, W("Второй"), W("словари\\b.txt")});
    auto* editor = open();
    openRow(editor, 0);  // a dictionary is chosen before it can be removed
    Click(editor, "removeDictionaryButton");
    Click(editor, "cancelButton");
    QCOMPARE(form->session().activeDictionary().Number, 0);
    const auto items = form->findChild<QMenu*>("dictionaryMenu")->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0]->objectName(), QStringLiteral("dictionary0"));
    QCOMPARE(items[0]->text(), QStringLiteral("Второй"));
    QVERIFY(items[0]->isChecked());
  }

  // Words are w100000 to w110001, fixed width, so the list order equals the loop order. The list
  // first shows 10001 rows of the 10002. Selecting row 9999 loads the rest and puts w109999
  // (100000 + 9999) into the edit.
  void largeDictionaryShows10001WordsThenMore() {
    std::string words;
    for (int i = 0; i < 10002; ++i) words += "w" + std::to_string(100000 + i) + "\r\n";
    dir->mkdir("словари");
    dir->put("словари/big.txt", words);
    TClovarRecord big;
    big.set("big", W("словари\\big.txt"), "0");
    form->session().catalogueReplaced({big});
    auto* editor = open();
    openRow(editor, 0);
    auto* visible = list(editor, "wordsList");
    QCOMPARE(visible->count(), 10001);
    visible->setCurrentRow(9999);  // the second-to-last line
    QCOMPARE(visible->count(), 10002);
    QCOMPARE(editor->findChild<QLineEdit*>("wordEdit")->text(), QStringLiteral("w109999"));
  }

  // The dictionary mode holds the dictionary the editor opens; OK makes it active
  // again. Its words stay in memory and in the file, whatever its size.
  void okAfterOpeningTheActiveDictionaryKeepsItsWords_data() {
    QTest::addColumn<bool>("realSize");
    QTest::newRow("12 words") << false;
    QTest::newRow("the real-size list") << true;
  }
  void okAfterOpeningTheActiveDictionaryKeepsItsWords() {
    QFETCH(bool, realSize);
    std::string bytes = W("а\r\nб\r\nв\r\nг\r\nд\r\nе\r\nж\r\nз\r\nи\r\nк\r\nл\r\nм\r\n");
    if (realSize) {
      const std::string forms = tarvil::test::FormsListPath();
      if (forms.empty()) {
        const QString missing = QString::fromStdString("missing " + tarvil::test::FormsListExpected());
        if (qEnvironmentVariable("CI") == QLatin1String("true")) QFAIL(qPrintable(missing));
        QSKIP(qPrintable("*** NOT TESTED HERE: " + missing + " ***"));
      }
      // The read is capped at kMaxWordFileBytes, the same limit word files are read with.
      bytes = ReadFile(forms, kMaxWordFileBytes);
    }
    dir->mkdir("словари");
    dir->put("словари/Русский.txt", bytes);
    TClovarRecord entry;
    entry.set(W("Русский"), W("словари\\Русский.txt"), "1");
    form->session().catalogueReplaced({entry});
    form->dictionaryMode()->BuildDictionaryMenu();
    form->session().Choose({0, entry.Name, entry.FileName});
    // Loading synchronously makes n the dictionary mode's count before the editor opens the same
    // file.
    form->dictionaryMode()->LoadActiveNow(form->session().activeDictionary());
    const std::size_t n = form->session().ClovarWords().size();
    QCOMPARE(n, WordCount(bytes));

    auto* editor = open();
    openRow(editor, 0);
    QCOMPARE(editor->words().size(), n);
    QSignalSpy loaded(form->dictionaryMode(), &DictionaryMode::loadFinished);
    Click(editor, "okButton");
    // The long wait covers reloading the real-size list after OK.
    QVERIFY(loaded.wait(120000));
    QCOMPARE(form->session().ClovarWords().size(), n);
    QCOMPARE(form->statusText(StatusPanel::kDictionary),
             QStringLiteral("Словарь: Русский(%1)").arg(static_cast<qulonglong>(n)));

    // The add key, then the mode off: the file holds every word and the new one.
    QVERIFY(form->session().AddWord(W("тарвильчик")));
    Trigger(form, "dictionaryModeAction");
    QVERIFY(!form->session().modeOn());
    const std::string written = dir->get("словари/Русский.txt");
    QCOMPARE(WordCount(written), n + 1);
    // The leading \n ensures the new word was written as a line of its own rather than as the tail
    // of another word.
    QVERIFY(written.find(W("\nтарвильчик\r\n")) != std::string::npos);
  }

  // The mode lets go of the list between the click and the editor's turn to take it.
  void openingAsTheModeLetsGoOfTheListStillShowsTheWords() {
    withDictionaries();
    form->session().Choose({0, W("Первый"), W("словари\\a.txt")});
    form->dictionaryMode()->LoadActiveNow(form->session().activeDictionary());
    auto* editor = open();
    QSignalSpy opened(editor, &DictionaryEditor::dictionaryOpened);
    list(editor, "dictionaryList")->setCurrentRow(0);
    ClickCurrentRow(editor, "dictionaryList");
    // The mode is turned off after the click but before the editor has received the list.
    Trigger(form, "dictionaryModeAction");  // mode off before the editor took the list
    QVERIFY(!form->session().modeOn());
    QVERIFY(opened.wait(60000));
    QCOMPARE(editor->words().size(), 3u);
    QCOMPARE(Items(list(editor, "wordsList")), QStringList({"мама", "привет", "тема"}));
    editor->findChild<QLineEdit*>("wordEdit")->setText(QStringLiteral("новое"));
    editor->findChild<QPushButton*>("addWordButton")->click();
    editor->findChild<QPushButton*>("saveWordsButton")->click();
    QCOMPARE(dir->get("словари/a.txt"), W("мама\r\nновое\r\nпривет\r\nтема\r\n"));
  }

  // The help action shows the "overview" topic. F1 released in the editor switches to topic "3",
  // and ShowHelpTopic switches directly. The About box test opens two independent boxes: closing
  // one leaves the other visible.
  void helpTopicsAndAboutBoxes() {
    Trigger(form, "helpAction");
    QCOMPARE(HelpWindow::instance()->currentTopic(), QStringLiteral("overview"));
    auto* editor = open();
    QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(editor, &f1);
    QCOMPARE(HelpWindow::instance()->currentTopic(), QStringLiteral("3"));
    ShowHelpTopic(QStringLiteral("22"));
    QCOMPARE(HelpWindow::instance()->currentTopic(), QStringLiteral("22"));
    HelpWindow::instance()->hide();

    QList<QUrl> opened;
    // The URL opener is replaced, so following a link only records the URL.
    form->setUrlOpener([&opened](const QUrl& url) { opened << url; });
    form->showAbout();
    form->showAbout();
    const auto boxes = form->findChildren<AboutBox*>();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0]->windowTitle(), QStringLiteral("О программе"));
    boxes[1]->findChild<QPushButton*>("okButton")->click();
    QVERIFY(boxes[0]->isVisible());
    QVERIFY(!boxes[1]->isVisible());
    FollowLink(boxes[0], "programLink");
    FollowLink(boxes[0], "makerLink");
    // The links are opened in the order they were followed.
    QCOMPARE(opened, (QList<QUrl>{AboutBox::kProgramPage, AboutBox::kMakerPage}));
    // Every text of the box is shown whole.
    auto* panel = boxes[0]->findChild<QFrame*>("picturePanel");
    // Each label must lie within the picture panel and be at least as wide as its size hint, so no
    // text is clipped.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      QVERIFY2(panel->rect().contains(label->geometry()), qPrintable(label->text()));
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
  }

 private:
  // Returns whatever editor the window holds after the action, which is the existing one if an
  // editor is already open.
  DictionaryEditor* open() {
    Trigger(form, "dictionaryEditorAction");
    return form->dictionaryEditor();
  }
  // Sets up two dictionaries: "Первый" (a.txt, 3 words) and "Второй" (b.txt, 2 words) numbered 1,
  // both with start flag "0". The menu is rebuilt to match.
  void withDictionaries() {
    dir->mkdir("словари");
    dir->put("словари/a.txt", W("мама\r\nпривет\r\nтема\r\n"));
    dir->put("словари/b.txt", W("утро\r\nчас\r\n"));
    TClovarRecord a, b;
    a.set(W("Первый"), W("словари\\a.txt"), "0");
    b.Number = 1;
    b.set(W("Второй"), W("словари\\b.txt"), "0");
    form->session().catalogueReplaced({a, b});
    form->dictionaryMode()->BuildDictionaryMenu();
  }
  // The file path and the name are queued before the click because the add flow asks for the file
  // first and then the name.
  void addDictionary(DictionaryEditor* editor, const std::string& source, const QString& name) {
    prompter->files.enqueue(QString::fromStdString(dir->path() + source));
    prompter->inputs.enqueue(name);
    Click(editor, "addDictionaryButton");
  }
  // The spy is created before the click so that a signal emitted during the click is not missed.
  // It waits up to 120 s for loading.
  void openRow(DictionaryEditor* editor, int row) {
    QSignalSpy opened(editor, &DictionaryEditor::dictionaryOpened);
    list(editor, "dictionaryList")->setCurrentRow(row);
    ClickCurrentRow(editor, "dictionaryList");
    QVERIFY(opened.wait(120000));
  }
  static QListWidget* list(QWidget* editor, const char* name) {
    return editor->findChild<QListWidget*>(name);
  }
  // Reads the editor's word-count label, the text the status checks compare.
  static QString statusText(QWidget* editor) { return editor->findChild<QLabel*>("wordCountPanel")->text(); }
};

QTEST_MAIN(DictionaryEditorTest)
#include "dictionary_editor_test.moc"
