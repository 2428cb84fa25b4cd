// The main window's document flows, driven through object names with the
// dialogs answered by FakePrompter.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "editor/main_window.h"
#include "editor/printing.h"
#include "fake_prompter.h"
#include "type_text.h"
#include "user_commands.h"

using namespace tarvil;
using tarvil::test::FakePrompter;
using tarvil::test::Trigger;

namespace {

// Reads the whole file in binary mode, so line ends and every byte reach the comparison unchanged.
std::string Bytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes in binary mode and truncates any existing file. The temporary stream closes, and so
// flushes, at the end of the statement.
void Put(const QString& path, const std::string& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Window title of a new document. An unsaved change adds "*" to it.
const QString kNew = QStringLiteral("Тарвиль 1- Новый.txt");

}  // namespace

// Builds MainWindow directly on a FakePrompter. Questions and file dialogs are answered from its
// queues and recorded in asked and fileDialogs; font dialogs are answered from fonts.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets a fresh prompter, temporary folder and window, so no queued answer or file
  // carries over.
  void init() {
    prompter = new FakePrompter;
    dir = new QTemporaryDir;
    form = new MainWindow(*prompter, ProgramFolder(dir->path().toStdString()));
  }
  void cleanup() {
    // The window is deleted first, before the prompter it was built with and the folder it runs
    // in.
    delete form;
    delete prompter;
    delete dir;
  }

  void startsAsNewDocumentAndClosesWithoutQuestion() {
    QCOMPARE(form->windowTitle(), kNew);
    // A new window counts as saved, so closing it asks nothing.
    QVERIFY(form->document().isSaved());
    QVERIFY(form->close());
    QVERIFY(prompter->asked.isEmpty());
  }

  void typingMarksUnsavedAndCloseCancelKeepsEverything() {
    form->show();
    tarvil::test::TypeText(form->textArea(), QStringLiteral("я"));
    QCOMPARE(form->windowTitle(), kNew + "*");
    // Cancel on the save question must stop the close and keep the text.
    prompter->answers.enqueue(QMessageBox::Cancel);
    QVERIFY(!form->close());
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Сохранить файл?"));
    QCOMPARE(prompter->asked[0].title, QStringLiteral("Внимание!"));
    QCOMPARE(form->documentText(), QStringLiteral("я"));
  }

  void savedStateIsTheTextDocumentsOwn() {
    // One flag: the caption, the close question and the document agree, also after undo.
    tarvil::test::TypeText(form->textArea(), QStringLiteral("я"));
    QVERIFY(form->textArea()->document()->isModified());
    QCOMPARE(form->windowTitle(), kNew + "*");
    // Undoing the only edit returns the document to its saved state, and the title loses its star.
    Trigger(form, "undoAction");
    QVERIFY(form->document().isSaved());
    QCOMPARE(form->windowTitle(), kNew);
    QVERIFY(form->close());
    QVERIFY(prompter->asked.isEmpty());
  }

  void saveAsAsksBeforeReplacingAnotherFile() {
    const QString other = dir->filePath("other.txt");
    Put(other, "чужой");
    test::EditText(form->textArea(), QStringLiteral("мой"));
    // The file dialog answers with an existing file. No to the replace question must leave that
    // file untouched and the document unsaved.
    prompter->files.enqueue(other);
    prompter->answers.enqueue(QMessageBox::No);
    Trigger(form, "saveAsAction");
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Файл «other.txt» уже есть. Заменить его?"));
    QCOMPARE(Bytes(other), std::string("чужой"));
    QVERIFY(!form->document().isSaved());

    // The same file with Yes is overwritten with the document's text, and the document takes its
    // name.
    prompter->files.enqueue(other);
    prompter->answers.enqueue(QMessageBox::Yes);
    Trigger(form, "saveAsAction");
    QCOMPARE(Bytes(other), std::string("\xEC\xEE\xE9"));
    QCOMPARE(form->document().fileName(), other);

    // Save-as to the document's own file replaces it without asking, so the question count stays
    // at 2.
    tarvil::test::TypeText(form->textArea(), QStringLiteral("!"));
    prompter->files.enqueue(other);  // its own file: no question
    Trigger(form, "saveAsAction");
    QCOMPARE(prompter->asked.size(), 2);
    QVERIFY(form->document().isSaved());
  }

