// Spell checking in the main window on a program folder of the test's own, with
// Debian's Russian Hunspell dictionary.

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "editor/main_window.h"
#include "settings/tarvil_ini.h"
#include "spelling/spell_check.h"
#include "spelling/speller.h"
#include "window_test.h"
#include "text/cp1251.h"

using namespace tarvil;

// WindowTest supplies form, dir, prompter and the helpers prepareFolder, start, create and
// tearDown used below.
class SpellCheckTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The whole run fails instead of skipping when the system dictionary is missing.
    if (!QFile::exists(Speller::kSystemDictionary + ".dic"))
      QFAIL("the Russian Hunspell dictionary is missing: install hunspell-ru (scripts/install-deps.sh)");
  }
  void init() {
    // Each test starts from a new program folder with an empty словари/config.ini, created before
    // the window starts.
    prepareFolder();
    dir->mkdir("словари");
    dir->put("словари/config.ini", "");
    start();
  }
  void cleanup() { tearDown(); }

  void marksMisspeltWordsOnlyAndSuggestsCorrections() {
    QVERIFY(form->spellCheck()->active());
    QVERIFY(form->findChild<QAction*>("spellCheckAction")->isChecked());
    // Only both copies of the misspelt word are expected. The capitalised correct word, the
    // English word and the number stay unmarked.
    show(QStringLiteral("превет привет Привет hello 2026 превет\nмама"));
    QCOMPARE(marked(), (QStringList{"превет", "превет"}));

    // The caller owns the returned menu, so unique_ptr frees it.
    std::unique_ptr<QMenu> menu(menuOn(QStringLiteral("превет")));
    QStringList offered;
    for (QAction* a : menu->findChildren<QAction*>("SpellSuggestion")) offered << a->text();
    QVERIFY2(offered.contains(QStringLiteral("привет")), qPrintable(offered.join(',')));
    // Suggestions are capped at Speller::kMaxSuggestions.
    QVERIFY(offered.size() <= Speller::kMaxSuggestions);
    QVERIFY(menu->findChild<QAction*>("SpellSkip"));
    QVERIFY(menu->findChild<QAction*>("SpellAdd"));

    // A correct word gets the plain menu.
    std::unique_ptr<QMenu> plain(menuOn(QStringLiteral("мама")));
    QVERIFY(!plain->findChild<QAction*>("SpellSkip"));
  }

  void theWordBeingTypedIsMarkedOnlyOnceTheCaretLeavesIt() {
    show(QStringLiteral("мама превет"));
    // The caret ends the last word, and checkNow leaves that word unmarked while it is being
    // typed. Once the caret moves away, QTRY_COMPARE polls until the delayed check marks it.
    form->textArea()->moveCursor(QTextCursor::End);
    form->spellCheck()->checkNow();
    QVERIFY(marked().isEmpty());
    form->textArea()->moveCursor(QTextCursor::Start);
    QTRY_COMPARE(marked(), QStringList{"превет"});  // after the pause, without a call
  }

  void aCorrectionReplacesTheWordAsOneUndoStep() {
    show(QStringLiteral("Он сказал превет."));
    std::unique_ptr<QMenu> menu(menuOn(QStringLiteral("превет")));
    for (QAction* a : menu->findChildren<QAction*>("SpellSuggestion"))
      if (a->text() == QStringLiteral("привет")) a->trigger();
    QCOMPARE(form->textArea()->toPlainText(), QStringLiteral("Он сказал привет."));
    form->spellCheck()->checkNow();
    QVERIFY(marked().isEmpty());
    // A single undo must bring back the whole original sentence.
    form->textArea()->undo();
    QCOMPARE(form->textArea()->toPlainText(), QStringLiteral("Он сказал превет."));
  }

  // Skip and Add both unmark at once. Add also appends the word to орфография.txt, so after a
  // restart only the skipped word is marked again.
  void skippingAndAddingUnmarkAndTheAddedWordSurvivesARestart() {
    show(QStringLiteral("кукуш тарвилька"));
    std::unique_ptr<QMenu> skip(menuOn(QStringLiteral("кукуш")));
    skip->findChild<QAction*>("SpellSkip")->trigger();
    QCOMPARE(marked(), QStringList{"тарвилька"});
    std::unique_ptr<QMenu> add(menuOn(QStringLiteral("тарвилька")));
    add->findChild<QAction*>("SpellAdd")->trigger();
    QVERIFY(marked().isEmpty());
    QCOMPARE(dir->get("орфография.txt"), std::string("тарвилька\n"));

    // The menus are released before restart deletes form.
    skip.reset();
    add.reset();
    restart();
    show(QStringLiteral("кукуш тарвилька"));
    QCOMPARE(marked(), QStringList{"кукуш"});  // skipping lasts one session only
  }

  void twoCopiesAddingWordsKeepBoth() {
    const QString personal = QString::fromStdString(dir->path()) + "орфография.txt";
    // Two Spellers on one personal file. Each add must append and not overwrite, and a word one
    // adds is accepted by the other.
    Speller one(Speller::kSystemDictionary, personal),
        other(Speller::kSystemDictionary, personal);  // two programs in one program folder
    one.addToPersonal(QStringLiteral("тарвилька"));
    other.addToPersonal(QStringLiteral("кукуш"));
    QCOMPARE(dir->get("орфография.txt"), std::string("тарвилька\nкукуш\n"));
    QVERIFY(other.correct(QStringLiteral("тарвилька")));  // the other's word counts here too
  }

  void aListInWindows1251IsReadAndRewrittenInUtf8() {
    // A Windows-1251 list with CRLF line ends must be read, then rewritten as UTF-8 with "\n" line
    // ends.
    dir->put("орфография.txt", cp1251::FromUtf8("тарвилька\r\nкукуш\r\n"));
    // The notice's Ok is queued first because the notice comes before the dictionaries' question,
    // which restart answers with Cancel.
    prompter->answers.enqueue(QMessageBox::Ok);  // the notice comes before the dictionaries' question
    restart();
    show(QStringLiteral("кукуш тарвилька превет"));
    QCOMPARE(marked(), QStringList{"превет"});
    QCOMPARE(dir->get("орфография.txt"), std::string("тарвилька\nкукуш\n"));
    QVERIFY(wasTold(QStringLiteral("Windows-1251")));
  }

  void aListThatIsNotTextIsSetAsideAndNeverRewritten() {
    // The explicit length of 11 keeps the bytes after the embedded zero, where construction from a
    // plain C string would stop.
    const std::string binary(
        "\x7f"
        "ELF\x02\x01\x00\x00\xd0\xb0\xff",
        11);
    dir->put("орфография.txt", binary);
    prompter->answers.enqueue(QMessageBox::Ok);
    restart();
    QVERIFY(wasTold(QStringLiteral("отложен")));
    // The unreadable list is moved aside unchanged; a later Add starts a new list and never
    // touches the .bad copy.
    QCOMPARE(dir->get("орфография.txt.bad"), binary);
    show(QStringLiteral("тарвилька"));
    std::unique_ptr<QMenu> add(menuOn(QStringLiteral("тарвилька")));
    add->findChild<QAction*>("SpellAdd")->trigger();
    QCOMPARE(dir->get("орфография.txt"), std::string("тарвилька\n"));
    QCOMPARE(dir->get("орфография.txt.bad"), binary);
  }

  void theSwitchIsStoredAndOffClearsTheMarks() {
    show(QStringLiteral("превет"));
    QCOMPARE(marked().size(), 1);
    // Turning the switch off clears marks at once and stores the setting, so after a restart the
    // item stays unchecked and nothing is marked.
    form->findChild<QAction*>("spellCheckAction")->trigger();
    QVERIFY(!form->spellCheck()->active());
    QVERIFY(marked().isEmpty());
    // true is passed and false is expected, so the result has to come from the stored setting.
    QVERIFY(!TarvilIni(dir->folder()).spellCheck(true));
    restart();
    QVERIFY(!form->findChild<QAction*>("spellCheckAction")->isChecked());
    show(QStringLiteral("превет"));
    QVERIFY(marked().isEmpty());
  }

  void withoutADictionaryTheItemSaysWhatToInstall() {
    delete form;
    prompter->answers.enqueue(QMessageBox::Cancel);
    // The window is created again with a dictionary path under "none". The item must be disabled,
    // and its tooltip must name the package to install.
    create(pathOf("none/ru_RU"));
    QAction* item = form->findChild<QAction*>("spellCheckAction");
    QVERIFY(!item->isEnabled());
    QVERIFY(item->toolTip().contains(QStringLiteral("hunspell-ru")));
    show(QStringLiteral("превет"));
    QVERIFY(marked().isEmpty());
  }

 private:
  // The window started again; what it told on the way stays in `asked`.
  void restart() {
    // prompter->asked is not cleared, so wasTold sees messages from every start in the test.
    delete form;
    prompter->answers.enqueue(QMessageBox::Cancel);  // no dictionaries: "Загрузить словари?"
    create();
  }
  bool wasTold(const QString& part) const {
    for (const auto& a : prompter->asked)
      if (a.text.contains(part)) return true;
    return false;
  }
  void show(const QString& text) {
    // The caret moves to the start so the last word is not skipped as the word being typed.
    form->textArea()->setPlainText(text);
    form->textArea()->moveCursor(QTextCursor::Start);
    form->resize(600, 400);
    form->show();
    // The window must be exposed before checkNow and before menuOn asks for cursor rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->spellCheck()->checkNow();
  }
  QStringList marked() const {
    QStringList words;
    // Marks are the editor's extra selections, one per marked word, in document order.
    for (const auto& s : form->textArea()->extraSelections()) words << s.cursor.selectedText();
    return words;
  }
  QMenu* menuOn(const QString& word) {
    QTextCursor c = form->textArea()->document()->find(word);
    // The point is one character into the word, so it falls inside the word rather than on the
    // boundary before it. The menu comes from contextMenuAt directly, with no real click.
    c.setPosition(c.selectionStart() + 1);
    const QPoint at = form->textArea()->cursorRect(c).center();
    return form->spellCheck()->contextMenuAt(at);
  }
};

QTEST_MAIN(SpellCheckTest)
#include "spell_check_test.moc"
