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

#include "system/program_dir.h"
#include "typing/dictionary_mode.h"
#include "dictionaries/dictionary_session.h"
#include "typing/sign_rules.h"
#include "dictionaries/catalog.h"
#include "dictionaries/ready_dictionary.h"
#include "type_text.h"
#include "editor/main_window.h"
#include "fake_prompter.h"
#include "settings/param_table.h"
#include "temp_program_dir.h"
#include "text/cp1251.h"
#include "text/qtext.h"
#include "document/recovery_file.h"
#include "document/recovery_store.h"
#include "system/file_io.h"
#include "type_text.h"

using namespace tarvil;
using tarvil::test::FakePrompter;
using tarvil::test::TempProgramDir;
using tarvil::test::TypeText;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }

std::string ParamsWith(int index, const std::string& value) {
  ParamTable table = DefaultParamTable();
  table[index].Value = value;
  return FormatParamFile(table);
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    dir = new TempProgramDir;
    prompter = new FakePrompter;
  }
  void cleanup() {
    ReadyDictionaryFile.clear();
    delete form;
    form = nullptr;
    delete prompter;
    delete dir;
  }

  void firstStartWritesTheDefaultFileAndTheKeyWorks() {
    withDictionaries("1");
    create();
    ParamTable written;
    LoadParamTable(true, written);
    QCOMPARE(written, DefaultParamTable());
    QCOMPARE(form->findChild<QAction*>("N18")->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(SignAction(form->session().SignGroups, '.'), 1);
    QCOMPARE(form->statusText(StatusPanel::kMode), QStringLiteral("Режим словаря выключен"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Нажмите F8 для закрузки словаря "));
    QCOMPARE(form->statusText(StatusPanel::kAutosave), QStringLiteral("Автосохранение выключено."));
    QVERIFY(prompter->asked.isEmpty());
    for (int i = 0; i < 3; ++i) {
      auto* panel = form->findChild<QLabel*>(QStringLiteral("sStatusBar1Panel%1").arg(i));
      QCOMPARE(panel->width(),
               form->findChild<QWidget*>("sStatusBar1")->fontMetrics().horizontalAdvance(panel->text()) + 10);
    }
  }

  void emptyCatalogueOffersTheEditor() {
    prompter->answers.enqueue(QMessageBox::Cancel);
    create();
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Загруженых словарей нет. Загрузить словари?"));
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словари можно всегда загрузить через меню Сервис - Словари"));
  }

  void firstStartOffersTheReadyDictionaryAndItCompletes() {
    dir->put("ready.txt", W("мама\r\nпривет\r\nприветствие\r\nтема\r\n"));
    ReadyDictionaryFile = dir->path() + "ready.txt";
    prompter->answers.enqueue(QMessageBox::Yes);
    create();
    ReadyDictionaryFile.clear();
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Добавить готовый словарь «Русский» (4 слов)?"));
    QCOMPARE(dir->get("словари/config.ini"), W("0|Русский|словари\\Русский.txt|1|\r\n"));
    QCOMPARE(dir->get("словари/Русский.txt"), dir->get("ready.txt"));
    QCOMPARE(form->findChild<QMenu*>("N16")->actions().size(), 1);

    QSignalSpy loaded(form->dictionaryMode(), &DictionaryMode::loadFinished);
    form->findChild<QAction*>("BClovar")->trigger();
    QVERIFY(loaded.wait());
    TypeText(form->memo(), QStringLiteral("Мы прив"));
    auto* list = form->findChild<QListWidget*>("ListBox1");
    QVERIFY(list->isVisible() || !list->isHidden());
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    QVERIFY2(shown.contains(QStringLiteral("привет")), qPrintable(shown.join(',')));
    QVERIFY(list->findItems(QStringLiteral("мама"), Qt::MatchExactly).isEmpty());
  }

  void refusingTheReadyDictionaryAsksAsBefore() {
    dir->put("ready.txt", W("мама\r\n"));
    ReadyDictionaryFile = dir->path() + "ready.txt";
    prompter->answers.enqueue(QMessageBox::No);
    prompter->answers.enqueue(QMessageBox::Cancel);
    create();
    ReadyDictionaryFile.clear();
    QCOMPARE(prompter->asked.size(), 3);
    QCOMPARE(prompter->asked[1].text, QStringLiteral("Загруженых словарей нет. Загрузить словари?"));
    QVERIFY(!dir->exists("словари/config.ini"));
  }

  void menuItemsAreNumberedByPosition() {
    // The file's own numbers 3 and 7 are not used: items are named by position.
    dir->mkdir("словари");
    dir->put("словари/config.ini", W("3|Третий|словари\\a.txt|0|\r\n7|Седьмой|словари\\b.txt|0|\r\n"));
    create();
    const auto items = form->findChild<QMenu*>("N16")->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("n0"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("n1"));
    QCOMPARE(items[1]->text(), QStringLiteral("Седьмой"));
  }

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
    QCOMPARE(SignAction(form->session().SignGroups, '.'), 1);
    QCOMPARE(form->timerSave()->interval(), 7 * 60000);
    ParamTable written;
    LoadParamTable(true, written);
    QCOMPARE(written[kKeyAddClovar].Value, std::string("F5"));
    QCOMPARE(written[kSavePeriod].Value, std::string("7"));
    delete form;
    form = nullptr;
    create();  // the second start shows nothing
    QCOMPARE(prompter->asked.size(), 1);
  }

  void damagedFilesAreRepairedAndTheSecondStartIsQuiet_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    const std::string full = FormatParamFile(DefaultParamTable());
    QTest::newRow("cut after two lines")
        << QByteArray::fromStdString(full.substr(0, full.find('\n', full.find('\n') + 1) + 1));
    QTest::newRow("binary") << QByteArray("\x00\xFF\x01=\x7F/\r\n\x00\x00", 10);
  }
  void damagedFilesAreRepairedAndTheSecondStartIsQuiet() {
    QFETCH(QByteArray, file);
    withDictionaries("1");
    dir->put("configP.ini", file.toStdString());
    create();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("configP.ini")));
    QCOMPARE(SignAction(form->session().SignGroups, '.'), 1);  // the punctuation rules work
    QCOMPARE(form->findChild<QAction*>("N18")->shortcut(), QKeySequence(Qt::Key_F8));
    delete form;
    form = nullptr;
    create();
    QCOMPARE(prompter->asked.size(), 1);
  }

  void theDictionaryActiveAtExitIsLoadedNextTime() {
    withDictionaries("0");
    dir->put("словари/config.ini", W("0|Первый|словари\\a.txt|0|\r\n1|Второй|словари\\b.txt|1|\r\n"));
    dir->put("configP.ini", ParamsWith(kClovar, "1"));
    create();
    QVERIFY(form->session().ClovarMode);
    QCOMPARE(form->session().ActiveClovar.Number, 1);
    QCOMPARE(form->statusText(StatusPanel::kDictionary), QStringLiteral("Словарь: Второй(2)"));
    QSignalSpy loaded(form->dictionaryMode(), &DictionaryMode::loadFinished);
    form->findChild<QAction*>("n0")->trigger();
    QVERIFY(loaded.wait());
    QVERIFY(form->close());
    QCOMPARE(dir->get("словари/config.ini"),
             W("0|Первый|словари\\a.txt|1|\r\n1|Второй|словари\\b.txt|0|\r\n"));
    delete form;
    form = nullptr;
    create();
    QCOMPARE(form->session().ActiveClovar.Number, 0);
    QVERIFY(form->findChild<QAction*>("n0")->isChecked());
    QCOMPARE(form->session().ClovarWords().size(), 3u);
  }

  void aFailingStepIsReportedAndTheOthersRun() {
    withDictionaries("1");
    dir->put("configP.ini", ParamsWith(kSavePeriod, "abc"));
    dir->put("словари/a.txt", "");
    std::system(("rm '" + dir->path() + "словари/a.txt'").c_str());
    ParamTable t = DefaultParamTable();
    t[kSavePeriod].Value = "40000";
    t[kClovar].Value = "1";
    dir->put("configP.ini", FormatParamFile(t));
    create();
    QCOMPARE(prompter->asked.size(), 2);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("«Сохранять документ каждые … минут»")));
    QVERIFY(prompter->asked[1].text.contains(QStringLiteral("a.txt")));
    QCOMPARE(SignAction(form->session().SignGroups, ','), 2);  // later steps ran
    QVERIFY(!form->timerSave()->isActive());
  }

  void leftoversOfAKilledSaveAreRemoved() {
    withDictionaries("1");
    dir->put(".doc.txt.tarvil-tmp-abc12345", "half");
    dir->put("словари/.a.txt.tarvil-tmp-zzz00000", "half");
    dir->put("keep.txt", "mine");
    create();
    QVERIFY(!dir->exists(".doc.txt.tarvil-tmp-abc12345"));
    QVERIFY(!dir->exists("словари/.a.txt.tarvil-tmp-zzz00000"));
    QVERIFY(dir->exists("keep.txt"));
  }

  void aCatalogueKeptAsideIsReported() {
    dir->mkdir("словари");
    dir->put("словари/config.ini", "x|broken|\r\n");
    prompter->answers.enqueue(QMessageBox::Ok);  // the notice
    prompter->answers.enqueue(QMessageBox::Cancel);
    create();
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("config.ini.bad")));
    QVERIFY(dir->exists("словари/config.ini.bad"));
  }

  void autosaveOfANewDocument() {
    withDictionaries("1");
    create();
    test::EditText(form->memo(), QStringLiteral("черновик"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- Новый.txt*"));
    form->TimerSaveTimer();
    form->document().waitForWrites();  // written on the writer's thread
    QCOMPARE(dir->get("несохраненые/Новый.txt"), W("черновик"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- Новый.txt"));
    QVERIFY(form->document().isSaved());
  }

  void autosaveRewritesAnOpenedFileAndFiresOnItsTimer() {
    withDictionaries("1");
    create();
    dir->put("doc.txt", "old");
    QVERIFY(form->OpenDocument(QString::fromStdString(dir->path() + "doc.txt")));
    form->memo()->appendPlainText(QStringLiteral("new"));
    form->SwitchAutosave(true, 1);
    QCOMPARE(form->timerSave()->interval(), 60000);
    form->timerSave()->setInterval(20);  // a short period for the test
    QTRY_VERIFY(form->document().isSaved());
    QCOMPARE(dir->get("doc.txt"), std::string("old\r\nnew"));
  }

  void failingAutosaveKeepsTheCaptionAndDoesNotPileUpMessages() {
    withDictionaries("1");
    create();
    test::EditText(form->memo(), QStringLiteral("x"));
    form->document().setCurrentFile(QString::fromStdString(dir->path() + "нет/doc.txt"),
                                    DocumentFormat(), false);
    prompter->whileAsking = [this] { form->TimerSaveTimer(); };  // the timer fires again meanwhile
    form->TimerSaveTimer();
    form->document().waitForWrites();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("Автосохранение не удалось")));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- doc.txt*"));  // as before
    QVERIFY(!form->document().isSaved());
  }

  void typingKeepsARecoveryCopyUntilSavedOrClosed() {
    withDictionaries("1");
    create();
    const RecoveryStore& store = form->document().recoveryStore();
    QVERIFY(store.active());
    QTemporaryDir home;
    tarvil::test::TypeText(form->memo(), QStringLiteral("черновик"));
    QTRY_VERIFY_WITH_TIMEOUT(FileExists(store.copyPath()), 2500);  // within 2 s of the pause
    auto copy = ParseRecoveryFile(ReadFile(store.copyPath()));
    QVERIFY(copy);
    QCOMPARE(FromUtf16(copy->text), QStringLiteral("черновик"));
    QCOMPARE(copy->fileName, std::string());

    prompter->files.enqueue(home.filePath(QStringLiteral("письмо.txt")));
    form->N4Click();
    QVERIFY(form->document().isSaved());
    QVERIFY(!FileExists(store.copyPath()));  // saved: no copy

    tarvil::test::TypeText(form->memo(), QStringLiteral("!"));
    QTRY_VERIFY_WITH_TIMEOUT(FileExists(store.copyPath()), 2500);
    copy = ParseRecoveryFile(ReadFile(store.copyPath()));
    QCOMPARE(QFile::decodeName(copy->fileName.c_str()), home.filePath(QStringLiteral("письмо.txt")));
    prompter->answers.enqueue(QMessageBox::No);  // close without saving
    QVERIFY(form->close());
    QVERIFY(!FileExists(store.copyPath()));
    QVERIFY(QDir(QString::fromStdString(dir->path() + "несохраненые")).entryList(QDir::Files).isEmpty());
  }

  void aCopyLeftByAProgramThatDidNotCloseIsOffered_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("restore") << int(QMessageBox::Yes);
    QTest::newRow("keep") << int(QMessageBox::No);
    QTest::newRow("delete") << int(QMessageBox::Discard);
  }
  void aCopyLeftByAProgramThatDidNotCloseIsOffered() {
    QFETCH(int, answer);
    withDictionaries("1");
    const QString original = QStringLiteral("/дом/письмо.txt");
    std::string leftPath;
    {
      RecoveryStore crashed;  // ends without finish(), as a killed program does
      QVERIFY(crashed.start(dir->path() + "несохраненые/"));
      crashed.write({QFile::encodeName(original).toStdString(),
                     {TextEncoding::Utf8, LineEnd::Lf}, 1765600000, u"日本 и\nРусь"});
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
      QCOMPARE(form->MemoText(), QStringLiteral("日本 и\nРусь"));
      QCOMPARE(form->document().fileName(), original);
      QCOMPARE(form->documentFormat(), (DocumentFormat{TextEncoding::Utf8, LineEnd::Lf}));
      QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- письмо.txt*"));
      QVERIFY(!form->document().isSaved());
      QVERIFY(!FileExists(leftPath));
      QVERIFY(FileExists(form->document().recoveryStore().copyPath()));  // now this program's copy
    } else {
      QCOMPARE(form->MemoText(), QString());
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
    QCOMPARE(prompter->asked.size(), answer == QMessageBox::No ? 1 : 0);
  }

  void autosaveNeverChangesTheEncodingOfTheUsersFile() {
    withDictionaries("1");
    create();
    const std::string cp1251File = W("старое");
    dir->put("doc.txt", cp1251File);
    QVERIFY(form->OpenDocument(QString::fromStdString(dir->path() + "doc.txt")));
    tarvil::test::TypeText(form->memo(), QStringLiteral("日"));
    for (int i = 0; i < 2; ++i) {
      form->TimerSaveTimer();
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
    form->N4Click();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("UTF-8")));
    QCOMPARE(dir->get("doc.txt"), cp1251File);
  }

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
  void create() {
    form = new TForm1;
    form->FormCreate();
  }
  void withDictionaries(const char* startFlag) {
    dir->mkdir("словари");
    dir->put("словари/a.txt", W("мама\r\nпривет\r\nтема\r\n"));
    dir->put("словари/b.txt", W("утро\r\nчас\r\n"));
    dir->put("словари/config.ini",
             W("0|Первый|словари\\a.txt|") + startFlag + W("|\r\n1|Второй|словари\\b.txt|0|\r\n"));
  }

  TempProgramDir* dir = nullptr;
  FakePrompter* prompter = nullptr;
  TForm1* form = nullptr;
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
