// Find and replace through the main window: the keys and mnemonics of the
// panel, «Заменить всё» as one undo step, the highlighting, a hot key set to F3,
// and a 10 MB document that keeps the window answering.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "app/icons.h"
#include "editor/find_panel.h"
#include "editor/find_replace.h"
#include "editor/main_window.h"
#include "settings/param_table.h"
#include "type_text.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Trigger;

namespace {

// Background colour of a match in sight. found() keeps only the extra selections painted in it, so
// other marks in the text area are not counted.
constexpr QColor kFoundColor(0xfc, 0xe9, 0x4f);

}  // namespace

// init runs prepareFolder before every slot, so a test can write its own settings into dir before
// calling start(), as aHotKeySetToF3WinsOverFindNext does.
class FindReplaceTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() { prepareFolder(); }
  void cleanup() { tearDown(); }

  void ctrlHOpensThePanelAndEscGivesTheTextBack() {
    start();
    // The action is looked up by object name, so renaming it breaks the caption, shortcut and icon
    // checks below.
    QAction* item = form->findChild<QAction*>("findAction");
    QCOMPARE(item->text(), QStringLiteral("Найти и заменить…"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QVERIFY(!item->icon().isNull());
    QVERIFY(BundledIconNames().contains(QStringLiteral("edit-find-replace")));
    QVERIFY(BundledIconNames().contains(QStringLiteral("window-close")));
    // Ctrl+F stays with the font command, so find and replace takes Ctrl+H.
    QCOMPARE(form->findChild<QAction*>("fontAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    type(QStringLiteral("ёлка"));
    // The typed word is selected first so the next check can confirm that the panel takes the
    // selection as its search text.
    form->textArea()->selectAll();
    QTest::keyClick(form->textArea(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(find().panelShown());
    QCOMPARE(field("FindText")->text(), QStringLiteral("ёлка"));  // the selection is offered
    // Focus moves through the event loop, so QTRY waits for it. Esc must then hand focus back to
    // the text area.
    QTRY_COMPARE(QApplication::focusWidget(), field("FindText"));
    QTest::keyClick(field("FindText"), Qt::Key_Escape);
    QVERIFY(!find().panelShown());
    QTRY_COMPARE(QApplication::focusWidget(), form->textArea());
  }

  void everyControlHasItsOwnMnemonic() {
    start();
    find().open();
    QStringList keys;
    QMap<QString, QString> byKey;
    // Only direct children of the panel are checked: buttons, and labels that have a buddy, since
    // a label's mnemonic acts through its buddy. Every other widget is skipped.
    for (QWidget* w : find().panel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
      else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
        text = l->text();
      else
        continue;
      // The close button answers to Esc and carries no ampersand.
      if (w->objectName() == "FindClose") continue;  // Esc
      const qsizetype amp = text.indexOf('&');
      // Each remaining text must hold an ampersand followed by at least one character. For
      // example, "Заменить &всё" gives the key "в".
      QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
      const QString key = text.mid(amp + 1, 1).toLower();
      // Keys are compared in lower case, so "&В" and "&в" would clash. The failure message shows
      // both texts.
      QVERIFY2(!byKey.contains(key), qPrintable(text + " / " + byKey.value(key)));
      byKey[key] = text;
    }
    // Nine distinct keys: a control added to the panel needs a new letter, or this count fails.
    QCOMPARE(byKey.size(), 9);
    QCOMPARE(byKey.value(QStringLiteral("в")), QStringLiteral("Заменить &всё"));
    // Check boxes need object names because check() finds them by name.
    for (QWidget* w : find().panel()->findChildren<QCheckBox*>()) QVERIFY(!w->objectName().isEmpty());
    // By default Ё and Е count as the same letter, while case and whole words are ignored.
    QVERIFY(check("YoIsYe")->isChecked());
    QVERIFY(!check("MatchCase")->isChecked());
    QVERIFY(!check("WholeWord")->isChecked());

    // Alt+В from the find field replaces everything; Alt+С ticks «Слово целиком».
    setText(QStringLiteral("кот котёнок кот"));
    field("FindText")->setText(QStringLiteral("кот"));
    field("ReplaceText")->setText(QStringLiteral("пёс"));
    field("FindText")->setFocus();
    // altKey sends the Cyrillic capital as the key code and the lower-case letter as the text.
    altKey(field("FindText"), QChar(0x0421));      // С
    QTRY_VERIFY(check("WholeWord")->isChecked());  // a mnemonic clicks with a short animation
    altKey(field("FindText"), QChar(0x0412));      // В
    QTRY_COMPARE(form->documentText(), QStringLiteral("пёс котёнок пёс"));

    // The same keys in the Latin layout: Alt+C is Alt+С, Alt+D is Alt+В.
    setText(QStringLiteral("кот котёнок кот"));
    field("FindText")->setFocus();
    // Under a Latin layout the key codes are C and D. They must reach the same controls as С and
    // В; here the first one unticks «Слово целиком» again.
    QTest::keyClick(field("FindText"), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!check("WholeWord")->isChecked());
    QTest::keyClick(field("FindText"), Qt::Key_D, Qt::AltModifier);
    // With whole words off, the «кот» inside «котёнок» is replaced too, giving «пёсёнок».
    QTRY_COMPARE(form->documentText(), QStringLiteral("пёс пёсёнок пёс"));
  }

  void f3AndShiftF3FindFromTheTextWithThePanelHidden() {
    start();
    setText(QStringLiteral("раз Ёж\nдва ЕЖ три ёжик"));
    find().open();
    // The search text is set while the panel is open and then the panel is hidden, so F3 in the
    // text area has to use the kept text.
    field("FindText")->setText(QStringLiteral("еж"));
    find().close();
    QTest::keyClick(form->textArea(), Qt::Key_F3);
    // Since Ё equals Е and case is ignored, «еж» matches «Ёж», «ЕЖ» and the start of «ёжик», in
    // that order.
    QCOMPARE(selection(), QStringLiteral("Ёж"));
    QTest::keyClick(form->textArea(), Qt::Key_F3);
    QCOMPARE(selection(), QStringLiteral("ЕЖ"));
    QTest::keyClick(form->textArea(), Qt::Key_F3);
    QCOMPARE(selection(), QStringLiteral("ёж"));
    QTest::keyClick(form->textArea(), Qt::Key_F3);  // round to the start
    QCOMPARE(selection(), QStringLiteral("Ёж"));
    // Wrapping past the end writes a status bar message that contains «с начала».
    QVERIFY(form->statusBar()->currentMessage().contains(QStringLiteral("с начала")));
    QTest::keyClick(form->textArea(), Qt::Key_F3, Qt::ShiftModifier);  // and back round to the end
    QCOMPARE(selection(), QStringLiteral("ёж"));

    find().open();
    // Now whole words and case both count, so «Еж» matches only «Ёж». «ЕЖ» differs in case and
    // «ёжик» is a longer word, while Ё still equals Е.
    check("WholeWord")->setChecked(true);
    check("MatchCase")->setChecked(true);
    field("FindText")->setText(QStringLiteral("Еж"));
    QTest::keyClick(field("FindText"), Qt::Key_F3);
    QCOMPARE(selection(), QStringLiteral("Ёж"));
    QTest::keyClick(field("FindText"), Qt::Key_F3);
    QCOMPARE(selection(), QStringLiteral("Ёж"));  // the only one
    field("FindText")->setText(QStringLiteral("кот"));
    // Return in the find field searches as F3 does. A failed search writes its note into the
    // panel, keeps the selection and asks nothing.
    QTest::keyClick(field("FindText"), Qt::Key_Return);
    QCOMPARE(find().panel()->note(), QStringLiteral("Не найдено: «кот»"));
    QCOMPARE(selection(), QStringLiteral("Ёж"));  // nothing moved
    QVERIFY(prompter->asked.isEmpty());           // and no message box
  }

  void replaceAllIsOneUndoStepAndSaysHowMany() {
    start();
    const QString before = QStringLiteral("Пётр пришёл.\nПетр ушёл, а петров нет. Что-то петр");
    setText(before);
    QTextCursor caret = form->textArea()->textCursor();
    caret.setPosition(20);  // inside «ушёл»
    form->textArea()->setTextCursor(caret);
    find().open();
    // The whole-word search for «петр» matches «Пётр», «Петр» and the final «петр» but not
    // «петров», so three replacements are made.
    field("FindText")->setText(QStringLiteral("петр"));
    field("ReplaceText")->setText(QStringLiteral("Иван Петрович"));
    check("WholeWord")->setChecked(true);
    button("ReplaceAll")->click();
    const QString after =
        QStringLiteral("Иван Петрович пришёл.\nИван Петрович ушёл, а петров нет. Что-то Иван Петрович");
    QCOMPARE(form->documentText(), after);
    QCOMPARE(find().panel()->note(), QStringLiteral("Заменено: 3"));
    // Each replacement before the caret adds 9 characters («Иван Петрович» has 13, «Петр» 4). Two
    // matches lie before position 20, so the caret ends at 38.
    QCOMPARE(form->textArea()->textCursor().position(), 20 + 2 * 9);  // still inside «ушёл»
    // One undo must restore both the text and the caret, and leave that one step to redo.
    Trigger(form, "undoAction");
    QCOMPARE(form->documentText(), before);
    QCOMPARE(form->textArea()->textCursor().position(), 20);
    QVERIFY(form->textArea()->document()->isRedoAvailable());
    form->textArea()->redo();
    QCOMPARE(form->documentText(), after);
    Trigger(form, "undoAction");
    QCOMPARE(form->documentText(), before);

    // «Заменить» replaces the selected match only, then goes on to the next one.
    caret.setPosition(0);
    form->textArea()->setTextCursor(caret);
    // FindNext from position 0 selects the first match. ReplaceOne replaces only that match and
    // then selects the next one.
    button("FindNext")->click();
    QCOMPARE(selection(), QStringLiteral("Пётр"));
    button("ReplaceOne")->click();
    QVERIFY(form->documentText().startsWith(QStringLiteral("Иван Петрович пришёл.\nПетр ушёл")));
    QCOMPARE(selection(), QStringLiteral("Петр"));

    // A replacement holding what is replaced ends; nothing found says so.
    setText(QStringLiteral("а а а"));
    check("WholeWord")->setChecked(false);
    field("FindText")->setText(QStringLiteral("а"));
    field("ReplaceText")->setText(QStringLiteral("аа"));
    // Replacing «а» with «аа» must not search inside the text it has just inserted. So the three
    // matches give «аа аа аа» and the loop ends.
    button("ReplaceAll")->click();
    QCOMPARE(form->documentText(), QStringLiteral("аа аа аа"));
    field("FindText")->setText(QStringLiteral("б"));
    // A replace-all that finds nothing reports it and leaves the text as it was.
    button("ReplaceAll")->click();
    QCOMPARE(find().panel()->note(), QStringLiteral("Не найдено: «б»"));
    QCOMPARE(form->documentText(), QStringLiteral("аа аа аа"));
  }

  void replaceAllOfThousandsIsOneUndoStepToo() {
    start();
    QString before;
    // 5000 lines, each holding one «пёс», which «пес» finds because Ё equals Е.
    for (int i = 0; i < 5000; ++i) before += QStringLiteral("кот и пёс\n");
    setText(before);
    find().open();
    field("FindText")->setText(QStringLiteral("пес"));
    field("ReplaceText")->setText(QStringLiteral("ёж"));
    button("ReplaceAll")->click();
    QCOMPARE(find().panel()->note(), QStringLiteral("Заменено: 5000"));
    // The expected text is built with an exact replace of «пёс», so any extra or missing
    // replacement shows up.
    QCOMPARE(form->documentText(), QString(before).replace(QStringLiteral("пёс"), QStringLiteral("ёж")));
    Trigger(form, "undoAction");
    QCOMPARE(form->documentText(), before);
    // After the single undo the caret is at the start of the document.
    QCOMPARE(form->textArea()->textCursor().position(), 0);
  }

  // Cancelled under its progress window, a replace-all leaves the text as it was
  // and nothing to redo that would put half of it back.
  void aCancelledReplaceAllLeavesNothingToRedo() {
    start();
    // 200000 lines keep the replace-all running long enough to show the progress window named
    // LongWorkProgress.
    const QString before = QStringLiteral("кот и пёс\n").repeated(200000);
    setText(before);
    find().open();
    field("FindText")->setText(QStringLiteral("и"));
    check("WholeWord")->setChecked(true);
    field("ReplaceText")->setText(QStringLiteral("да"));
    // The timer fires every 10 ms and does nothing until the progress window is visible, then
    // cancels it.
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [this] {
      if (auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("LongWorkProgress")))
        if (progress->isVisible()) progress->cancel();
    });
    cancel.start(10);
    // done fires once the replace-all ends, whether it was cancelled or not. The wait below allows
    // up to 600 seconds.
    QSignalSpy done(&find(), &FindReplace::done);
    button("ReplaceAll")->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 600000);
    QVERIFY(form->documentText() == before);
    QVERIFY(!form->textArea()->document()->isRedoAvailable());
  }

  void matchesInSightAreHighlightedWhileThePanelIsOpen() {
    start();
    setText(QStringLiteral("кот, кот и котёнок; скот"));
    find().open();
    field("FindText")->setText(QStringLiteral("кот"));
    // Before whole words count there are four matches: two «кот», the start of «котёнок» and the
    // end of «скот».
    QTRY_COMPARE(found().size(), 4);
    check("WholeWord")->setChecked(true);
    QTRY_COMPARE(found(), (QStringList{"кот", "кот"}));
    form->textArea()->moveCursor(QTextCursor::End);
    type(QStringLiteral(" кот"));  // typing keeps the marks up to date
    // The typed whole word adds a third mark.
    QTRY_COMPARE(found().size(), 3);
    find().close();
    // Closing the panel removes the marks at once, so no QTRY is needed.
    QCOMPARE(found().size(), 0);
  }

  void aHotKeySetToF3WinsOverFindNext() {
    // The dictionary on/off hot key is set to F3 in the settings file written before start(), so
    // the window reads it when it starts.
    ParamTable t = DefaultParamTable();
    t[kKeyOnOffClovar].Value = "F3";
    dir->put("configP.ini", FormatParamFile(t));
    start();
    setText(QStringLiteral("кот кот"));
    find().open();
    field("FindText")->setText(QStringLiteral("кот"));
    find().close();
    QSignalSpy onOff(form->actions().dictionaryModeAction, &QAction::triggered);
    QTest::keyClick(form->textArea(), Qt::Key_F3);
    QCOMPARE(onOff.size(), 1);
    QVERIFY(!form->textArea()->textCursor().hasSelection());  // no find
    // The find-next action gives up F3 instead of sharing it, which is why F3 only switched the
    // dictionary mode.
    QVERIFY(find().nextAction()->shortcut().isEmpty());
    find().findNext();  // the button still finds
    QCOMPARE(selection(), QStringLiteral("кот"));
  }

  void aTenMegabyteDocumentKeepsTheWindowAnswering() {
    start();
    QString text;
    const QString line = QStringLiteral("Пётр Иванович пришёл домой, и дома его ждали.\n");
    while (text.size() < 5'000'000) text += line;  // 10 MB in UTF-16
    // The text is made of whole copies of line, so this division is exact and equals the number of
    // «Пётр» in it.
    const qsizetype lines = text.size() / line.size();
    setText(text);
    // The 20 ms timer counts a tick only when the event loop runs. Ticks above zero show that the
    // search and the replace gave the loop time.
    QTimer tick;
    int ticks = 0;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);

    find().open();
    field("FindText")->setText(QStringLiteral("петр"));
    field("ReplaceText")->setText(QStringLiteral("Павел"));
    QSignalSpy done(&find(), &FindReplace::done);
    // With the caret at the end, findNext has to wrap round to the first line, so it searches the
    // whole text.
    QTextCursor end(form->textArea()->document());
    end.movePosition(QTextCursor::End);
    form->textArea()->setTextCursor(end);
    ticks = 0;
    find().findNext();  // from the end round to the start, on a snapshot taken in slices
    // done may fire before wait() starts. In that case wait returns false, but the spy has already
    // caught the signal.
    QVERIFY(done.wait(60000) || done.size() == 1);
    QCOMPARE(selection(), QStringLiteral("Пётр"));
    QVERIFY2(ticks > 0, "the window did not answer while the text was searched");

    ticks = 0;
    done.clear();
    button("ReplaceAll")->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 600000);
    // Every line holds one «Пётр», so the count equals lines.
    QCOMPARE(find().panel()->note(), QStringLiteral("Заменено: %1").arg(lines));
    QVERIFY2(ticks > 2, "the window did not answer while the text was replaced");
    QCOMPARE(form->textArea()->document()->firstBlock().text().left(5), QStringLiteral("Павел"));
    Trigger(form, "undoAction");
    // The text ends with a newline, so the last block is empty. The block before it is the last
    // line without its newline, and after undo it must match the original again.
    QCOMPARE(form->textArea()->document()->lastBlock().previous().text(), line.chopped(1));
    QCOMPARE(form->textArea()->document()->firstBlock().text().left(4), QStringLiteral("Пётр"));
  }

 private:
  // The window on screen, started without dictionaries.
  void start() {
    // show puts the window on screen so that focus and key events reach its widgets.
    WindowTest::start();
    show();
  }
  FindReplace& find() { return *form->findReplace(); }
  // Each of these helpers finds its widget by object name inside the panel, so it returns null if
  // that name changes.
  QLineEdit* field(const char* name) { return find().panel()->findChild<QLineEdit*>(name); }
  QCheckBox* check(const char* name) { return find().panel()->findChild<QCheckBox*>(name); }
  QAbstractButton* button(const char* name) { return find().panel()->findChild<QAbstractButton*>(name); }
  // Alt and a Cyrillic letter, as a Russian layout sends them.
  static void altKey(QWidget* widget, QChar upper) {
    // For letters, a Qt key code equals the Unicode value of the capital. So the capital serves as
    // the key and its lower case as the text.
    const auto key = Qt::Key(upper.unicode());
    const QString text(upper.toLower());
    QTest::sendKeyEvent(QTest::Press, widget, key, text, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, text, Qt::AltModifier);
  }
  // setPlainText replaces the whole text in one step, unlike type(), which goes through the typing
  // helper.
  void setText(const QString& text) { form->textArea()->setPlainText(text); }
  void type(const QString& text) {
    form->textArea()->setFocus();
    tarvil::test::TypeText(form->textArea(), text);
  }
  QString selection() const { return form->textArea()->textCursor().selectedText(); }
  // Returns the text of each extra selection painted in kFoundColor, in the order the text area
  // holds them.
  QStringList found() const {
    QStringList words;
    for (const auto& s : form->textArea()->extraSelections())
      if (s.format.background().color() == kFoundColor) words << s.cursor.selectedText();
    return words;
  }
};

QTEST_MAIN(FindReplaceTest)
#include "find_replace_test.moc"