  void openingSaysWhenSavingWouldChangeWhatWasNotEdited_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("warned");
    // A file with one kind of line end throughout opens quietly. A file that mixes two kinds
    // warns.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << false;
    QTest::newRow("LF") << QByteArray("a\nb") << false;
    QTest::newRow("CR") << QByteArray("a\rb\r") << false;
    QTest::newRow("CR LF then LF") << QByteArray("a\r\nb\nc") << true;
    QTest::newRow("LF then CR") << QByteArray("a\nb\rc") << true;
  }
  void openingSaysWhenSavingWouldChangeWhatWasNotEdited() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, warned);
    const QString file = dir->filePath("mixed.txt");
    Put(file, bytes.toStdString());
    QVERIFY(form->openFile(file));
    QCOMPARE(prompter->asked.size(), warned ? 1 : 0);
    // The warning text mentions line ends («концы строк»).
    if (warned) QVERIFY(prompter->asked[0].text.contains(QStringLiteral("концы строк")));
    QCOMPARE(Bytes(file), bytes.toStdString());  // opening changes nothing
  }

  void closeYesThenCancelledDialogStaysOpen() {
    test::EditText(form->textArea(), QStringLiteral("текст"));
    prompter->answers.enqueue(QMessageBox::Yes);
    // An empty file name stands for a cancelled save dialog: the close is refused and the text
    // stays unsaved.
    prompter->files.enqueue(QString());
    QVERIFY(!form->close());
    QCOMPARE(form->documentText(), QStringLiteral("текст"));
    QVERIFY(!form->document().isSaved());
  }

  void closeYesSavesThenCloses() {
    const QString file = dir->filePath("close.txt");
    test::EditText(form->textArea(), QStringLiteral("до свидания"));
    prompter->answers.enqueue(QMessageBox::Yes);
    prompter->files.enqueue(file);
    QVERIFY(form->close());
    // The close saves through the dialog named saveDocumentDialog before the window closes.
    QCOMPARE(Bytes(file), std::string("\xE4\xEE \xF1\xE2\xE8\xE4\xE0\xED\xE8\xFF"));
    QCOMPARE(prompter->fileDialogs[0].objectName, QStringLiteral("saveDocumentDialog"));
  }

  void createFlows_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("dialogFile");  // "-" = no dialog expected
    QTest::addColumn<bool>("emptied");
    // Cancel keeps the text, No discards it, Yes with a cancelled dialog keeps it, and Yes with a
    // file name saves and empties the document.
    QTest::newRow("cancel keeps") << int(QMessageBox::Cancel) << "-" << false;
    QTest::newRow("no empties") << int(QMessageBox::No) << "-" << true;
    QTest::newRow("yes, dialog cancelled, keeps") << int(QMessageBox::Yes) << "" << false;
    QTest::newRow("yes, saved, empties") << int(QMessageBox::Yes) << "new.txt" << true;
  }
  void createFlows() {
    QFETCH(int, answer);
    QFETCH(QString, dialogFile);
    QFETCH(bool, emptied);
    const QString old = dir->filePath("old.txt");
    Put(old, "old");
    QVERIFY(form->openFile(old));
    tarvil::test::TypeText(form->textArea(), QStringLiteral("!"));
    const QString before = form->documentText();

    prompter->answers.enqueue(static_cast<QMessageBox::StandardButton>(answer));
    // Only the Yes rows open a dialog, and an empty name cancels it.
    if (dialogFile != "-") prompter->files.enqueue(dialogFile.isEmpty() ? "" : dir->filePath(dialogFile));
    Trigger(form, "newAction");

    // Each row asks exactly one question, because the document has an unsaved change.
    QCOMPARE(prompter->asked.size(), 1);
    if (emptied) {
      QCOMPARE(form->documentText(), QString());
      QCOMPARE(form->document().fileName(), QString());
      QCOMPARE(form->windowTitle(), kNew);
      // An emptied document also goes back to the default DocumentFormat.
      QCOMPARE(form->documentFormat(), DocumentFormat());
    } else {
      QCOMPARE(form->documentText(), before);
      QCOMPARE(form->document().fileName(), old);
      QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- old.txt*"));
    }
    if (dialogFile == "new.txt") QCOMPARE(Bytes(dir->filePath("new.txt")), before.toStdString());
    // The old file never changes, whatever the answer.
    QCOMPARE(Bytes(old), std::string("old"));
  }

  void createAsksNothingWhenNothingChanged() {
    Trigger(form, "newAction");  // right after the start
    const QString file = dir->filePath("read.txt");
    Put(file, "прочитан");
    QVERIFY(form->openFile(file));
    Trigger(form, "newAction");  // after opening, unchanged
    // Neither new document asks anything, and the opened file stays as it was.
    QVERIFY(prompter->asked.isEmpty());
    QCOMPARE(form->documentText(), QString());
    QCOMPARE(form->document().fileName(), QString());
    QCOMPARE(Bytes(file), std::string("прочитан"));
  }

  void saveWithFileAsksNothingAndWithoutFileShowsDialog() {
    test::EditText(form->textArea(), QStringLiteral("первая\nвторая"));
    const QString file = dir->filePath("a.txt");
    prompter->files.enqueue(file);
    // With no file name yet, save opens the dialog once. The two lines are written with CR LF
    // between them.
    Trigger(form, "saveAction");
    QCOMPARE(prompter->fileDialogs.size(), 1);
    QCOMPARE(Bytes(file), std::string("\xEF\xE5\xF0\xE2\xE0\xFF\r\n\xE2\xF2\xEE\xF0\xE0\xFF"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- a.txt"));

    tarvil::test::TypeText(form->textArea(), QStringLiteral("x"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- a.txt*"));
    // With a file name, save writes straight to it, so the dialog count stays at 1.
    Trigger(form, "saveAction");
    QCOMPARE(prompter->fileDialogs.size(), 1);
    QVERIFY(form->document().isSaved());
    QCOMPARE(Bytes(file).front(), 'x');
  }

  void openKeepsTheFilesFormat() {
    test::EditText(form->textArea(), QStringLiteral("несохранённое"));
    const QString file = dir->filePath("lf.txt");
    Put(file, "\xD0\xBF\xD1\x80\xD0\xB8\n\xD0\xBC\xD0\xB8\xD1\x80\n");  // UTF-8, LF
    prompter->files.enqueue(file);
    // The document has unsaved text, so opening asks first, and No discards that text.
    prompter->answers.enqueue(QMessageBox::No);  // "Сохранить файл?"
    Trigger(form, "openAction");
    // The open dialog offers only .txt files.
    QCOMPARE(prompter->fileDialogs[0].filter, QStringLiteral("Текст (.txt) (*.txt)"));
    QCOMPARE(form->documentText(), QStringLiteral("при\nмир\n"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- lf.txt"));
    tarvil::test::TypeText(form->textArea(), QStringLiteral("ё"));
    Trigger(form, "saveAction");
    // The typed ё is saved in the file's own encoding and with its own line ends.
    QCOMPARE(Bytes(file), std::string("\xD1\x91\xD0\xBF\xD1\x80\xD0\xB8\n\xD0\xBC\xD0\xB8\xD1\x80\n"));
  }

  // Every byte value except CR and LF, then CR LF and "last". Opening and then saving-as must
  // write them back unchanged.
  void everyByteSurvivesTheTextArea() {
    std::string all;
    for (int c = 0; c < 256; ++c)
      if (c != '\r' && c != '\n') all.push_back(static_cast<char>(c));
    all += "\r\nlast";
    const QString in = dir->filePath("all.txt");
    const QString out = dir->filePath("copy.txt");
    Put(in, all);
    QVERIFY(form->openFile(in));
    prompter->files.enqueue(out);
    Trigger(form, "saveAsAction");
    QCOMPARE(Bytes(out), all);
  }

  void sameTextOnOpenDoesNotTouchTheTextArea() {
    const QString file = dir->filePath("same.txt");
    Put(file, "abc");
    test::EditText(form->textArea(), QStringLiteral("abc"));
    form->textArea()->moveCursor(QTextCursor::End);
    prompter->answers.enqueue(QMessageBox::No);  // "Сохранить файл?"
    // The file holds the same text as the text area, so the text area is left alone. The caret
    // stays at 3 and the document counts as saved.
    QVERIFY(form->openFile(file));
    QCOMPARE(form->textArea()->textCursor().position(), 3);
    QVERIFY(form->document().isSaved());
  }

  void failedSaveChangesNothing() {
    const QString file = dir->filePath("keep.txt");
    Put(file, "old");
    QVERIFY(form->openFile(file));
    tarvil::test::TypeText(form->textArea(), QStringLiteral("new "));
    // Save as into a folder that does not exist.
    prompter->files.enqueue(dir->filePath("missing/other.txt"));
    Trigger(form, "saveAsAction");
    // The failure shows one critical message with the system's error text. The document keeps its
    // old name, its star and its old file.
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].icon, QMessageBox::Critical);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("нет такого файла или папки")));
    QCOMPARE(form->document().fileName(), file);
    QVERIFY(!form->document().isSaved());
    QCOMPARE(form->windowTitle(), QStringLiteral("Тарвиль 1- keep.txt*"));
    QCOMPARE(Bytes(file), std::string("old"));
  }

  void charactersOutsideCodePageAskBeforeSaving() {
    const QString file = dir->filePath("u.txt");
    // The Japanese characters cannot be written in the document's code page, so saving asks first.
    test::EditText(form->textArea(), QStringLiteral("日本 и Русь"));
    prompter->files.enqueue(file);
    // Cancel on that question writes no file.
    prompter->answers.enqueue(QMessageBox::Cancel);
    Trigger(form, "saveAsAction");
    QVERIFY(!QFile::exists(file));
    QVERIFY(!form->document().isSaved());

    prompter->files.enqueue(file);
    // Yes saves the text as UTF-8 and switches the document's encoding to it.
    prompter->answers.enqueue(QMessageBox::Yes);
    Trigger(form, "saveAsAction");
    QCOMPARE(QString::fromUtf8(QByteArray::fromStdString(Bytes(file))), QStringLiteral("日本 и Русь"));
    QCOMPARE(form->documentFormat().encoding, TextEncoding::Utf8);
    QVERIFY(form->document().isSaved());
  }

  void fontDialogSetsTheTextFont() {
    QFont chosen(QStringLiteral("DejaVu Sans"), 17);
    prompter->fonts.enqueue(chosen);
    Trigger(form, "fontAction");
    QCOMPARE(form->textArea()->font().pointSize(), 17);
    // std::nullopt stands for a cancelled font dialog, which must leave the font at 17 points.
    prompter->fonts.enqueue(std::nullopt);
    Trigger(form, "fontAction");
    QCOMPARE(form->textArea()->font().pointSize(), 17);
  }

  void menuToolBarAndStatusBarAreComplete() {
    // Each entry holds a name, a caption and a shortcut, where an empty sequence means no
    // shortcut. The separator is checked by its row of dashes as the caption.
    const struct {
      const char* name;
      const char* caption;
      QKeySequence shortcut;
    } items[] = {
        {"newAction", "Создать", QKeySequence("Ctrl+N")},
        {"openAction", "Открыть...", QKeySequence("Ctrl+O")},
        {"saveAction", "Сохранить", QKeySequence("Ctrl+S")},
        {"saveAsAction", "Сохранить как...", {}},
        {"printAction", "Печать", {}},
        {"pageSetupAction", "Параметры страницы", {}},
        {"exitAction", "Выход", {}},
        {"undoAction", "Отменить", QKeySequence("Ctrl+Z")},
        {"editSeparator", "-----------------", {}},
        {"cutAction", "Вырезать", QKeySequence("Ctrl+X")},
        {"copyAction", "Копировать", QKeySequence("Ctrl+C")},
        {"pasteAction", "Вставить", QKeySequence("Ctrl+V")},
        {"selectAllAction", "Выделить всё", QKeySequence("Ctrl+A")},
        {"fontAction", "Шрифт", QKeySequence("Ctrl+F")},
        {"dictionaryEditorAction", "Редактор словарей", QKeySequence("F6")},
        {"dictionaryModeAction", "Включить словарь", QKeySequence("F8")},
        {"parametersAction", "Параметры", QKeySequence("F9")},
        {"helpAction", "Содержание", QKeySequence("F1")},
        {"aboutAction", "О программе", {}},
    };
    for (const auto& item : items) {
      auto* action = form->findChild<QAction*>(QString::fromLatin1(item.name));
      QVERIFY2(action, item.name);
      QCOMPARE(action->text(), QString::fromUtf8(item.caption));
      QCOMPARE(action->shortcut(), item.shortcut);
    }
    QVERIFY(form->findChild<QMenu*>("dictionaryMenu"));

    // Tool bar order, separators included.
    const char* order[] = {
        "cutButton",           "pasteButton",         "copyButton",         "selectAllButton",
        "clipboardSeparator",  "newDocumentButton",   "openDocumentButton", "saveButton",
        "saveAsButton",        "printButton",         "documentSeparator",  "dictionaryOnButton",
        "dictionaryOffButton", "dictionarySeparator", "parametersButton",   "dictionaryEditorButton",
        "helpButton",          "exitSeparator",       "exitButton"};
    const auto actions = form->findChild<QToolBar*>("toolBar")->actions();
    // Exactly 19, so adding or removing a button fails here.
    QCOMPARE(actions.size(), 19);
    for (int i = 0; i < 19; ++i) QCOMPARE(actions[i]->objectName(), QString::fromLatin1(order[i]));
    QCOMPARE(form->findChild<QAction*>("selectAllButton")->toolTip(), QStringLiteral("Выделить всё"));
    // The dictionary is off at start, so only the on button is enabled.
    QVERIFY(form->findChild<QAction*>("dictionaryOnButton")->isEnabled());
    QVERIFY(!form->findChild<QAction*>("dictionaryOffButton")->isEnabled());

    form->setStatusText(StatusPanel::kDictionary,
                        QStringLiteral("Словари можно всегда загрузить через меню"));
    // A fitted panel is as wide as its text plus 10 pixels.
    form->FitStatusPanel(StatusPanel::kDictionary);
    auto* panel = form->findChild<QLabel*>("statusPanel1");
    const auto* bar = form->findChild<QWidget*>("statusBar");
    QCOMPARE(panel->width(), bar->fontMetrics().horizontalAdvance(panel->text()) + 10);

    // A narrow window shortens the panels; they never run over each other.
    form->setStatusText(StatusPanel::kMode, QStringLiteral("Режим словаря выключен"));
    form->setStatusText(StatusPanel::kAutosave, QStringLiteral("Автосохранение выключено."));
    form->FitStatusPanels();
    form->show();
    // The layout follows the resize through the event loop, hence the QTRY.
    form->resize(320, form->height());
    QTRY_VERIFY(form->findChild<QLabel*>("statusPanel2")->geometry().right() <= bar->width());
    // Panels 0, 1 and 2 lie left to right, with a gap between each pair.
    for (int i = 0; i < 2; ++i)
      QVERIFY(form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(i))->geometry().right() <
              form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(i + 1))->geometry().left());
    // The panel keeps its full text even when it is drawn narrower.
    QCOMPARE(panel->text(), QStringLiteral("Словари можно всегда загрузить через меню"));
  }

  void editingCommandsActOnTheTextArea() {
    test::EditText(form->textArea(), QStringLiteral("abc"));
    Trigger(form, "selectAllAction");
    QCOMPARE(form->textArea()->textCursor().selectedText(), QStringLiteral("abc"));
    Trigger(form, "cutAction");
    QCOMPARE(form->documentText(), QString());
    Trigger(form, "pasteAction");
    // Two pastes after the cut give the text twice. One undo takes back only the last paste.
    Trigger(form, "pasteAction");
    QCOMPARE(form->documentText(), QStringLiteral("abcabc"));
    Trigger(form, "undoAction");
    QCOMPARE(form->documentText(), QStringLiteral("abc"));
  }

  void printingWithoutPrinterTellsTheUser() {
    // The check needs a machine with no default printer, so on any other machine it is skipped.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
    Trigger(form, "printAction");
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("Принтер не найден")));
  }

  void printingBreaksLinesAndPages() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir->filePath("out.pdf");
    printer.setOutputFileName(pdf);
    QString text;
    for (int i = 0; i < 200; ++i) text += QStringLiteral("строка %1\n").arg(i);
    // 200 lines at 12 points fill at least three pages of the PDF.
    QVERIFY(PrintPlainText(&printer, text, QFont(QStringLiteral("DejaVu Sans"), 12)));
    const std::string bytes = Bytes(pdf);
    int pages = 0;
    // Pages are counted by their "/Type /Page" entries. The second loop runs only when no entry
    // ends in a newline, and it skips the 12-character "/Type /Pages" node.
    for (std::size_t at = 0; (at = bytes.find("/Type /Page\n", at)) != std::string::npos; ++at) ++pages;
    if (pages == 0)
      for (std::size_t at = 0; (at = bytes.find("/Type /Page", at)) != std::string::npos; ++at)
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
  }

 private:
  // Owned by the test and replaced in init for each slot.
  FakePrompter* prompter = nullptr;
  MainWindow* form = nullptr;
  QTemporaryDir* dir = nullptr;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
