// The parameters dialog: what it shows, what OK applies and writes, and what it refuses.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "app/help.h"
#include "dictionaries/dictionary_session.h"
#include "typing/sign_rules.h"
#include "typing/typing_assistant.h"
#include "editor/main_window.h"
#include "settings/key_table.h"
#include "settings/param_table.h"
#include "settings/params_dialog.h"
#include "settings/virtual_keys.h"
#include "text/lines.h"
#include "text/qtext.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Click;
using tarvil::test::Trigger;

// Each slot runs with a fresh program folder holding the default configP.ini and a built main
// window. The dialog is opened through parametersAction, as the user opens it. The prompter
// records messages and font dialogs and hands out queued answers and fonts.
class ParamsDialogTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    // The default file is written before build() so the window starts from known parameters.
    prepareFolder();
    SaveParamTable(dir->folder(), DefaultParamTable());
    build();
    Trigger(form, "parametersAction");
    // findChild returns the dialog opened here; tests that open another one take
    // findChildren().last().
    dialog = form->findChild<ParamsDialog*>();
    QVERIFY(dialog);
  }
  void cleanup() { tearDown(); }

  void opensWithTheFileAndTheDefaultGroups() {
    ParamTable t = DefaultParamTable();
    t[kDeistvia].Value = "01.;02.,0";
    t[kSavePeriod].Value = "10";
    // A second dialog opens over the changed file, while the first one still shows what init read.
    auto* fresh = openWith(t);
    QVERIFY(fresh != dialog);
    QCOMPARE(fresh->windowTitle(), QStringLiteral("Параметры поведения программы"));
    // The file lists only two groups with other signs, yet all five fields show the default
    // groups. The autosave period of 10, by contrast, is taken from the file.
    const char* groups[] = {".!?", ",:;", "-+=", "<{([", ">])}"};
    for (int k = 0; k < 5; ++k) QCOMPARE(edit(fresh, k)->text(), QString::fromUtf8(groups[k]));
    QVERIFY(fresh->findChild<QCheckBox*>("autosaveBox")->isChecked());
    QCOMPARE(fresh->findChild<QComboBox*>("autosavePeriodBox")->currentText(), QStringLiteral("10"));

    // The first dialog was opened over the default file, so both boxes are clear and the key boxes
    // show the default names.
    QVERIFY(!dialog->findChild<QCheckBox*>("dictionaryAtStartBox")->isChecked());
    QVERIFY(!dialog->findChild<QCheckBox*>("autosaveBox")->isChecked());
    const std::pair<const char*, const char*> keys[] = {{"toListKeyBox", "DOWN"},
                                                        {"selectWordKeyBox", "ENTER"},
                                                        {"leaveListKeyBox", "ESC"},
                                                        {"addWordKeyBox", "F5"},
                                                        {"dictionaryOnOffKeyBox", "F8"}};
    for (const auto& [name, key] : keys)
      QCOMPARE(dialog->findChild<QComboBox*>(name)->currentText(), QString::fromLatin1(key));
    QCOMPARE(dialog->findChild<QPushButton*>("okButton")->toolTip(),
             QStringLiteral("Применяет настройки и закрывает окно"));
  }

  void okWithoutChangesRewritesTheWholeFile() {
    Click(dialog, "okButton");
    QCOMPARE(prompter->asked.last().text, QStringLiteral("Новые настройки приняты"));
    const std::string file = dir->get("configP.ini");
    // Twelve records plus the key-name line.
    const auto lines = SplitLines(file);
    QCOMPARE(lines.size(), 13u);
    // The two switches the dialog does not show stay as read: an emptied record
    // would be reset, with a message, at the next start.
    const std::string defaults = FormatParamFile(DefaultParamTable());
    const auto defaultLines = SplitLines(defaults);
    QCOMPARE(std::string(lines[9]), std::string(defaultLines[9]));
    QCOMPARE(std::string(lines[10]), std::string(defaultLines[10]));
    // OK builds line twelve from the five fields. Each group is written as its two-digit number, a
    // dot and its signs, and the line ends in "0 " under the name Deistvai.
    QCOMPARE(std::string(lines[11]), std::string("Deistvai=01..!?02.,:;03.-+=04.<{([05.>])}0 "));
    // The default file has autosave off, and OK reports that in the status bar.
    QCOMPARE(form->statusText(StatusPanel::kAutosave), QStringLiteral("Автосохранение вылючено."));
  }

  void defaultsAreShownAndTheDefaultFontsComeBack() {
    dialog->findChild<QCheckBox*>("dictionaryAtStartBox")->setChecked(true);
    dialog->findChild<QComboBox*>("addWordKeyBox")->setEditText(QStringLiteral("F6"));
    edit(dialog, 0)->setText(QStringLiteral(".!"));
    prompter->fonts.enqueue(QFont(QStringLiteral("DejaVu Serif"), 15));
    dialog->findChild<QPushButton*>("textFontButton")->click();
    prompter->fonts.enqueue(QFont(QStringLiteral("DejaVu Serif"), 17));
    dialog->findChild<QPushButton*>("listFontButton")->click();
    // A chosen font applies to the window at once, before OK.
    QCOMPARE(form->textArea()->font().pointSize(), 15);

    // Defaults writes the default table straight away and resets the dialog fields and both window
    // fonts from it.
    Click(dialog, "defaultsButton");
    QCOMPARE(prompter->asked.last().text, QStringLiteral("Параметры восстановлены"));
    ParamTable t;
    LoadParamTable(dir->folder(), true, t);
    QCOMPARE(t, DefaultParamTable());
    // The dialog shows what was restored, and the window has the default fonts again.
    QVERIFY(!dialog->findChild<QCheckBox*>("dictionaryAtStartBox")->isChecked());
    QCOMPARE(dialog->findChild<QComboBox*>("addWordKeyBox")->currentText(), QStringLiteral("F5"));
    QCOMPARE(edit(dialog, 0)->text(), QStringLiteral(".!?"));
    QCOMPARE(form->textArea()->font().pointSize(), 12);
    QCOMPARE(form->listBox()->font().pointSize(), 12);
    QCOMPARE(dialog->findChild<QLabel*>("textFontSample")->font().pointSize(), 12);
    // OK after Defaults writes what the dialog now shows, so every record but the sign groups must
    // equal the defaults value for value.
    Click(dialog, "okButton");
    LoadParamTable(dir->folder(), true, t);
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
      if (i == kDeistvia) continue;  // OK writes the sign groups its own way
      QVERIFY2(t[i].Value == DefaultParamTable()[i].Value,
               qPrintable(QString::number(i) + " " + ToQString(t[i].Value)));
    }
  }

  void aRepairedFileNamesTheParametersAsTheDialogDoes() {
    ParamTable t = DefaultParamTable();
    t[kFontText].Value = "Arial|red|0|12|0|";
    t[kKeyExitClovar].Value = "F13";
    t[kZbykKLABA].Value = "2";
    // Three unusable records: a colour that is not a number, a key name the table lacks, and a '2'
    // for kZbykKLABA.
    SaveParamTable(dir->folder(), t);
    // The first answer closes the repair message.
    prompter->answers.enqueue(QMessageBox::Ok);
    prompter->answers.enqueue(QMessageBox::Cancel);  // no dictionaries: "Загрузить словари?"
    MainWindow started(*prompter, dir->folder());
    started.setUp();
    QString told;
    for (const auto& a : prompter->asked)
      if (a.text.contains(QStringLiteral("configP.ini"))) told = a.text;
    // The repair message names each reset record by its label in the dialog, never by its name in
    // the file.
    QVERIFY2(told.contains(QStringLiteral("«Шрифт текста»")), qPrintable(told));
    QVERIFY(told.contains(QStringLiteral("«Клавиша выхода из словаря»")));
    QVERIFY(told.contains(QStringLiteral("«Звуковая клавиатура»")));
    for (const char* key : {"FontText", "KeyExitClovar", "ZbykKLABA"}) QVERIFY2(!told.contains(key), key);
  }

  void fontDialogsOpenAtTheFontInUse() {
    // OK in a font dialog without a change keeps the font.
    dialog->findChild<QPushButton*>("textFontButton")->click();
    dialog->findChild<QPushButton*>("listFontButton")->click();
    // With no font queued, each button still opens its dialog, and both start at the 12-point
    // default.
    QCOMPARE(prompter->fontInitials.size(), 2);
    for (const QFont& initial : prompter->fontInitials) QCOMPARE(initial.pointSize(), 12);
    prompter->fonts.enqueue(QFont(QStringLiteral("DejaVu Serif"), 15));
    // The first click takes the queued 15-point font; the second shows that the next dialog opens
    // at it.
    dialog->findChild<QPushButton*>("textFontButton")->click();
    dialog->findChild<QPushButton*>("textFontButton")->click();
    QCOMPARE(prompter->fontInitials.last().pointSize(), 15);
    QCOMPARE(prompter->fontInitials.last().family(), QStringLiteral("DejaVu Serif"));
    dialog->findChild<QPushButton*>("listFontButton")->click();
    QCOMPARE(prompter->fontInitials.last().pointSize(), 12);  // each dialog its own font
  }

  void periodsApplyAtOnce() {
    auto* check = dialog->findChild<QCheckBox*>("autosaveBox");
    auto* period = dialog->findChild<QComboBox*>("autosavePeriodBox");
    // Ticking the box leaves the period at 0.
    check->click();
    QCOMPARE(period->currentText(), QStringLiteral("0"));
    period->setEditText(QStringLiteral("30"));
    Click(dialog, "okButton");
    // 30 becomes 1800000 ms, so the period is in minutes: 30 × 60000.
    QCOMPARE(form->timerSave()->interval(), 1800000);
    QVERIFY(form->timerSave()->isActive());
    QCOMPARE(form->statusText(StatusPanel::kAutosave), QStringLiteral("Автосохранение влючено."));

    Trigger(form, "parametersAction");
    // A second dialog opens over the file just written.
    auto* second = form->findChildren<ParamsDialog*>().last();
    second->findChild<QCheckBox*>("autosaveBox")->click();  // unchecks, period "0"
    second->findChild<QCheckBox*>("autosaveBox")->click();  // checks again, period "0"
    Click(second, "okButton");
    QVERIFY(!form->timerSave()->isActive());  // a zero period never fires
    // The status still says autosave is on because the box is ticked; 0 is what gets stored.
    QCOMPARE(form->statusText(StatusPanel::kAutosave), QStringLiteral("Автосохранение влючено."));
    ParamTable t;
    LoadParamTable(dir->folder(), true, t);
    QCOMPARE(t[kSavePeriod].Value, std::string("0"));
  }

  void badValuesAreRefusedBeforeAnythingHappens_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("signs");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("message");
    // Group columns count from 0 while the messages count from 1; -1 leaves the groups alone and
    // tests only the period.
    QTest::newRow("zero in a group") << 2 << "0,;"
                                     << ""
                                     << "группе 3";
    QTest::newRow("too long") << 4 << QString(90, QLatin1Char('*')) << ""
                              << "группа 5";
    QTest::newRow("period not a number") << -1 << ""
                                         << "abc"
                                         << "не является целым";
    // At 60000 ms a minute, 35791 minutes is 2147460000 ms, just under 2147483647, while 35792
    // would go past it.
    QTest::newRow("period too large") << -1 << ""
                                      << "40000"
                                      << "35791";
  }
  void badValuesAreRefusedBeforeAnythingHappens() {
    QFETCH(int, group);
    QFETCH(QString, signs);
    QFETCH(QString, period);
    QFETCH(QString, message);
    const std::string before = dir->get("configP.ini");
    if (group >= 0) edit(dialog, group)->setText(signs);
    if (!period.isEmpty()) {
      dialog->findChild<QCheckBox*>("autosaveBox")->setChecked(true);
      dialog->findChild<QComboBox*>("autosavePeriodBox")->setEditText(period);
    }
    Click(dialog, "okButton");
    // Exactly one message, and it comes before any write or timer change.
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY2(prompter->asked[0].text.contains(message), qPrintable(prompter->asked[0].text));
    QCOMPARE(dir->get("configP.ini"), before);
    QVERIFY(!form->timerSave()->isActive());
    // The dialog stays up, so the user can correct the value.
    QVERIFY(dialog->isVisible() || !dialog->isHidden());
  }

  void unknownKeyAsksForARestartAndIsStored() {
    // The window is shown first, so the last check can see it closed.
    form->show();
    dialog->findChild<QComboBox*>("addWordKeyBox")->setEditText(QStringLiteral("F11"));
    Click(dialog, "okButton");
    // F11 is not among the 16 key names, so OK asks for a restart.
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Перезапустите программу"));
    ParamTable t;
    LoadParamTable(dir->folder(), true, t);
    // The unknown name is still written as typed.
    QCOMPARE(t[kKeyAddClovar].Value, std::string("F11"));
    QVERIFY(!form->isVisible());  // the main window was asked to close
  }

  void okKeepsTheCharacterSetsAsRead() {
    ParamTable t = DefaultParamTable();
    t[kFontText].Value = "DejaVu Sans|0|204|12|0|";
    t[kFontClovar].Value = "DejaVu Sans|0|0|10|1|";
    auto* fresh = openWith(t);
    prompter->fonts.enqueue(QFont(QStringLiteral("DejaVu Serif"), 15));
    fresh->findChild<QPushButton*>("textFontButton")->click();  // a new face keeps the set too
    Click(fresh, "okButton");
    LoadParamTable(dir->folder(), true, t);
    // The text font takes the new face and size but keeps the 204 read from the file; the list
    // font, left alone, keeps its 0.
    QCOMPARE(QString::fromStdString(t[kFontText].Value), QStringLiteral("DejaVu Serif|0|204|15|0|"));
    QCOMPARE(QString::fromStdString(t[kFontClovar].Value), QStringLiteral("DejaVu Sans|0|0|10|1|"));
  }

  void everyKeyNameHasACodeAndAQtKeyBothWays() {
    // The 16 names the lists offer: name -> code (configP.ini) -> Qt key -> code.
    const char* names[] = {"ENTER", "UP", "DOWN", "NEXT", "RIGHT", "LEFT", "ESC", "F2",
                           "F3",    "F4", "F5",   "F6",   "F7",    "F8",   "F9",  "F10"};
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Up,   Qt::Key_Down,   Qt::Key_PageDown,
                            Qt::Key_Right,  Qt::Key_Left, Qt::Key_Escape, Qt::Key_F2,
                            Qt::Key_F3,     Qt::Key_F4,   Qt::Key_F5,     Qt::Key_F6,
                            Qt::Key_F7,     Qt::Key_F8,   Qt::Key_F9,     Qt::Key_F10};
    std::vector<TKV> table;
    for (int i = 0; i < 16; ++i) {
      // The table is filled from the file on the first lookup and reused after, so it ends with
      // exactly the 16 entries.
      const std::uint16_t code = KeyCodeByName(dir->folder(), names[i], table);
      QVERIFY2(code != 0, names[i]);
      // Both directions must agree, so each code maps to one Qt key and back.
      QCOMPARE(QtKeyFromVirtualKey(code), keys[i]);
      QCOMPARE(VirtualKeyFromQtKey(keys[i]), code);
    }
    QCOMPARE(table.size(), std::size_t(16));
    QCOMPARE(VirtualKeyFromQtKey(Qt::Key_Enter), std::uint16_t(13));  // keypad Enter too
  }

  void fontsApplyAtOnceAndCancelWritesNothing() {
    const std::string before = dir->get("configP.ini");
    prompter->fonts.enqueue(QFont(QStringLiteral("DejaVu Serif"), 15));
    dialog->findChild<QPushButton*>("textFontButton")->click();
    QCOMPARE(form->textArea()->font().pointSize(), 15);
    // Cancel writes nothing, but the font already applied to the window stays.
    Click(dialog, "cancelButton");
    QCOMPARE(dir->get("configP.ini"), before);
    QCOMPARE(form->textArea()->font().pointSize(), 15);
  }

  // A value typed key by key is the value taken: «1» is not completed to the
  // listed «10», nor «F1» to «F10».
  void typedValuesAreNotCompletedFromTheList() {
    dialog->show();
    dialog->activateWindow();
    // Waits for the dialog to be active so typed keys reach the line edits as a user's would.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    dialog->findChild<QCheckBox*>("autosaveBox")->setChecked(true);
    auto* period = dialog->findChild<QComboBox*>("autosavePeriodBox");
    period->setFocus();
    period->lineEdit()->clear();
    QTest::keyClicks(period->lineEdit(), QStringLiteral("1"));
    QCOMPARE(period->currentText(), QStringLiteral("1"));
    const QList<QComboBox*> keyBoxes = dialog->findChildren<QComboBox*>();
    for (QComboBox* box : keyBoxes) {
      // The period box was checked above, and boxes that cannot be edited take no typing.
      if (box == period || !box->isEditable()) continue;
      box->setFocus();
      box->lineEdit()->clear();
      QTest::keyClicks(box->lineEdit(), QStringLiteral("F1"));
      QCOMPARE(box->currentText(), QStringLiteral("F1"));
    }
  }

  void escapeThatClosedAWarningLeavesTheDialogOpen() {
    dialog->show();
    auto* period = dialog->findChild<QComboBox*>("autosavePeriodBox");
    dialog->findChild<QCheckBox*>("autosaveBox")->setChecked(true);
    period->setEditText(QStringLiteral("abc"));
    Click(dialog, "okButton");  // the warning; Esc pressed in it closes it
    QCOMPARE(prompter->asked.size(), 1);
    // ...and its release reaches the dialog.
    QTest::keyRelease(dialog->findChild<QLineEdit*>("signGroup1"), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(period->currentText(), QStringLiteral("abc"));  // the edits are kept
  }

  void keysOfTheDialog() {
    dialog->show();
    // F1 in the dialog opens help at topic 22.
    QTest::keyClick(dialog->findChild<QLineEdit*>("signGroup1"), Qt::Key_F1);
    QCOMPARE(HelpWindow::instance()->currentTopic(), QStringLiteral("22"));
    HelpWindow::instance()->hide();
    // Esc closes the dialog, but it leaves the window's children only after events run, so the
    // check polls.
    QTest::keyClick(dialog->findChild<QLineEdit*>("signGroup1"), Qt::Key_Escape);
    QTRY_VERIFY(form->findChild<ParamsDialog*>() == nullptr);
  }

 private:
  // Sign group fields are named signGroup1 to signGroup5, while k counts from 0.
  static QLineEdit* edit(QWidget* d, int k) {
    return d->findChild<QLineEdit*>(QStringLiteral("signGroup%1").arg(k + 1));
  }
  // The dialog opened again over configP.ini holding `table`.
  ParamsDialog* openWith(const ParamTable& table) {
    // The table is written first, so the new dialog reads it when it opens.
    SaveParamTable(dir->folder(), table);
    Trigger(form, "parametersAction");
    return form->findChildren<ParamsDialog*>().last();
  }

  // The dialog init opened; dialogs from openWith are separate objects.
  ParamsDialog* dialog = nullptr;
};

// Builds the application object and runs each private slot between init and cleanup.
QTEST_MAIN(ParamsDialogTest)
#include "params_dialog_test.moc"
