// The layout fix in the real text area: the switch in the Сервис menu kept in
// tarvil.ini, a word fixed as it ends with dictionary mode on and off, undo,
// Pause and Shift+Pause, and Pause left to a hot key of configP.ini.

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "dictionaries/dictionary_session.h"
#include "editor/main_window.h"
#include "not_tested.h"
#include "session_words.h"
#include "settings/tarvil_ini.h"
#include "spelling/spell_check.h"
#include "spelling/speller.h"
#include "typing/sign_rules.h"
#include "type_text.h"
#include "typing/layout_fix.h"
#include "typing/layout_fix_control.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::TypeText;

namespace {

void PressPause(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(widget, Qt::Key_Pause, modifiers);
}

bool NeedEnglish() {
  EnglishWords english;
  if (english.load()) return true;
  if (test::RunningInCi()) qFatal("no English word list (Debian package wamerican)");
  return false;
}

}  // namespace

class LayoutFixWindowTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    prepareFolder();
    build();
    show();
    textArea = form->textArea();
    action = form->findChild<QAction*>(QStringLiteral("layoutFixAction"));
    QVERIFY(action);
  }
  void cleanup() { tearDown(); }

  void switchIsInTheServiceMenuAndKeptInTarvilIni() {
    auto* service = form->findChild<QMenu*>(QStringLiteral("toolsMenu"));
    QVERIFY(service && service->actions().contains(action));
    QCOMPARE(action->text(), QStringLiteral("Исправлять раскладку"));
    form->layoutFix()->start();
    QVERIFY(!action->isChecked());  // off until chosen
    action->trigger();
    QVERIFY(TarvilIni(dir->folder()).layoutFix());
    QVERIFY(form->layoutFix()->fix().enabled());
    action->trigger();
    QVERIFY(!TarvilIni(dir->folder()).layoutFix());
    QVERIFY(!form->layoutFix()->fix().enabled());
  }

  void wordEndsFixedInDictionaryModeAndOneUndoGivesItBack() {
    if (!NeedEnglish()) QSKIP("no English word list");
    test::UseWords(form->session(), "мир\nпривет\n");
    action->trigger();
    TypeText(textArea, QStringLiteral("ghbdtn vbh "));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Привет мир "));  // the text's first capital too
    textArea->undo();
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Привет vbh "));
    textArea->moveCursor(QTextCursor::End);
    TypeText(textArea, QStringLiteral("dpkg hello "));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Привет vbh dpkg hello "));
  }

  void withDictionaryModeOffHunspellDecides() {
    if (!NeedEnglish()) QSKIP("no English word list");
    if (!Speller::installed(Speller::kSystemDictionary)) {
      if (test::RunningInCi()) QFAIL("no Russian Hunspell dictionary (hunspell-ru)");
      QSKIP("no Russian Hunspell dictionary");
    }
    action->trigger();
    TypeText(textArea, QStringLiteral("ghbdtn? руддщ "));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("привет, hello "));
  }

  void pauseTurnsTheLastWordAndShiftPauseTheSelection() {
    TypeText(textArea, QStringLiteral("руддщ "));  // the switch is off: typed as it is
    QCOMPARE(textArea->toPlainText(), QStringLiteral("руддщ "));
    PressPause(textArea);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("hello "));
    textArea->undo();  // one step
    QCOMPARE(textArea->toPlainText(), QStringLiteral("руддщ "));
    textArea->selectAll();
    PressPause(textArea, Qt::ShiftModifier);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("hello "));
    QCOMPARE(textArea->textCursor().selectedText(), QStringLiteral("hello "));  // still selected
    PressPause(textArea, Qt::ShiftModifier);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("руддщ "));
    textArea->undo();
    QCOMPARE(textArea->toPlainText(), QStringLiteral("hello "));
  }

  // A key of a Russian letter that is a sign on the Latin layout (',' is «б»)
  // is a letter of the word until it ends; one undo gives back what was typed,
  // the caret behind it.
  void keysOfRussianLettersAndOneUndo() {
    if (!NeedEnglish()) QSKIP("no English word list");
    test::UseWords(form->session(), "мир\nпривет\nбыл\nдома\n");
    test::UseDefaultSignGroups(form->session());
    action->trigger();
    TypeText(textArea, QStringLiteral("ghbdtn ,sk ljvf/"));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Привет был дома. "));
    textArea->undo();
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Привет был ljvf/"));
    QCOMPARE(textArea->textCursor().position(), textArea->toPlainText().size());
    TypeText(textArea, QStringLiteral(" "));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Привет был ljvf/ "));  // kept as typed
  }

  // Pause behind a sentence's end gives the capital the fix gives.
  void pauseCapitalisesBehindASentenceEnd() {
    if (!NeedEnglish()) QSKIP("no English word list");
    test::UseWords(form->session(), "мир\nпривет\n");
    test::UseDefaultSignGroups(form->session());
    textArea->setPlainText(QStringLiteral("Привет. ghbdtn"));
    textArea->moveCursor(QTextCursor::End);
    PressPause(textArea);
    QCOMPARE(textArea->toPlainText(), QStringLiteral("Привет. Привет"));
  }

  // One Hunspell in memory: the fix loads the spelling checker's, and checking
  // switched on later uses it.
  void theFixAndTheSpellingCheckShareOneSpeller() {
    if (!NeedEnglish()) QSKIP("no English word list");
    if (!Speller::installed(Speller::kSystemDictionary)) {
      if (test::RunningInCi()) QFAIL("no Russian Hunspell dictionary (hunspell-ru)");
      QSKIP("no Russian Hunspell dictionary");
    }
    auto* spelling = form->findChild<QAction*>(QStringLiteral("spellCheckAction"));
    QVERIFY(spelling);
    if (spelling->isChecked()) spelling->trigger();
    QVERIFY(!form->spellCheck()->active());
    action->trigger();
    QVERIFY(!form->spellCheck()->speller());  // loaded for the first word, not when switched on
    TypeText(textArea, QStringLiteral("ghbdtn? "));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("привет, "));
    Speller* loaded = form->spellCheck()->speller();
    QVERIFY(loaded);
    spelling->trigger();
    QVERIFY(form->spellCheck()->active());
    QCOMPARE(form->spellCheck()->speller(), loaded);
  }

  void pauseChosenAsAHotKeyIsLeftToIt() {
    HotKeys keys = form->session().hotKeys();
    keys.add = 19;  // Pause
    form->session().parametersApplied(keys, "01..!?02.,:;03.-+=04.<{([05.>])}0 ");
    TypeText(textArea, QStringLiteral("руддщ"));
    PressPause(textArea);
    QVERIFY(textArea->toPlainText() != QStringLiteral("hello"));
  }

 private:
  QPlainTextEdit* textArea = nullptr;
  QAction* action = nullptr;
};

QTEST_MAIN(LayoutFixWindowTest)
#include "layout_fix_window_test.moc"
