// The main window's creation and close steps, and autosave, on a program folder
// of the test's own.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/program_dir.h"
#include "typing/dictionary_mode.h"
#include "dictionaries/dictionary_session.h"
#include "typing/sign_rules.h"
#include "typing/typing_assistant.h"
#include "typing/typing_settings.h"
#include "dictionaries/catalog.h"
#include "dictionaries/ready_dictionary.h"
#include "type_text.h"
#include "editor/main_window.h"
#include "settings/param_table.h"
#include "text/cp1251.h"
#include "text/qtext.h"
#include "document/recovery_file.h"
#include "document/recovery_store.h"
#include "system/file_io.h"
#include "type_text.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Trigger;
using tarvil::test::TypeText;

namespace {

// Converts a UTF-8 literal to Windows-1251 bytes, for file contents the tests put or expect in
// that encoding.
std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

// Returns the default parameter file text with one entry replaced, for a configP.ini that differs
// from the default in a single value.
std::string ParamsWith(int index, const std::string& value) {
  ParamTable table = DefaultParamTable();
  table[index].Value = value;
  return FormatParamFile(table);
}

}  // namespace

// QtTest runs init() before and cleanup() after each private slot, so every test starts on a
// freshly prepared program folder.
class StartUpTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() { prepareFolder(); }
  void cleanup() {
    // Some tests point ReadyDictionaryFile at a ready.txt in their own folder. It is cleared so
    // the next test does not start with that path.
    ReadyDictionaryFile.clear();
    tearDown();
  }

  // First start with a catalogue whose first dictionary carries the start flag. The default
  // parameter file is written, F8 switches dictionary mode, '.' ends a sentence, and no box is
  // shown. Each of the three status panels must be exactly as wide as its text in the status bar's
  // font, plus 10 pixels.
  void firstStartWritesTheDefaultFileAndTheKeyWorks() {
    withDictionaries("1");
    create();
    ParamTable written;
    LoadParamTable(dir->folder(), true, written);
    QCOMPARE(written, DefaultParamTable());
    QCOMPARE(form->findChild<QAction*>("dictionaryModeAction")->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(SignActionOf(form->session().signGroups(), '.'), SignAction::kSentenceEnd);
    QCOMPARE(form->statusText(StatusPanel::kMode), QStringLiteral("Режим словаря выключен"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Нажмите F8 для закрузки словаря "));
    QCOMPARE(form->statusText(StatusPanel::kAutosave), QStringLiteral("Автосохранение выключено."));
    QVERIFY(prompter->asked.isEmpty());
    for (int i = 0; i < 3; ++i) {
      auto* panel = form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(i));
      QCOMPARE(panel->width(),
               form->findChild<QWidget*>("statusBar")->fontMetrics().horizontalAdvance(panel->text()) + 10);
    }
  }

  // With no dictionaries, Cancel is queued for the load question. Two boxes are shown in all, the
  // first being the load question, and the status panel then points to the Сервис - Словари menu.
  void emptyCatalogueOffersTheEditor() {
    prompter->answers.enqueue(QMessageBox::Cancel);
    create();
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Загруженых словарей нет. Загрузить словари?"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary),
             QStringLiteral("Словари можно всегда загрузить через меню Сервис - Словари"));
  }

  // The first start's one question, its answer kept in tarvil.ini and the next
  // start as that answer leaves it.
  void firstStartSetup_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("iniWritable");
    QTest::addColumn<int>("errors");  // messages after the question
    QTest::addColumn<bool>("onNow");  // mode, smart suggestions, typography
    QTest::addColumn<int>("askedNextStart");
    QTest::addColumn<bool>("onNextStart");
    QTest::addColumn<bool>("modeNextStart");  // configP.ini's Clovar
    // With a writable tarvil.ini, Yes turns the helps on now and at the next start, and No leaves
    // them off. Neither answer makes the next start ask again.
    QTest::newRow("yes") << int(QMessageBox::Yes) << true << 0 << true << 0 << true << true;
    QTest::newRow("no") << int(QMessageBox::No) << true << 0 << false << 0 << false << false;
    // Nothing is lost: the dictionary is added and the helps are on for this
    // run; the next start has the dictionary and dictionary mode (configP.ini),
    // the helps of tarvil.ini switched off.
    QTest::newRow("yes, tarvil.ini unwritable")
        << int(QMessageBox::Yes) << false << 1 << true << 0 << false << true;
    // No with an unwritable tarvil.ini cannot be kept, so the next start asks twice. The No and
    // Cancel queued in firstStartSetup answer those two boxes.
    QTest::newRow("no, tarvil.ini unwritable")
        << int(QMessageBox::No) << false << 1 << false << 2 << false << false;
  }
  void firstStartSetup() {
    QFETCH(int, answer);
    QFETCH(bool, iniWritable);
    QFETCH(int, errors);
    QFETCH(bool, onNow);
    QFETCH(int, askedNextStart);
    QFETCH(bool, onNextStart);
    QFETCH(bool, modeNextStart);
    // ready.txt holds four words in Windows-1251, which is where "(4 слов)" in the question comes
    // from.
    dir->put("ready.txt", W("мама\r\nпривет\r\nприветствие\r\nтема\r\n"));
    ReadyDictionaryFile = dir->path() + "ready.txt";
    // A directory under that name makes the file unwritable, which adds exactly one error box
    // after the question.
    if (!iniWritable) dir->mkdir("tarvil.ini");  // no file can take its place
    prompter->answers.enqueue(QMessageBox::StandardButton(answer));
    create();
    // The setup question is followed by one box per write error.
    QCOMPARE(prompter->asked.size(), 1 + errors);
    QCOMPARE(prompter->asked[0].text,
             QStringLiteral("Добавить готовый словарь «Русский» (4 слов), включать режим словаря при "
                            "каждом запуске и включить умные подсказки, русскую типографику и "
                            "исправление раскладки?"));
    if (errors)
      QVERIFY2(prompter->asked[1].text.contains(QStringLiteral("tarvil.ini")),
               qPrintable(prompter->asked[1].text));
    const bool yes = answer == QMessageBox::Yes;
    // Only Yes copies the ready dictionary into словари as Русский.txt.
    QCOMPARE(dir->exists("словари/Русский.txt"), yes);
    expectHelps(onNow);
    QCOMPARE(form->typingSettings()->modeAtStartAction()->isChecked(), yes);
    if (!yes && iniWritable)
      QCOMPARE(form->statusText(StatusPanel::kDictionary),
               QStringLiteral("Словари добавляются в меню Сервис - Редактор словарей (F6)"));
    if (yes) {
      QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словарь: Русский(4)"));
      // Typed at once, no F8: the dictionary's words below the caret.
      TypeText(form->textArea(), QStringLiteral("Мы прив"));
      auto* list = form->findChild<QListWidget*>("wordList");
      QVERIFY(!list->isHidden());
      QVERIFY(!list->findItems(QStringLiteral("привет"), Qt::MatchExactly).isEmpty());
    }

    // The window is deleted and created again on the same folder, so the second half sees only
    // what the first start wrote to disk.
    delete form;
    form = nullptr;
    prompter->asked.clear();
    prompter->answers.enqueue(QMessageBox::No);
    prompter->answers.enqueue(QMessageBox::Cancel);
    create();
    QCOMPARE(prompter->asked.size(), askedNextStart);
    expectHelps(onNextStart, modeNextStart);
    QCOMPARE(form->typingSettings()->modeAtStartAction()->isChecked(), modeNextStart);
    // Yes leaves one dictionary in the catalogue and No leaves none.
    QCOMPARE(form->session().catalogue().size(), std::size_t(yes ? 1 : 0));
  }

  // A folder used before (configP.ini, no tarvil.ini) starts as it always did.
  void anExistingFolderSwitchesNothingNewOn() {
    withDictionaries("1");
    dir->put("configP.ini", FormatParamFile(DefaultParamTable()));
    dir->put("ready.txt", W("мама\r\n"));
    ReadyDictionaryFile = dir->path() + "ready.txt";
    // configP.ini is present, so the setup question is not asked even though a ready dictionary
    // exists, and no tarvil.ini is created.
    create();
    QVERIFY(prompter->asked.isEmpty());
    expectHelps(false);
    QVERIFY(!form->typingSettings()->modeAtStartAction()->isChecked());
    QVERIFY(!dir->exists("tarvil.ini"));
  }

  // The user's abbreviations (сокращения.txt, UTF-8 or Windows-1251) are read
  // at start: no capital behind them.
  void theUsersAbbreviationsAreReadAtStart_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("UTF-8") << QByteArray("# мои\nвкл.\r\nобр\n");
    QTest::newRow("Windows-1251") << QByteArray::fromStdString(W("вкл.\r\nобр\r\n"));
  }
  // Mode at start is switched on and the window created again, so the typing below runs with
  // dictionary mode. The file's "вкл." and "обр" stop the capital after them: "дальше."
  // capitalises "и", but "вкл." and "обр." do not capitalise what follows. Both encodings must
  // give the same text.
  void theUsersAbbreviationsAreReadAtStart() {
    QFETCH(QByteArray, file);
    withDictionaries("1");
    dir->put("сокращения.txt", file.toStdString());
    create();
    form->findChild<QAction*>("modeAtStartAction")->trigger();
    delete form;
    form = nullptr;
    create();
    QVERIFY(form->session().modeOn());
    TypeText(form->textArea(), QStringLiteral("режим вкл. дальше. и обр. так"));
    QCOMPARE(form->documentText(), QStringLiteral("Режим вкл. дальше. И обр. так"));
    QVERIFY(prompter->asked.isEmpty());
  }

  // The switches of the Сервис menu are what the next start reads.
  void modeAtStartAndTypographyAreSwitchedInTheMenu() {
    withDictionaries("1");
    create();
    QVERIFY(!form->session().modeOn());
    form->findChild<QAction*>("modeAtStartAction")->trigger();
    form->findChild<QAction*>("typographyAction")->trigger();
    QVERIFY(form->assistant()->engine().typography());
    // The Сервис item writes Clovar in configP.ini, the same value the parameters window shows.
    QCOMPARE(clovarValue(), std::string("1"));  // the parameters window's own switch
    delete form;
    form = nullptr;
    create();
    QVERIFY(form->session().modeOn());
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словарь: Первый(3)"));
    QVERIFY(form->assistant()->engine().typography());
    TypeText(form->textArea(), QStringLiteral("\"да\" - нет"));
    // Typography capitalises the first word, turns straight quotes into «», and turns " - " into a
    // no-break space and an em dash.
    QCOMPARE(form->documentText(), QStringLiteral("«Да»\u00A0— нет"));
    QVERIFY(form->WriteDocument(QString::fromStdString(dir->path()) + "typed.txt"));  // Windows-1251
    QCOMPARE(dir->get("typed.txt"), W("«Да»\u00A0— нет"));
    // Switching both back off is kept as well, and Clovar returns to "0".
    form->findChild<QAction*>("modeAtStartAction")->trigger();
    form->findChild<QAction*>("typographyAction")->trigger();
    delete form;
    form = nullptr;
    create();
    QVERIFY(!form->session().modeOn());
    QVERIFY(!form->assistant()->engine().typography());
    QCOMPARE(clovarValue(), std::string("0"));
  }

  // One switch for dictionary mode at start: configP.ini's Clovar, shown and
  // switched by the Сервис item; a switch an earlier version kept in
  // tarvil.ini is taken over once.
  void dictionaryModeAtStartIsOneSwitch_data() {
    QTest::addColumn<QString>("clovar");
    QTest::addColumn<QString>("ini");
    // The rows cover mode at start set only in Clovar, only in an earlier tarvil.ini, and in both.
    QTest::newRow("Clovar=1") << "1"
                              << "";
    QTest::newRow("tarvil.ini modeAtStart") << "0"
                                            << "[typing]\nmodeAtStart=true\n";
    QTest::newRow("both") << "1"
                          << "[typing]\nmodeAtStart=true\n";
  }
  // From any of the sources, the start runs with mode on, writes Clovar as "1" and removes
  // modeAtStart=true from tarvil.ini. Switching the item off then leaves nothing that could turn
  // it back on.
  void dictionaryModeAtStartIsOneSwitch() {
    QFETCH(QString, clovar);
    QFETCH(QString, ini);
    withDictionaries("1");
    dir->put("configP.ini", ParamsWith(kClovar, clovar.toStdString()));
    if (!ini.isEmpty()) dir->put("tarvil.ini", ini.toStdString());
    create();
    QVERIFY(form->session().modeOn());
    QVERIFY(form->typingSettings()->modeAtStartAction()->isChecked());
    QCOMPARE(clovarValue(), std::string("1"));
    QVERIFY(dir->get("tarvil.ini").find("modeAtStart=true") == std::string::npos);
    // Off in the menu: off at the next start.
    form->findChild<QAction*>("modeAtStartAction")->trigger();
    QCOMPARE(clovarValue(), std::string("0"));
    delete form;
    form = nullptr;
    create();
    QVERIFY(prompter->asked.isEmpty());
    QVERIFY(!form->session().modeOn());
    QVERIFY(!form->typingSettings()->modeAtStartAction()->isChecked());
  }

  // The catalogue's own numbers, 3 and 7, are ignored. The menu actions are named dictionary0 and
  // dictionary1 by their order, and each keeps its title.
  void menuItemsAreNumberedByPosition() {
    // The file's own numbers 3 and 7 are not used: items are named by position.
    dir->mkdir("словари");
    dir->put("словари/config.ini", W("3|Третий|словари\\a.txt|0|\r\n7|Седьмой|словари\\b.txt|0|\r\n"));
    create();
    const auto items = form->findChild<QMenu*>("dictionaryMenu")->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("dictionary0"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("dictionary1"));
    QCOMPARE(items[1]->text(), QStringLiteral("Седьмой"));
  }

  // F11 is not accepted for kKeyAddClovar. The start shows one box naming that parameter and
  // writes F5 for that key only. The save period of 7 stays, which sets the timer to 7 × 60000 =
  // 420000 ms. Because asked is not cleared, a count still at 1 after the second start means
  // nothing new was shown.
  void unknownHotKeyIsResetOnceWithOneMessage() {
    withDictionaries("1");
    ParamTable t = DefaultParamTable();
    t[kKeyAddClovar].Value = "F11";
    t[kSavePeriod].Value = "7";  // the user's other values stay
    dir->put("configP.ini", FormatParamFile(t));
    create();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY2(prompter->asked[0].text.contains(QStringLiteral("«Клавиша для добавления слова к словарю»")),
             qPrintable(prompter->asked[0].text));
    QCOMPARE(SignActionOf(form->session().signGroups(), '.'), SignAction::kSentenceEnd);
    QCOMPARE(form->timerSave()->interval(), 7 * 60000);
    ParamTable written;
    LoadParamTable(dir->folder(), true, written);
    QCOMPARE(written[kKeyAddClovar].Value, std::string("F5"));
    QCOMPARE(written[kSavePeriod].Value, std::string("7"));
    delete form;
    form = nullptr;
    create();  // the second start shows nothing
    QCOMPARE(prompter->asked.size(), 1);
  }

  // Three damaged configP.ini files: an empty one, one cut after its first two lines, and binary
  // bytes with NULs.
  void damagedFilesAreRepairedAndTheSecondStartIsQuiet_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    const std::string full = FormatParamFile(DefaultParamTable());
    QTest::newRow("cut after two lines")
        << QByteArray::fromStdString(full.substr(0, full.find('\n', full.find('\n') + 1) + 1));
    // The explicit length of 10 keeps the bytes after the first NUL.
    QTest::newRow("binary") << QByteArray("\x00\xFF\x01=\x7F/\r\n\x00\x00", 10);
  }
  // Each case gives one box naming configP.ini, while the default rules and keys still work. The
  // repaired file keeps the second start quiet, so asked stays at 1.
  void damagedFilesAreRepairedAndTheSecondStartIsQuiet() {
    QFETCH(QByteArray, file);
    withDictionaries("1");
    dir->put("configP.ini", file.toStdString());
    create();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("configP.ini")));
    QCOMPARE(SignActionOf(form->session().signGroups(), '.'),
             SignAction::kSentenceEnd);  // the punctuation rules work
    QCOMPARE(form->findChild<QAction*>("dictionaryModeAction")->shortcut(), QKeySequence(Qt::Key_F8));
    delete form;
    form = nullptr;
    create();
    QCOMPARE(prompter->asked.size(), 1);
  }

  // config.ini flags Второй for start and Clovar=1 turns mode on, so Второй loads with its 2
  // words. Choosing Первый and closing the window moves the flag to Первый's line, and the next
  // start loads its 3 words.
  void theDictionaryActiveAtExitIsLoadedNextTime() {
    withDictionaries("0");
    dir->put("словари/config.ini", W("0|Первый|словари\\a.txt|0|\r\n1|Второй|словари\\b.txt|1|\r\n"));
    dir->put("configP.ini", ParamsWith(kClovar, "1"));
    create();
    QVERIFY(form->session().modeOn());
    QCOMPARE(form->session().activeDictionary().Number, 1);
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словарь: Второй(2)"));
    QSignalSpy loaded(form->dictionaryMode(), &DictionaryMode::loadFinished);
    form->findChild<QAction*>("dictionary0")->trigger();
    // The dictionary is loaded asynchronously. The spy waits for loadFinished before the window is
    // closed, so the flag that gets written belongs to the new dictionary.
    QVERIFY(loaded.wait());
    QVERIFY(form->close());
    QCOMPARE(dir->get("словари/config.ini"),
             W("0|Первый|словари\\a.txt|1|\r\n1|Второй|словари\\b.txt|0|\r\n"));
    delete form;
    form = nullptr;
    create();
    QCOMPARE(form->session().activeDictionary().Number, 0);
    QVERIFY(form->findChild<QAction*>("dictionary0")->isChecked());
    QCOMPARE(form->session().ClovarWords().size(), 3u);
  }

  // Start goes on after a failing step. A save period of 40000 gives a box naming that parameter.
  // Mode at start then loads Первый, whose a.txt is missing, which gives a second box naming the
  // file. The later punctuation step still runs, and the autosave timer stays stopped.
  void aFailingStepIsReportedAndTheOthersRun() {
    withDictionaries("1");
    dir->put("configP.ini", ParamsWith(kSavePeriod, "abc"));
    dir->put("словари/a.txt", "");
    // a.txt is put and then removed, so the catalogue names a file that no longer exists.
    std::system(("rm '" + dir->path() + "словари/a.txt'").c_str());
    ParamTable t = DefaultParamTable();
    t[kSavePeriod].Value = "40000";
    t[kClovar].Value = "1";
    dir->put("configP.ini", FormatParamFile(t));
    create();
    QCOMPARE(prompter->asked.size(), 2);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("«Сохранять документ каждые … минут»")));
    QVERIFY(prompter->asked[1].text.contains(QStringLiteral("a.txt")));
    QCOMPARE(SignActionOf(form->session().signGroups(), ','), SignAction::kSpaceAfter);  // later steps ran
    QVERIFY(!form->timerSave()->isActive());
  }

  // Only what a save that was killed left: a file a running save is writing stays.
  void leftoversOfAKilledSaveAreRemoved() {
    withDictionaries("1");
    const std::string self = std::to_string(::getpid());
    // Each row gives a file name, whether its times are set far in the past, and whether start
    // must remove the file. A null name is built from this process's id.
    const struct {
      const char* name;
      bool old;  // last written long before this process started
      bool removed;
    } files[] = {
        {".doc.txt.tarvil-tmp-abc12345", true, true},                   // no process id, old
        {".doc.txt.tarvil-tmp-abc99999", false, false},                 // no process id, being written
        {"словари/.a.txt.tarvil-tmp-999999999-zzz00000", false, true},  // its process is gone
        {nullptr, false, false},                                        // this process's own, being written
        {nullptr, true, true},                                          // an earlier process with this id
    };
    std::vector<std::string> names;
    for (const auto& f : files) {
      // Both built names carry this process's id. The old one predates this process, so it belongs
      // to an earlier process with the same id and is removed. The fresh one is kept as a save in
      // progress.
      const std::string name =
          f.name ? f.name : (f.old ? ".b.txt.tarvil-tmp-" : ".c.txt.tarvil-tmp-") + self + "-x1";
      names.push_back(name);
      dir->put(name, "half");
      if (f.old) {
        // Access and modification times are set to 1000000000 seconds after the epoch, long before
        // this process started.
        const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(utimensat(AT_FDCWD, (dir->path() + name).c_str(), times, 0), 0);
      }
    }
    dir->put("keep.txt", "mine");
    create();
    // A file must exist exactly when its row says it is not removed, and each failure message
    // names the file.
    for (std::size_t i = 0; i < names.size(); ++i)
      QVERIFY2(dir->exists(names[i]) != files[i].removed, names[i].c_str());
    QVERIFY(dir->exists("keep.txt"));
  }

  // The next save of a document removes what a killed save of it left beside it.
  void theNextSaveRemovesALeftoverBesideTheDocument() {
    // The temporary folder lies outside the program folder, so only the save itself can remove the
    // leftover.
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("письмо.txt"));
    const QString left = home.filePath(QStringLiteral(".письмо.txt.tarvil-tmp-999999999-abcdefgh"));
    const QString other = home.filePath(QStringLiteral(".другое.txt.tarvil-tmp-999999999-abcdefgh"));
    for (const QString& f : {left, other}) {
      QFile out(f);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write("half");
    }
    // Writing письмо.txt removes the leftover whose name begins with that document's name, but not
    // the one belonging to другое.txt.
    WriteFileSafely(QFile::encodeName(file).toStdString(), "new");
    QVERIFY(!QFile::exists(left));
    QVERIFY(QFile::exists(other));  // another file's: left to that file's next save
  }

  // A catalogue that cannot be read is moved aside as config.ini.bad, and the first box names it.
  // Ok answers that notice and Cancel answers the question that follows.
  void aCatalogueKeptAsideIsReported() {
    dir->mkdir("словари");
    dir->put("словари/config.ini", "x|broken|\r\n");
    prompter->answers.enqueue(QMessageBox::Ok);  // the notice
    prompter->answers.enqueue(QMessageBox::Cancel);
    create();
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("config.ini.bad")));
    QVERIFY(dir->exists("словари/config.ini.bad"));
  }

  // An edited untitled document gets a * in its title. autosaveNow writes it in Windows-1251 to
  // Новый.txt in the folder for unsaved documents. The write runs on the writer's thread, so
  // waitForWrites() must finish before the file is read. Afterwards the * is gone and the document
  // counts as saved.
  void autosaveOfANewDocument() {
    withDictionaries("1");
    create();
    test::EditText(form->textArea(), QStringLiteral("черновик"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- Новый.txt*"));
    form->autosaveNow();
    form->document().waitForWrites();  // written on the writer's thread
    QCOMPARE(dir->get("несохраненые/Новый.txt"), W("черновик"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- Новый.txt"));
    QVERIFY(form->document().isSaved());
  }

  // Each document without a file gets a file of its own: neither the next
  // document nor another program (or the next start) overwrites it.
  void untitledDocumentsAreAutosavedEachToItsOwnFile() {
    withDictionaries("1");
    create();
    dir->mkdir("несохраненые");
    dir->put("несохраненые/Новый.txt", W("другой программы"));
    const char* texts[] = {"первый", "второй"};
    for (const char* text : texts) {
      Trigger(form, "newAction");  // "Сохранить файл?" is asked only about unsaved text
      test::EditText(form->textArea(), QString::fromUtf8(text));
      form->autosaveNow();
      form->document().waitForWrites();
      QVERIFY(form->document().isSaved());
    }
    QCOMPARE(dir->get("несохраненые/Новый.txt"), W("другой программы"));
    QCOMPARE(dir->get("несохраненые/Новый (2).txt"), W("первый"));
    QCOMPARE(dir->get("несохраненые/Новый (3).txt"), W("второй"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- Новый (3).txt"));
    QVERIFY(prompter->asked.isEmpty());
  }

  // Autosave writes only unsaved edits, and never over a file that changed on disk.
  void autosaveLeavesFilesItHasNoRightToWrite_data() {
    // Unedited rows have nothing to write. Mixed line ends would be written back differently from
    // how they were read, and a file changed by another program must not be overwritten. In both
    // cases autosave only notes the reason, given by note, in the status panel.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QByteArray>("changedMeanwhile");  // empty: not changed
    QTest::addColumn<QString>("note");
    QTest::newRow("not edited") << QByteArray("old\r\n") << false << QByteArray() << QString();
    QTest::newRow("mixed line ends, not edited")
        << QByteArray("a\r\nb\nc") << false << QByteArray() << QString();
    QTest::newRow("mixed line ends, edited")
        << QByteArray("a\r\nb\nc") << true << QByteArray() << QStringLiteral("записан не так");
    QTest::newRow("changed by another program")
        << QByteArray("old") << true << QByteArray("theirs") << QStringLiteral("изменён на диске");
    QTest::newRow("changed, not edited") << QByteArray("old") << false << QByteArray("theirs") << QString();
  }
  // The file's times are set far in the past, so any write during the test, the other program's
  // included, changes its stamp. The stamp taken after that change must survive two autosave
  // periods.
  void autosaveLeavesFilesItHasNoRightToWrite() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, edited);
    QFETCH(QByteArray, changedMeanwhile);
    QFETCH(QString, note);
    withDictionaries("1");
    create();
    const std::string path = dir->path() + "doc.txt";
    dir->put("doc.txt", bytes.toStdString());
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    QVERIFY(form->openFile(QString::fromStdString(path)));
    prompter->asked.clear();  // the warning about the line ends
    // The typed text lands before the file's text, which is why the later save gives "мой old".
    if (edited) tarvil::test::TypeText(form->textArea(), QStringLiteral("мой "));
    if (!changedMeanwhile.isEmpty()) dir->put("doc.txt", changedMeanwhile.toStdString());
    const FileStamp before = StampOf(path);
    const std::string expected =
        changedMeanwhile.isEmpty() ? bytes.toStdString() : changedMeanwhile.toStdString();
    for (int i = 0; i < 2; ++i) {
      form->autosaveNow();
      form->document().waitForWrites();
    }
    QCOMPARE(dir->get("doc.txt"), expected);
    QVERIFY(StampOf(path) == before);    // not even rewritten with the same bytes
    QVERIFY(prompter->asked.isEmpty());  // no box at every period
    QCOMPARE(form->document().isSaved(), !edited);
    if (!note.isEmpty()) {
      QVERIFY2(form->statusText(StatusPanel::kAutosave).contains(note),
               qPrintable(form->statusText(StatusPanel::kAutosave)));
      // When autosave refuses to write the file, the edited text goes into the recovery copy.
      const auto copy = ParseRecoveryFile(ReadFile(form->document().recoveryStore().copyPath()));
      QVERIFY(copy);  // the text is kept in the recovery copy instead
      QVERIFY(FromUtf16(copy->text).startsWith(QStringLiteral("мой ")));
    }
    if (!changedMeanwhile.isEmpty() && edited) {
      // The user's own save asks before replacing the other program's text.
      prompter->answers.enqueue(QMessageBox::Cancel);
      Trigger(form, "saveAction");
      QCOMPARE(prompter->asked.size(), 1);
      QVERIFY(prompter->asked[0].text.contains(QStringLiteral("изменён на диске")));
      QCOMPARE(dir->get("doc.txt"), expected);
      // Yes replaces the other program's "theirs" with the document, which was read as "old".
      prompter->answers.enqueue(QMessageBox::Yes);
      Trigger(form, "saveAction");
      QCOMPARE(dir->get("doc.txt"), W("мой old"));
      QVERIFY(form->document().isSaved());
    }
  }

  // A period of 1 minute gives 60000 ms, and it is shortened to 20 ms so QTRY_VERIFY sees the
  // save. "old" plus the appended line is written with CRLF as "old\r\nnew". The next edit is
  // saved again without a question, because the file on disk is the one this program wrote.
  void autosaveRewritesAnOpenedFileAndFiresOnItsTimer() {
    withDictionaries("1");
    create();
    dir->put("doc.txt", "old");
    QVERIFY(form->openFile(QString::fromStdString(dir->path() + "doc.txt")));
    form->textArea()->appendPlainText(QStringLiteral("new"));
    form->SwitchAutosave(true, 1);
    QCOMPARE(form->timerSave()->interval(), 60000);
    form->timerSave()->setInterval(20);  // a short period for the test
    QTRY_VERIFY(form->document().isSaved());
    QCOMPARE(dir->get("doc.txt"), std::string("old\r\nnew"));
    // Written by us: the next edit is autosaved again without a question.
    form->textArea()->appendPlainText(QStringLiteral("more"));
    QTRY_VERIFY(form->document().isSaved());
    QCOMPARE(dir->get("doc.txt"), std::string("old\r\nnew\r\nmore"));
  }

  // Without a place for the recovery copy the user is told once, with the path tried.
  void aRecoveryCopyThatCannotBeKeptIsToldAtStart() {
    withDictionaries("1");
    // A plain file holds the folder's name, so neither the folder nor a copy inside it can be
    // made.
    dir->put("несохраненые", "a file where the folder should be");
    create();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.startsWith(QStringLiteral("Несохранённый текст не защищён от сбоев")));
    QVERIFY(prompter->asked[0].text.contains(QString::fromStdString(dir->path() + "несохраненые/")));
    // Nor can a new document be autosaved there: told as a failed write, and it stays without a file.
    test::EditText(form->textArea(), QStringLiteral("черновик"));
    form->autosaveNow();
    QCOMPARE(prompter->asked.size(), 2);
    // The failed autosave of a new document is shown with the critical icon.
    QCOMPARE(prompter->asked[1].icon, QMessageBox::Critical);
    QVERIFY(prompter->asked[1].text.contains(QStringLiteral("Автосохранение не удалось")));
    QCOMPARE(form->document().fileName(), QString());
    QVERIFY(!form->document().isSaved());
  }

  // The document's folder "нет/" does not exist, so the write fails. While its box is open,
  // whileAsking calls autosaveNow again, as a timer firing during the box would. Only one box is
  // shown, and the title keeps its name and its *.
  void failingAutosaveKeepsTheCaptionAndDoesNotPileUpMessages() {
    withDictionaries("1");
    create();
    test::EditText(form->textArea(), QStringLiteral("x"));
    form->document().setCurrentFile(QString::fromStdString(dir->path() + "нет/doc.txt"), DocumentFormat(),
                                    false);
    prompter->whileAsking = [this] { form->autosaveNow(); };  // the timer fires again meanwhile
    form->autosaveNow();
    form->document().waitForWrites();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("Автосохранение не удалось")));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- doc.txt*"));  // as before
    QVERIFY(!form->document().isSaved());
  }

  void typingKeepsARecoveryCopyUntilSavedOrClosed() {
    withDictionaries("1");
    create();
    // store refers to the document's recovery store for the rest of the test.
    const RecoveryStore& store = form->document().recoveryStore();
    QVERIFY(store.active());
    QTemporaryDir home;
    tarvil::test::TypeText(form->textArea(), QStringLiteral("черновик"));
    // The copy is expected within 2.5 s of the pause and records the text, with an empty file name
    // for an untitled document.
    QTRY_VERIFY_WITH_TIMEOUT(FileExists(store.copyPath()), 2500);  // within 2 s of the pause
    auto copy = ParseRecoveryFile(ReadFile(store.copyPath()));
    QVERIFY(copy);
    QCOMPARE(FromUtf16(copy->text), QStringLiteral("черновик"));
    QCOMPARE(copy->fileName, std::string());

    // prompter->files answers the save dialog with this path.
    prompter->files.enqueue(home.filePath(QStringLiteral("письмо.txt")));
    Trigger(form, "saveAction");
    QVERIFY(form->document().isSaved());
    QVERIFY(!FileExists(store.copyPath()));  // saved: no copy

    // Typing after the save makes a new copy, which now records the saved file's path.
    tarvil::test::TypeText(form->textArea(), QStringLiteral("!"));
    QTRY_VERIFY_WITH_TIMEOUT(FileExists(store.copyPath()), 2500);
    copy = ParseRecoveryFile(ReadFile(store.copyPath()));
    QCOMPARE(QFile::decodeName(copy->fileName.c_str()), home.filePath(QStringLiteral("письмо.txt")));
    prompter->answers.enqueue(QMessageBox::No);  // close without saving
    // Closing without saving removes the copy and leaves the folder with no files.
    QVERIFY(form->close());
    QVERIFY(!FileExists(store.copyPath()));
    QVERIFY(QDir(QString::fromStdString(dir->path() + "несохраненые")).entryList(QDir::Files).isEmpty());
  }

  void aCopyLeftByAProgramThatDidNotCloseIsOffered_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("repeats");  // of the text, to make it long
    QTest::newRow("restore") << int(QMessageBox::Yes) << 1;
    // The repeated text has 9 characters, so 60000 repeats give 540000 characters.
    QTest::newRow("restore a long text") << int(QMessageBox::Yes) << 60000;  // over 256 K characters
    QTest::newRow("keep") << int(QMessageBox::No) << 1;
    QTest::newRow("delete") << int(QMessageBox::Discard) << 1;
  }
  // A store is started and written in an inner scope, then destroyed without finish(), which
  // leaves an unlocked copy. Yes restores the text, name and format as an unsaved document,
  // deletes the old copy and starts a copy of its own. No keeps the file, and Discard deletes it.
  void aCopyLeftByAProgramThatDidNotCloseIsOffered() {
    QFETCH(int, answer);
    QFETCH(int, repeats);
    const QString text = QStringLiteral("日本 и\nРусь").repeated(repeats);
    withDictionaries("1");
    const QString original = QStringLiteral("/дом/письмо.txt");
    std::string leftPath;
    {
      RecoveryStore crashed;  // ends without finish(), as a killed program does
      QVERIFY(crashed.start(dir->path() + "несохраненые/"));
      crashed.write({QFile::encodeName(original).toStdString(),
                     {TextEncoding::Utf8, LineEnd::Lf},
                     1765600000,
                     std::u16string(AsUtf16(text))});
      leftPath = crashed.copyPath();
    }
    create();
    prompter->answers.enqueue(static_cast<QMessageBox::StandardButton>(answer));
    const bool restored = form->OfferRecovery();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.startsWith(QStringLiteral("Восстановить несохранённый текст?")));
    QVERIFY(prompter->asked[0].text.contains(original));
    QCOMPARE(restored, answer == QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
      QCOMPARE(form->documentText(), text);
      QCOMPARE(form->document().fileName(), original);
      QCOMPARE(form->documentFormat(), (DocumentFormat{TextEncoding::Utf8, LineEnd::Lf}));
      QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- письмо.txt*"));
      QVERIFY(!form->document().isSaved());
      QVERIFY(!FileExists(leftPath));
      QVERIFY(FileExists(form->document().recoveryStore().copyPath()));  // now this program's copy
    } else {
      QCOMPARE(form->documentText(), QString());
      QCOMPARE(FileExists(leftPath), answer == QMessageBox::No);  // kept unless deleted by the user
    }
    // Asked again at the next start only while the copy is kept.
    prompter->answers.enqueue(QMessageBox::No);  // a restored text: closed without saving
    QVERIFY(form->close());
    delete form;
    form = nullptr;
    prompter->asked.clear();
    create();
    form->OfferRecovery();
    // Only a kept copy is offered again: once after No, and not at all after a restore or a
    // delete.
    QCOMPARE(prompter->asked.size(), answer == QMessageBox::No ? 1 : 0);
  }

  // The file is Windows-1251, and the typed "日" has no Windows-1251 form. Autosave leaves the file
  // untouched and shows no box. It keeps the text, still marked Cp1251, in the recovery copy and
  // notes "файл восстановления" in the status panel. The user's own save asks about UTF-8, and
  // Cancel leaves the file as it was.
  void autosaveNeverChangesTheEncodingOfTheUsersFile() {
    withDictionaries("1");
    create();
    const std::string cp1251File = W("старое");
    dir->put("doc.txt", cp1251File);
    QVERIFY(form->openFile(QString::fromStdString(dir->path() + "doc.txt")));
    tarvil::test::TypeText(form->textArea(), QStringLiteral("日"));
    for (int i = 0; i < 2; ++i) {
      form->autosaveNow();
      form->document().waitForWrites();
    }
    QCOMPARE(dir->get("doc.txt"), cp1251File);  // untouched
    QVERIFY(!form->document().isSaved());
    QVERIFY(prompter->asked.isEmpty());
    QVERIFY(form->statusText(StatusPanel::kAutosave).contains(QStringLiteral("файл восстановления")));
    const auto copy = ParseRecoveryFile(ReadFile(form->document().recoveryStore().copyPath()));
    QVERIFY(copy);
    QCOMPARE(FromUtf16(copy->text), QStringLiteral("日старое"));
    QCOMPARE(copy->format.encoding, TextEncoding::Cp1251);
    // The user's own save asks, as always.
    prompter->answers.enqueue(QMessageBox::Cancel);
    Trigger(form, "saveAction");
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("UTF-8")));
    QCOMPARE(dir->get("doc.txt"), cp1251File);
  }

  // A period of 0 minutes stops the timer even with autosave on. A period of 30 minutes sets 30 ×
  // 60000 = 1800000 ms and starts it.
  void aPeriodOfZeroNeverFires() {
    withDictionaries("1");
    create();
    form->SwitchAutosave(true, 0);
    QVERIFY(!form->timerSave()->isActive());
    form->SwitchAutosave(true, 30);
    QCOMPARE(form->timerSave()->interval(), 1800000);
    QVERIFY(form->timerSave()->isActive());
  }

 private:
  // Dictionary mode, smart suggestions and typography, on or off together.
  void expectHelps(bool on) { expectHelps(on, on); }
  // mode is checked in the session and in the status text. on is checked for smart suggestions and
  // typography, both in their state and in their menu check marks.
  void expectHelps(bool on, bool mode) {
    QCOMPARE(form->session().modeOn(), mode);
    QCOMPARE(form->statusText(StatusPanel::kMode),
             mode ? QStringLiteral("Режим словаря включен") : QStringLiteral("Режим словаря выключен"));
    QCOMPARE(form->session().smartSuggestionsOn(), on);
    QCOMPARE(form->findChild<QAction*>("smartSuggestionsAction")->isChecked(), on);
    QCOMPARE(form->assistant()->engine().typography(), on);
    QCOMPARE(form->findChild<QAction*>("typographyAction")->isChecked(), on);
  }
  // Reads Clovar from configP.ini as it is on disk.
  std::string clovarValue() const { return ParseParamFile(dir->get("configP.ini"))[kClovar].Value; }
  // Puts two dictionaries in Windows-1251: Первый with 3 words and Второй with 2. startFlag fills
  // Первый's fourth field, which marks the dictionary loaded at start.
  void withDictionaries(const char* startFlag) {
    dir->mkdir("словари");
    dir->put("словари/a.txt", W("мама\r\nпривет\r\nтема\r\n"));
    dir->put("словари/b.txt", W("утро\r\nчас\r\n"));
    dir->put("словари/config.ini",
             W("0|Первый|словари\\a.txt|") + startFlag + W("|\r\n1|Второй|словари\\b.txt|0|\r\n"));
  }
};

// QTEST_MAIN runs every private slot as a test. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
