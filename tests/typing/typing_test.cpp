// Typing into the main window with dictionary mode on: the word list, inserting
// a word, the punctuation rules and their undo steps.

#include <QAction>
#include <functional>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "session_words.h"
#include "typing/sign_rules.h"
#include "typing/typing_assistant.h"
#include "editor/main_window.h"
#include "fake_prompter.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "type_text.h"
#include "user_commands.h"

using namespace tarvil;
using tarvil::test::Trigger;
using tarvil::test::TypeText;
using tarvil::test::UseDefaultSignGroups;
using tarvil::test::UseWords;

namespace {

// Collects every row's text in display order, so a QCOMPARE checks both which words the list shows
// and in what order; an empty list gives an empty QStringList.
QStringList Items(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// As the window system does: the release goes to whatever has the focus by then.
void Key(QWidget* target, Qt::Key key, bool autoRepeat = false) {
  // The press always goes to the given target, but the release goes to whatever holds the focus
  // after the press. For example, Down in the text area moves the focus into the list, so its
  // release lands on the list. When no widget has the focus, the release falls back to the target.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
  QWidget* focus = QApplication::focusWidget();
  QApplication::sendEvent(focus ? focus : target, &release);
  // Runs what the window posted in reply to the key, such as a rebuilt list, so a check right
  // after Key sees the result.
  QCoreApplication::sendPostedEvents();
}

// Typed as the window system sends it: each press and release to whatever has
// the focus at that moment.
void TypeIntoFocus(const QString& text) {
  for (QChar ch : text) {
    // Space maps to Qt::Key_Space and any other character to the code of its upper-case form, the
    // same mapping PostBurst uses. The focus widget is read again for each press and each release,
    // so a key pressed in the list can have its release and the next key go wherever the window
    // moved the focus.
    const int key = ch == QLatin1Char(' ') ? Qt::Key_Space : int(ch.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    QCoreApplication::sendPostedEvents();
  }
}

// Keys that reach the window in one burst, before any posted event of its own
// runs (the list made after a letter): each key goes, when its turn comes, to
// what has the focus then, as the window system sends it. Braces: {D} Down,
// {E} Enter, {K} Backspace, {X} Esc, {A} the add key, {1}..{8} Alt+1 ... Alt+8.
void PostBurst(const QString& keys) {
  // Braces are read only when at least two characters follow the opening one, the code and the
  // closing brace. Otherwise the brace is sent as an ordinary character.
  for (int i = 0; i < keys.size(); ++i) {
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    if (keys[i] == QLatin1Char('{') && i + 2 < keys.size()) {
      const QChar code = keys[i + 1];
      // Skips the code and lands on the closing brace, which the loop's ++i then steps past. An
      // unknown code leaves key 0 and empty text.
      i += 2;
      if (code == QLatin1Char('D')) key = Qt::Key_Down;
      // Enter, Backspace and Esc carry the control characters a real key event carries with them.
      // The add key {A} is sent as F5 with no text.
      if (code == QLatin1Char('E')) key = Qt::Key_Return, text = QStringLiteral("\r");
      if (code == QLatin1Char('K')) key = Qt::Key_Backspace, text = QStringLiteral("\b");
      if (code == QLatin1Char('X')) key = Qt::Key_Escape, text = QString(QChar(27));
      if (code == QLatin1Char('A')) key = Qt::Key_F5;
      // Alt+digit is built from the digit's offset: {2} gives Qt::Key_2 with AltModifier and the
      // text "2".
      if (code >= QLatin1Char('1') && code <= QLatin1Char('8'))
        key = Qt::Key_1 + (code.unicode() - '1'), modifiers = Qt::AltModifier, text = QString(code);
    } else {
      key = keys[i] == QLatin1Char(' ') ? int(Qt::Key_Space) : int(keys[i].toUpper().unicode());
      text = QString(keys[i]);
    }
    // Press and release become two separate queued calls on qApp. Each lambda copies key,
    // modifiers, text and type by value and looks up the focus only when it runs. Because all the
    // calls are posted before the window reacts to any of them, every key of the burst is queued
    // ahead of anything the window posts in reply.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QMetaObject::invokeMethod(
          qApp,
          [=] {
            QKeyEvent event(type, key, modifiers, text);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
          },
          Qt::QueuedConnection);
  }
}

}  // namespace

// QtTest calls init before each test slot and cleanup after it, so every slot starts with a fresh
// MainWindow on the same prompter and program folder.
class TypingTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    // The window is built from the prompter and dir members, which are constructed before the
    // first init and outlive every form.
    form = new MainWindow(prompter, dir.folder());
    // Ten words in sorted order. listShowsEightWordsBelowTheCaret relies on that order: for "при"
    // the list starts at привет and runs on for eight rows, so мама, the only word before it, is
    // left out.
    UseWords(form->session(), "мама\nпривет\nпример\nприрода\nстрока\nтема\nутро\nфраза\nцвет\nчас\n");
    UseDefaultSignGroups(form->session());
    form->show();
    // Key events and focus checks only behave as on screen once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(form));
    textArea = form->textArea();
    // Found by object name; if the window names it differently, list is null and every test that
    // uses it crashes.
    list = form->findChild<QListWidget*>("wordList");
    // Key and TypeIntoFocus send releases to the focus widget, so each test starts with the text
    // area focused.
    textArea->setFocus();
  }
  void cleanup() { delete form; }

  void listShowsEightWordsBelowTheCaret() {
    TypeText(textArea, QStringLiteral("мама при"));
    // The list must sit below the caret's bottom edge and end no further right than the text area.
    QVERIFY(list->isVisible());
    QCOMPARE(Items(list),
             QStringList({"привет", "пример", "природа", "строка", "тема", "утро", "фраза", "цвет"}));
    const QRect caret = textArea->cursorRect();
    const QPoint caretBottom = textArea->viewport()->mapTo(form, caret.bottomLeft());
    QVERIFY(list->y() >= caretBottom.y());
    QVERIFY(list->geometry().right() <= textArea->geometry().right());

    TypeText(textArea, QStringLiteral(" При"));
    // A capital in the typed prefix gives capitalized words in the list.
    QCOMPARE(Items(list).first(), QStringLiteral("Привет"));
    TypeText(textArea, QStringLiteral(" я"));
    // No word starts with "я", so the list holds only the note row.
    QCOMPARE(Items(list), QStringList({"Можно добавить!"}));
    TypeText(textArea, QStringLiteral(" "));
    // A space ends the word and the list goes away.
    QVERIFY(!list->isVisible());
  }

  void firstWordAndFirstLetterAreFound() {
    TypeText(textArea, QStringLiteral("м"));
    // The first letter of the document is capitalized on its own, and the list follows that
    // capital.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("М"));  // the document's first letter
    QCOMPARE(Items(list).first(), QStringLiteral("Мама"));
  }

  void downAndEnterInsert() {
    TypeText(textArea, QStringLiteral("ну при"));
    // With the list shown, Down moves the focus into it with row 0 current; a second Down makes
    // row 1, пример, current.
    Key(textArea, Qt::Key_Down);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->currentRow(), 0);
    Key(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    Key(list, Qt::Key_Return);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Ну пример "));
    QVERIFY(textArea->hasFocus());
    // The pick inserts the word and a space: "Ну пример " is ten characters long, so position 10
    // is the end.
    QCOMPARE(textArea->textCursor().position(), 10);
    QVERIFY(!list->isVisible());
  }

  void insertionInsideALineKeepsTheRest() {
    textArea->setPlainText(QStringLiteral("мир"));
    TypeText(textArea, QStringLiteral("при "));  // caret at the start: "при мир"
    QCOMPARE(textArea->toPlainText(), QStringLiteral("при мир"));
    QTextCursor c = textArea->textCursor();
    // Position 3 is right after "при" and before " мир".
    c.setPosition(3);
    textArea->setTextCursor(c);
    TypeText(textArea, QStringLiteral("в"));  // "прив мир", caret after "прив"
    Key(textArea, Qt::Key_Down);
    Key(list, Qt::Key_Return);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("привет мир"));
    // "привет мир" keeps a single space, so the pick adds no second one before the existing text.
    // Position 7 is just past that space.
    QCOMPARE(textArea->textCursor().position(), 7);
  }

  void clickInserts() {
    TypeText(textArea, QStringLiteral("а при"));
    QVERIFY(list->isVisible());
    // Row 2 is природа, after привет and пример.
    const QRect item = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(textArea->toPlainText(), QStringLiteral("А природа "));
  }

  void escapeGoesBackToTheText() {
    TypeText(textArea, QStringLiteral("ох при"));
    const int caret = textArea->textCursor().position();
    Key(textArea, Qt::Key_Down);
    Key(list, Qt::Key_Escape);
    QVERIFY(textArea->hasFocus());
    // Esc only hands the focus back: the list stays shown and the caret does not move.
    QVERIFY(list->isVisible());
    QCOMPARE(textArea->textCursor().position(), caret);
  }

  void downWithTheListHiddenMovesTheCaret() {
    textArea->setPlainText(QStringLiteral("один\nдва"));
    textArea->moveCursor(QTextCursor::Start);
    // With no list shown, Down is ordinary caret movement, here from block 0 to block 1.
    Key(textArea, Qt::Key_Down);
    QCOMPARE(textArea->textCursor().blockNumber(), 1);
  }

  void otherKeyKEntersTheListWithoutMovingTheCaret() {
    HotKeys keys = form->session().hotKeys();
    // The code comment names this value as Page Down. The whole hot-key set is then applied
    // together with a sign-group string.
    keys.intoList = 34;  // Page Down
    form->session().parametersApplied(keys, "01..!?02.,:;03.-+=04.<{([05.>])}0 ");
    TypeText(textArea, QStringLiteral("ой при"));
    const int caret = textArea->textCursor().position();
    Key(textArea, Qt::Key_PageDown);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->currentRow(), 0);
    // The other key enters the list at row 0 and leaves the caret where it was.
    QCOMPARE(textArea->textCursor().position(), caret);
  }

  void punctuationAndTheCapital() {
    TypeText(textArea, QStringLiteral("мир ,да ."));
    // The space before "," and "." is dropped and one is put after each.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Мир, да. "));
    TypeText(textArea, QStringLiteral("вот"));
    // The word after a full stop is capitalized.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Мир, да. Вот"));
    TypeText(textArea, QStringLiteral(" -"));
    // A hyphen typed after a space gets the rule's space after it.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Мир, да. Вот - "));
    TypeText(textArea, QStringLiteral(" что-то"));  // the space behind the rule's own is absorbed
    // The hyphen inside "что-то" touches no blank, so no rule changes it.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Мир, да. Вот - что-то"));
  }

  void eachAutomaticChangeIsOneUndoStep() {
    TypeText(textArea, QStringLiteral("мир ,"));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Мир, "));
    Trigger(form, "undoAction");
    // One undo takes back only the rule's change. The comma goes back to where it was typed, and
    // the first-letter capital, being its own step, stays.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Мир ,"));
  }

  // Undoing an automatic change leaves the caret where that change was, and
  // typing goes on from there.
  void undoingAnAutomaticChangeKeepsTheCaretThere_data() {
    // Columns: what is typed, whether row 0 of the list is then picked, the text after one undo,
    // and the text after "что" is typed on top.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("after");
    QTest::newRow("the space after a comma") << "он сказал," << false << "Он сказал,"
                                             << "Он сказал,что";
    QTest::newRow("the spaces around a sign") << "ну+" << false << "Ну+"
                                              << "Ну+что";
    // The undone capital leaves a lower-case н with the caret after it, so "что" follows that
    // letter directly.
    QTest::newRow("the capital after a full stop") << "да. н" << false << "Да. н"
                                                   << "Да. нчто";
    // A pick is undone as one step, back to the letters typed before it.
    QTest::newRow("a picked word") << "ну при" << true << "Ну при"
                                   << "Ну причто";
  }
  void undoingAnAutomaticChangeKeepsTheCaretThere() {
    QFETCH(QString, typed);
    QFETCH(bool, pick);
    QFETCH(QString, undone);
    QFETCH(QString, after);
    TypeText(textArea, typed);
    if (pick) {
      Key(textArea, Qt::Key_Down);
      Key(list, Qt::Key_Return);
    }
    Trigger(form, "undoAction");
    QCOMPARE(textArea->toPlainText(), undone);
    // The caret must sit at the end of the undone text, where the change had been.
    QCOMPARE(textArea->textCursor().position(), undone.size());
    TypeText(textArea, QStringLiteral("что"));
    QCOMPARE(textArea->toPlainText(), after);
  }

  // Redo makes an undone automatic change again as the step it was undone as,
  // the caret behind it, and typing goes on from there.
  void redoMakesAnAutomaticChangeAgain_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("done");
    // Chooses the redo shortcut, so both Ctrl+Y and Ctrl+Shift+Z are exercised.
    QTest::addColumn<bool>("ctrlY");
    QTest::newRow("the space after a comma") << "он сказал," << false << "Он сказал, " << false;
    QTest::newRow("the space after a dash") << "ну -" << false << "Ну - " << true;
    QTest::newRow("the capital after a full stop") << "да. н" << false << "Да. Н" << false;
    QTest::newRow("a picked word") << "ну при" << true << "Ну привет " << true;
  }
  void redoMakesAnAutomaticChangeAgain() {
    QFETCH(QString, typed);
    QFETCH(bool, pick);
    QFETCH(QString, done);
    QFETCH(bool, ctrlY);
    TypeText(textArea, typed);
    if (pick) {
      Key(textArea, Qt::Key_Down);
      Key(list, Qt::Key_Return);
    }
    QCOMPARE(textArea->toPlainText(), done);
    // The redo action is found by object name; it must be disabled before the undo, enabled after
    // it, and disabled again once the redo runs.
    auto* redo = form->findChild<QAction*>("Redo");
    QVERIFY(!redo->isEnabled());
    // Sent as a key click, not as a Trigger, so the keyboard shortcut itself is tested.
    QTest::keyClick(textArea, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(textArea->toPlainText() != done);
    QVERIFY(redo->isEnabled());
    if (ctrlY)
      QTest::keyClick(textArea, Qt::Key_Y, Qt::ControlModifier);
    else
      QTest::keyClick(textArea, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(textArea->toPlainText(), done);
    QCOMPARE(textArea->textCursor().position(), done.size());
    QVERIFY(!redo->isEnabled());
    TypeText(textArea, QStringLiteral("что"));
    QCOMPARE(textArea->toPlainText(), done + QStringLiteral("что"));
  }

  // Everything undone comes back step by step to the same text.
  void undoingAllAndRedoingAllGivesTheTextBack() {
    // The typed text becomes "Мир, да. Вот", and that is the text redo has to rebuild.
    TypeText(textArea, QStringLiteral("мир ,да .вот"));
    const QString typed = textArea->toPlainText();
    int steps = 0;
    // Undo runs until the document has nothing left to undo, and the steps are counted so that
    // redo runs exactly as many times.
    while (textArea->document()->isUndoAvailable()) {
      Trigger(form, "undoAction");
      ++steps;
    }
    // Every step is undone, the first-letter capital included, down to an empty document.
    QCOMPARE(textArea->toPlainText(), QString());
    for (int i = 0; i < steps; ++i) form->redo();
    QCOMPARE(textArea->toPlainText(), typed);
    QCOMPARE(textArea->textCursor().position(), typed.size());
  }

  // Typography in the window, dictionary mode on and off: Ctrl+Z takes back
  // the change as one step and leaves the caret behind what was typed.
  void typographyIsOneUndoStep_data() {
    // mode false switches dictionary mode off, so only typography acts on the text.
    QTest::addColumn<bool>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("undone");
    QTest::newRow("quote") << false << "ну \""
                           << "ну «"
                           << "ну \"";
    // With the mode off, a spaced hyphen becomes a no-break space and an em dash, and one undo
    // gives back the hyphen as typed.
    QTest::newRow("dash") << false << "ну - "
                          << "ну\u00A0— "
                          << "ну - ";
    QTest::newRow("ellipsis") << false << "ну..."
                              << "ну…"
                              << "ну...";
    QTest::newRow("quote, mode on") << true << "ну \""
                                    << "Ну «"
                                    << "Ну \"";
    // With the mode on, the dash also gets the rule's space after it, and the undo still returns
    // just what was typed.
    QTest::newRow("dash, mode on") << true << "ну -"
                                   << "Ну\u00A0— "
                                   << "Ну -";
    // With the mode on, one undo gives back the dots but not as they were typed: the data expects
    // "Ну.. ." afterwards.
    QTest::newRow("ellipsis, mode on") << true << "ну..."
                                       << "Ну… "
                                       << "Ну.. .";
  }
  void typographyIsOneUndoStep() {
    QFETCH(bool, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, undone);
    // Typography is switched on for every row, whatever the mode column says.
    form->assistant()->engine().setTypography(true);
    if (!mode) form->session().SwitchOff();
    TypeText(textArea, typed);
    QCOMPARE(form->documentText(), shown);
    // The caret stays behind the shown text, both before and after the undo.
    QCOMPARE(textArea->textCursor().position(), shown.size());
    Trigger(form, "undoAction");
    QCOMPARE(form->documentText(), undone);
    QCOMPARE(textArea->textCursor().position(), undone.size());
  }

  // Keys that type, pressed while the list has the focus, go into the text and
  // the list follows them.
  void typingWithTheFocusInTheListGoesIntoTheText() {
    TypeText(textArea, QStringLiteral("при"));
    Key(textArea, Qt::Key_Down);
    QVERIFY(list->hasFocus());
    // The first letter reaches the list, yet it lands in the text and the focus goes back to the
    // text area. The list is then rebuilt for "Приро".
    TypeIntoFocus(QStringLiteral("ро"));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Приро"));
    QVERIFY(textArea->hasFocus());
    QCOMPARE(list->item(0)->text(), QStringLiteral("Природа"));
    Key(textArea, Qt::Key_Down);
    // Backspace pressed in the list also deletes from the text rather than acting on the list.
    Key(list, Qt::Key_Backspace);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Прир"));
    QVERIFY(textArea->hasFocus());
  }

  // The note tells, it is no line to take: no number, no selection, and Alt+1
  // or Down and Enter neither add the word nor type anything.
  void theNoteIsNoLineToTake() {
    TypeText(textArea, QStringLiteral("ну жжж"));
    QCOMPARE(Items(list), QStringList({"Можно добавить!"}));
    // The note row cannot be selected, so nothing in the list can be taken.
    QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));
    // Only a press is sent. Neither Alt+1 nor the Down that follows may move the focus into the
    // list or change the text.
    QKeyEvent alt1(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier, QStringLiteral("1"));
    QApplication::sendEvent(textArea, &alt1);
    Key(textArea, Qt::Key_Down);
    QVERIFY(textArea->hasFocus());
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Ну жжж"));
    // A change count of zero shows that no word was added to the word list.
    QCOMPARE(form->session().ClovarChangeCount(), 0);
  }

  void altDigitWithoutAListTypesNothing() {
    TypeText(textArea, QStringLiteral("кошка "));
    QVERIFY(!list->isVisible());
    // Both ends of the Alt+1 to Alt+8 range; Qt::Key_1 and Qt::Key_8 equal the digit characters,
    // so each event carries its digit as text.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_8}) {
      QKeyEvent alt(QEvent::KeyPress, key, Qt::AltModifier, QString(QChar(key)));
      QApplication::sendEvent(textArea, &alt);
    }
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Кошка "));
  }

  // An edit that is not typing (paste, undo) leaves no list made for the old word.
  void anEditThatIsNotTypingHidesTheList() {
    TypeText(textArea, QStringLiteral("ну при"));
    QVERIFY(list->isVisible());
    // Inserted by code, not as a key, so the list is hidden instead of rebuilt. The Down that
    // follows then changes nothing in the text.
    textArea->insertPlainText(QStringLiteral("жжж"));
    QVERIFY(!list->isVisible());
    Key(textArea, Qt::Key_Down);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Ну прижжж"));
    TypeText(textArea, QStringLiteral(" при"));
    QVERIFY(list->isVisible());
    // An undo is also an edit that is not typing and hides the list made for " при".
    Trigger(form, "undoAction");
    QVERIFY(!list->isVisible());
  }

  void aRuleAtTheEndOfALongParagraphIsLaidOutAndUndoneAsItsOwnStep() {
    // The typed sign and the rule's change are laid out together: after every
    // key the paragraph's lines must cover its whole text and the caret be in sight.
    textArea->setPlainText(QStringLiteral("слово ").repeated(300) + QStringLiteral("мир"));
    textArea->moveCursor(QTextCursor::End);
    for (QChar ch : QStringLiteral(" ,да .вот (так )и")) {
      TypeText(textArea, QString(ch));
      const QTextBlock block = textArea->textCursor().block();
      int covered = 0;
      // Adds up the text length of every laid-out line. A block's length counts its trailing
      // separator, hence the minus one in the check that follows.
      for (int i = 0; i < block.layout()->lineCount(); ++i) covered += block.layout()->lineAt(i).textLength();
      QCOMPARE(covered, block.length() - 1);
      // The caret's centre must lie inside the viewport after every key.
      QVERIFY(textArea->viewport()->rect().contains(textArea->cursorRect().center()));
    }
    QVERIFY(textArea->toPlainText().endsWith(QStringLiteral("мир, да. Вот (так) и")));
    TypeText(textArea, QStringLiteral(" ."));
    // The space before the full stop is dropped and one is put after it.
    QVERIFY(textArea->toPlainText().endsWith(QStringLiteral("так) и. ")));
    Trigger(form, "undoAction");  // undo: the rule's change only
    // The undo takes back only the rule's change and leaves the sign as typed, after a space.
    QVERIFY(textArea->toPlainText().endsWith(QStringLiteral("так) и .")));
  }

  void aTextAreaNotYetShownWrapsAsQtsOwnDoes() {
    // Until it is sized on the screen, a long line is not wrapped at the width
    // of an unsized widget (a 1 MB line would take minutes).
    TextArea textArea(nullptr);
    QPlainTextEdit plain;
    for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(&textArea), &plain}) {
      edit->setPlainText(QString(20000, QLatin1Char('n')));
      const QTextBlock block = edit->document()->firstBlock();
      // Asking for the bounding rect forces both documents to lay out the 20000-character block,
      // and their line counts must then match.
      edit->document()->documentLayout()->blockBoundingRect(block);
    }
    QCOMPARE(textArea.document()->firstBlock().layout()->lineCount(),
             plain.document()->firstBlock().layout()->lineCount());
  }

  void gluedSignAppliesOnlyToTheNextWord() {
    TypeText(textArea, QStringLiteral("(пр"));
    Key(textArea, Qt::Key_Down);
    Key(list, Qt::Key_Return);
    // The opening bracket stays glued to the picked word, which takes the document's first
    // capital.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("(Привет "));
    TypeText(textArea, QStringLiteral("и при"));
    Key(textArea, Qt::Key_Down);
    Key(list, Qt::Key_Return);
    // The second pick is a plain lower-case word with a space, so the bracket acted on the first
    // word only.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("(Привет и привет "));
  }

  void autoRepeatReleasesRunNoStep() {
    TypeText(textArea, QStringLiteral("при"));
    // A held key: X11 sends press/release pairs marked as repeats.
    for (bool repeat : {true, true, false}) {
      // The key code is the upper-case code of the letter, the same mapping TypeIntoFocus uses.
      QKeyEvent press(QEvent::KeyPress, 0x416, Qt::NoModifier, QStringLiteral("ж"), repeat);
      QApplication::sendEvent(textArea, &press);
      QKeyEvent release(QEvent::KeyRelease, 0x416, Qt::NoModifier, QStringLiteral("ж"), repeat);
      QApplication::sendEvent(textArea, &release);
      QCoreApplication::sendPostedEvents();
      // The repeated releases refresh nothing; the last, real one does.
      QCOMPARE(list->item(0)->text(), repeat ? QStringLiteral("Привет") : QStringLiteral("Можно добавить!"));
    }
  }

  void theListStaysWhileALetterIsDownAndGoesWithTheCaretInsideTheWord() {
    TypeText(textArea, QStringLiteral("при"));
    QKeyEvent press(QEvent::KeyPress, 0x41C, Qt::NoModifier, QStringLiteral("м"));
    QApplication::sendEvent(textArea, &press);
    // While the key is only pressed, the list stays shown; the rebuild waits for the release.
    QVERIFY(list->isVisible());  // no blink while the key is down
    QKeyEvent release(QEvent::KeyRelease, 0x41C, Qt::NoModifier, QStringLiteral("м"));
    QApplication::sendEvent(textArea, &release);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(list->item(0)->text(), QStringLiteral("Пример"));
    // Back inside the word the letters before the caret are another word.
    Key(textArea, Qt::Key_Left);
    // With the caret inside the word, the letters before it no longer form the word at the end, so
    // the list is hidden.
    QVERIFY(!list->isVisible());
  }

  void inputMethodTextCountsAsTyped() {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ох при"));
    // A committed input-method string goes through the same path as typed keys, so the list
    // appears for its last word.
    QApplication::sendEvent(textArea, &commit);
    QCoreApplication::sendPostedEvents();
    QVERIFY(list->isVisible());
    QCOMPARE(list->item(0)->text(), QStringLiteral("привет"));
  }

  void nearingTheEndAppendsMoreAndTheListStaysInSight() {
    std::string words;
    for (int i = 0; i < 40; ++i)
      words += cp1251::FromUtf8("па") + std::string(1, char('a' + i % 26)) + std::to_string(i) + "\n";
    UseWords(form->session(), cp1251::ToUtf8(words), "u.txt");
    textArea->setPlainText(
        QString(400, QLatin1Char('x')).replace(QStringLiteral("xxxxxxxxx"), QStringLiteral("xxxxxxxx ")));
    textArea->moveCursor(QTextCursor::End);
    TypeText(textArea, QStringLiteral(" па"));
    QCOMPARE(list->count(), 8);
    // The first Down goes to the text area and moves the focus into the list at row 0; each of the
    // other six then moves one row down, to row 6.
    for (int i = 0; i < 7; ++i) Key(i == 0 ? static_cast<QWidget*>(textArea) : list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 6);
    // Moving toward the end of the first eight rows appends more words: the list holds 29 by row
    // 6.
    QCOMPARE(list->count(), 29);
    const QRect area(textArea->viewport()->mapTo(form, QPoint(0, 0)), textArea->viewport()->size());
    QVERIFY2(area.contains(list->geometry().topLeft()) && list->geometry().right() <= area.right(),
             "the list left the text area");
  }

  void modeOffChangesNothing() {
    // With the mode off there is no rule, no capital and no list.
    form->session().SwitchOff();
    TypeText(textArea, QStringLiteral("мир ,при"));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("мир ,при"));
    QVERIFY(!list->isVisible());
  }

  void theFirstLetterCapitalStaysUndone() {
    TypeText(textArea, QStringLiteral("п"));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("П"));
    textArea->undo();
    // The undo takes back the first-letter capital as its own step.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("п"));
    TypeText(textArea, QStringLiteral("ри"));
    // The capital is not put in again when typing goes on after that undo.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("при"));
  }

  void shiftDownSelectsText() {
    textArea->setPlainText(QStringLiteral("мама\nутро\nпри"));
    textArea->moveCursor(QTextCursor::End);
    TypeText(textArea, QStringLiteral("в"));
    QVERIFY(list->isVisible());
    textArea->moveCursor(QTextCursor::Start);
    // Shift+Down selects text as usual. QTextCursor::selectedText marks the line break with a
    // paragraph separator.
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::sendEvent(textArea, &shiftDown);
    QCOMPARE(textArea->textCursor().selectedText(), QStringLiteral("мама") + QChar::ParagraphSeparator);
    QVERIFY(!list->isVisible());  // the caret left the word the list was for
    // The selection changes nothing in the text, and no word is picked from the list.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("мама\nутро\nприв"));
  }

  void theListShowsWholeLinesAndNeverCoversTheCaretLine() {
    TypeText(textArea, QStringLiteral("мама жжж"));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Можно добавить!"));
    // The note row has to fit the viewport's width in full.
    QVERIFY(list->viewport()->width() >= list->fontMetrics().horizontalAdvance(list->item(0)->text()));
    TypeText(textArea, QStringLiteral(" при"));
    // Integer division of the inner height by the row height. The next check then requires that
    // nothing is left over, for example 8 rows of 20 pixels with a 1-pixel frame giving a height
    // of exactly 162.
    const int rows = (list->height() - 2 * list->frameWidth()) / list->sizeHintForRow(0);
    QCOMPARE(list->height(), rows * list->sizeHintForRow(0) + 2 * list->frameWidth());
    QCOMPARE(rows, 8);
    // The window is made smaller step by step. Typing a letter and deleting it rebuilds the list
    // at each size, and it must never overlap the caret's rectangle.
    for (int height : {260, 150, 90}) {
      form->resize(form->width(), height);
      QApplication::processEvents();
      TypeText(textArea, QStringLiteral("и"));
      TypeText(textArea, QStringLiteral("\b"));
      const QRect caret(textArea->viewport()->mapTo(form, textArea->cursorRect().topLeft()),
                        textArea->cursorRect().size());
      QVERIFY2(!list->geometry().intersects(caret), qPrintable(QString::number(height)));
    }
  }

  // Keys faster than the list: every letter lands in order, a key that uses the
  // list has it made for the letters typed so far, and the list in the end is
  // for the word at the caret.
  void keysInABurstBeforeTheListIsMade_data() {
    // keys uses PostBurst's brace notation; text is the expected document, and the caret must end
    // up at its end.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstLine");  // of the list in the end; empty: no list
    QTest::newRow("letters") << "ну прир"
                             << "Ну прир"
                             << "природа";
    // {K} deletes the "к", so the letters become "прим" and the list in the end starts at пример.
    QTest::newRow("a deletion and another letter") << "ну прик{K}м"
                                                   << "Ну прим"
                                                   << "пример";
    QTest::newRow("a space ends the word") << "ну прир "
                                           << "Ну прир "
                                           << "";
    QTest::newRow("a sign ends the word") << "ну прир,"
                                          << "Ну прир, "
                                          << "";
    QTest::newRow("Down and Enter take from the list for the letters") << "ну прир{D}{E}"
                                                                       << "Ну природа "
                                                                       << "";
    // Two Downs: the first enters the list at row 0 and the second makes row 1, пример, current.
    QTest::newRow("Down twice") << "ну при{D}{D}{E}"
                                << "Ну пример "
                                << "";
    // For "прим" the list is пример, природа and so on, so Alt+2 takes the second row.
    QTest::newRow("Alt+2") << "ну прим{2}"
                           << "Ну природа "
                           << "";
    // Alt+1 takes row 1 for "прир", природа. The letters typed after the pick start a new list,
    // which for "ма" begins with мама.
    QTest::newRow("typing goes on after a pick") << "ну прир{1}и ма"
                                                 << "Ну природа и ма"
                                                 << "мама";
    QTest::newRow("Esc hides the list for good") << "ну прир{X}"
                                                 << "Ну прир"
                                                 << "";
    // The add key puts the typed letters into the word list and ends the word with a space.
    QTest::newRow("the add key adds what is typed") << "ну прир{A}"
                                                    << "Ну прир "
                                                    << "";
  }
  void keysInABurstBeforeTheListIsMade() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, firstLine);
    PostBurst(keys);
    // The keys alone, then what the window posted behind them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(textArea->toPlainText(), text);
    // The window's own posted events then run, and they must leave the text and the caret as they
    // are.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(textArea->toPlainText(), text);
    QCOMPARE(textArea->textCursor().position(), text.size());
    QVERIFY(textArea->hasFocus());
    QCOMPARE(list->isVisible(), !firstLine.isEmpty());
    if (!firstLine.isEmpty()) QCOMPARE(list->item(0)->text(), firstLine);
    if (keys.endsWith(QLatin1String("{A}")))
      QVERIFY(form->session().ClovarWords().indexOf(cp1251::FromUtf8("прир")) != WordList::npos);
  }

  // The list for a letter waits until the letter is painted: the text area
  // paints before the list is filled.
  void theLetterIsPaintedBeforeTheListIsMade() {
    TypeText(textArea, QStringLiteral("ну при"));
    // Lets the list for "при" be fully made before the watch is installed.
    QCoreApplication::processEvents();
    QCOMPARE(list->item(0)->text(), QStringLiteral("привет"));
    bool painted = false, listFirst = false;
    struct PaintWatch : QObject {
      // A local struct cannot capture the test's locals, so the check is handed in as a
      // std::function.
      std::function<void()> seen;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen();
        // Returning false lets every paint through; the filter only watches.
        return false;
      }
    } watch;
    watch.seen = [&] {
      // Only the first paint counts: it records whether the list had already left "привет" by
      // then.
      if (!painted) listFirst = list->item(0)->text() != QStringLiteral("привет");
      painted = true;
    };
    textArea->viewport()->installEventFilter(&watch);
    PostBurst(QStringLiteral("р"));
    // QTRY_VERIFY spins the event loop until the queued key has been handled and the viewport
    // painted.
    QTRY_VERIFY(painted);
    QVERIFY2(!listFirst, "the list was made before the letter was painted");
    QTRY_COMPARE(list->item(0)->text(), QStringLiteral("природа"));
    textArea->viewport()->removeEventFilter(&watch);
  }

  void charactersOutsideTheCodePageAreLeftAlone() {
    textArea->setPlainText(QStringLiteral("日本"));
    textArea->moveCursor(QTextCursor::End);
    TypeText(textArea, QStringLiteral(" мир ,"));
    // Characters outside the code page stay as they are, while the rules still act on the Cyrillic
    // text typed after them.
    QCOMPARE(textArea->toPlainText(), QStringLiteral("日本 мир, "));
  }

 private:
  // Members constructed once per test object, before the first init, and shared by every form the
  // slots create.
  test::FakePrompter prompter;
  test::TempProgramDir dir;
  MainWindow* form = nullptr;
  QPlainTextEdit* textArea = nullptr;
  QListWidget* list = nullptr;
};

// QTEST_MAIN creates the application and runs the private slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TypingTest)
#include "typing_test.moc"
