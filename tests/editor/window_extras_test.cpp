// The main window's icons, recent files, dropped files and the encoding of new
// documents, on a program folder of the test's own.

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include "app/icons.h"
#include "editor/main_window.h"
#include "editor/recent_files.h"
#include "settings/params_dialog.h"
#include "settings/tarvil_ini.h"
#include "system/file_io.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Click;
using tarvil::test::Trigger;

// Test fixture for the main window: each private slot is one test, and QtTest calls init before it
// and cleanup after it, so every test starts from a freshly prepared folder and a newly started
// window.
class WindowExtrasTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  // Runs before every test slot. The folder is prepared before the window starts, so each test
  // sees only the files it writes itself.
  void init() {
    prepareFolder();
    start();
  }
  // QtTest calls this after every test slot, whether the slot passed or failed, so one test's
  // window never leaks into the next.
  void cleanup() { tearDown(); }

  void withoutAThemeEveryButtonAndMenuItemHasARealIcon() {
    const QString theme = QIcon::themeName();
    // The unknown theme is set only for the restart and then put back, so just the window built
    // here has no system icons to fall back on, and later tests run with the usual theme.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    restart();
    QIcon::setThemeName(theme);
    int buttons = 0;
    // Counts the toolbar's non-separator actions and checks that each one offers the 48×48 size.
    // That size only appears when the bundled picture set is used.
    for (QAction* action : form->findChild<QToolBar*>("toolBar")->actions()) {
      if (action->isSeparator()) continue;
      ++buttons;
      // Bundled pictures come in the sizes of the icon set, not as one drawn pixmap.
      QVERIFY2(action->icon().availableSizes().contains(QSize(48, 48)), qPrintable(action->objectName()));
    }
    // Fifteen buttons are expected, so the loop above really covered that many icons.
    QCOMPARE(buttons, 15);
    // Menu-only items, and items named without an "Action" suffix, must still carry an icon, even
    // though none of them were checked through the toolbar.
    for (const char* item : {"newAction", "openAction", "recentMenu", "saveAction", "cutAction", "copyAction",
                             "pasteAction", "parametersAction", "Redo", "ZoomIn", "ZoomOut", "ZoomReset"})
      QVERIFY2(!form->findChild<QAction*>(item)->icon().isNull(), item);
    QVERIFY(BundledIconNames().contains(QStringLiteral("edit-cut")));
    // An unknown name gives a null icon rather than some substitute picture.
    QVERIFY(BundledIcon(QStringLiteral("no-such-icon")).isNull());
  }

  void recentFilesNewestFirstAtMostTenAndKeptOverARestart() {
    // Twelve files, 0.txt to 11.txt, are opened in order, and then 3.txt is opened again. The test
    // expects the newest-first list to read 3, 11, 10, and so on. The two oldest, 0.txt and 1.txt,
    // fall off the ten-entry list.
    for (int i = 0; i < 12; ++i) QVERIFY(form->openFile(file(QStringLiteral("%1.txt").arg(i))));
    QVERIFY(form->openFile(file("3.txt")));
    // The list is read only after a restart, so it must have been stored and loaded again, not
    // just kept in memory.
    restart();
    const QStringList list = items();
    QCOMPARE(list.size(), 10);
    QVERIFY(list[0].endsWith("/3.txt"));
    QVERIFY(list[1].endsWith("/11.txt"));
    // The leading slash matters: "/11.txt" does not contain "/1.txt", so only a real 1.txt entry
    // would fail this check.
    QVERIFY(!list.join(',').contains("/1.txt"));

    // "Recent2" is the second entry, which is 11.txt. Triggering it must open that file, and its
    // text must decode from the code page that file() writes in.
    recentItem("Recent2")->trigger();
    QVERIFY(form->document().fileName().endsWith("/11.txt"));
    QCOMPARE(form->documentText(), QStringLiteral("текст 11.txt"));
  }

  void aMissingRecentFileIsShownAndExplainedWhenChosen() {
    const QString gone = file("gone.txt");
    // gone.txt is opened first and here.txt second, so here.txt becomes Recent1 and the missing
    // file becomes Recent2.
    QVERIFY(form->openFile(gone));
    QVERIFY(form->openFile(file("here.txt")));
    QFile::remove(gone);
    // The menu is refilled after the file is deleted, so each item's text reflects whether its
    // file exists now.
    form->recentFiles()->fill();
    QAction* item = recentItem("Recent2");
    QVERIFY(item->text().contains(QStringLiteral("(файл не найден)")));
    QVERIFY(!recentItem("Recent1")->text().contains(QStringLiteral("не найден")));
    // Choosing the missing entry asks exactly one question and leaves here.txt open. It also drops
    // the entry, leaving one file on the list.
    item->trigger();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("не найден")));
    QVERIFY(form->document().fileName().endsWith("/here.txt"));
    QCOMPARE(form->recentFiles()->files().size(), 1);
  }

  void aDroppedFileOpensAsOpenWould() {
    const QString path = file("dropped.txt");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* viewport = form->textArea()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag-enter must be accepted first; a viewport that refused it would never be sent the
    // drop.
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // QTRY_COMPARE keeps polling while the event loop runs, so the test also passes if the window
    // opens the dropped file after the drop event has returned.
    QTRY_COMPARE(form->document().fileName(), path);
    QCOMPARE(form->documentText(), QStringLiteral("текст dropped.txt"));
    QVERIFY(form->recentFiles()->files().contains(path));
  }

  // "Открыть...", "Недавние" and a dropped file ask about unsaved text as "Создать" does.
  void everyWayOfOpeningAsksAboutUnsavedText_data() {
    // Three ways of opening times four answers gives twelve rows. Each row says what the save
    // question gets, what the save dialog returns, and whether other.txt should end up open.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs");  // "-" = no save dialog; "" = cancelled
    QTest::addColumn<bool>("opened");
    for (const char* how : {"open", "recent", "drop"}) {
      QTest::addRow("%s, cancel keeps", how) << how << int(QMessageBox::Cancel) << "-" << false;
      QTest::addRow("%s, no opens", how) << how << int(QMessageBox::No) << "-" << true;
      QTest::addRow("%s, yes, dialog cancelled, keeps", how) << how << int(QMessageBox::Yes) << "" << false;
      QTest::addRow("%s, yes, saved, opens", how) << how << int(QMessageBox::Yes) << "saved.txt" << true;
    }
  }
  void everyWayOfOpeningAsksAboutUnsavedText() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, opened);
    const QString other = file("other.txt");
    // other.txt is opened first so that it is a recent entry and an existing file. The document is
    // then cleared and typed into, so it holds unsaved text.
    QVERIFY(form->openFile(other));  // puts it on the recent list
    form->document().clear();
    form->textArea()->insertPlainText(QStringLiteral("несохранённое"));
    QVERIFY(form->document().writeRecovery());
    // The recovery copy is written now and its path kept. When the opening is refused, that copy
    // must still exist afterwards.
    const std::string copy = form->document().recoveryStore().copyPath();

    prompter->asked.clear();
    // The answer to "Сохранить файл?" is queued. A save-dialog result is queued only for Yes rows:
    // an empty QString stands for a cancelled dialog, otherwise a full path to saved.txt is used.
    prompter->answers.enqueue(static_cast<QMessageBox::StandardButton>(answer));
    if (saveAs != "-")
      prompter->files.enqueue(saveAs.isEmpty() ? QString() : QString::fromStdString(dir->path()) + saveAs);
    if (how == "open") {
      // The open dialog is shown before the save question, so its file goes to the front of the
      // queue, ahead of any save path.
      prompter->files.prepend(other);  // the open dialog comes first
      Trigger(form, "openAction");
    } else if (how == "recent") {
      // other.txt is the only file opened in this test, so after a refill it is "Recent1".
      form->recentFiles()->fill();
      recentItem("Recent1")->trigger();
    } else {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(other)});
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(form->textArea()->viewport(), &enter);
      QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(form->textArea()->viewport(), &drop);
    }
    // Polled, because the drop case may ask only once the event loop runs. In every row exactly
    // one question is asked, with the same text and title.
    QTRY_COMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->asked[0].text, QStringLiteral("Сохранить файл?"));
    QCOMPARE(prompter->asked[0].title, QStringLiteral("Внимание!"));
    if (opened) {
      QTRY_COMPARE(form->document().fileName(), other);
      QCOMPARE(form->documentText(), QStringLiteral("текст other.txt"));
    } else {
      // qWait(0) lets any deferred opening run before the test checks that the unsaved text is
      // still there.
      QTest::qWait(0);
      QCOMPARE(form->documentText(), QStringLiteral("несохранённое"));
      QVERIFY(!form->document().isSaved());
      QVERIFY(FileExists(copy));  // the copy still holds it
    }
    // Only rows that finished the save dialog write saved.txt. Its bytes must match the expected
    // byte string exactly.
    if (!saveAs.isEmpty() && saveAs != "-")
      QCOMPARE(dir->get(saveAs.toStdString()),
               std::string("\xED\xE5\xF1\xEE\xF5\xF0\xE0\xED\xB8\xED\xED\xEE\xE5"));
  }

  void newDocumentsTakeTheEncodingChosenOnTheDocumentsTab() {
    // Before anything is chosen, new documents use the default-constructed format.
    QCOMPARE(form->documentFormat(), DocumentFormat());
    Trigger(form, "parametersAction");
    auto* dialog = form->findChild<ParamsDialog*>();
    dialog->findChild<QRadioButton*>("newInUtf8Button")->setChecked(true);
    Click(dialog, "okButton");
    // Pressing OK both writes the setting to the folder's ini and switches the open new document
    // to UTF-8 with LF line ends.
    QVERIFY(TarvilIni(dir->folder()).newDocumentsUtf8());
    QCOMPARE(form->documentFormat(), (DocumentFormat{TextEncoding::Utf8, LineEnd::Lf}));

    // After a restart the setting still applies. Writing "да\nнет" must give exactly those UTF-8
    // bytes, with a bare LF and nothing added before them.
    restart();
    QCOMPARE(form->documentFormat(), (DocumentFormat{TextEncoding::Utf8, LineEnd::Lf}));
    form->textArea()->setPlainText(QStringLiteral("да\nнет"));
    const QString target = QString::fromStdString(dir->path()) + "new.txt";
    QVERIFY(form->WriteDocument(target));
    QCOMPARE(dir->get("new.txt"), std::string("да\nнет"));
    // A file opened in Windows-1251 keeps its own format.
    QVERIFY(form->openFile(file("old.txt")));
    QCOMPARE(form->documentFormat().encoding, TextEncoding::Cp1251);
  }

 private:
  // A document in code page 1251 in the program folder: "текст <name>".
  QString file(const QString& name) {
    // The fixed prefix bytes are followed by the name in UTF-8. The test names are plain ASCII, so
    // the whole file is valid in the single-byte code page.
    const QByteArray bytes = QByteArray("\xf2\xe5\xea\xf1\xf2 ") + name.toUtf8();
    dir->put(name.toStdString(), bytes.toStdString());
    return pathOf(name);
  }
  // The menu's own item (items replaced by a refill linger until the event loop runs).
  QAction* recentItem(const char* name) {
    // Looks only through the menu's current action list, not findChild, so a replaced item that
    // still lingers as a child is never returned. Returns nullptr when no item has that name.
    for (QAction* a : form->findChild<QMenu*>("recentMenu")->actions())
      if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
  }
  // Refills the menu first, then collects each item's data string. The tests treat that string as
  // the entry's full path and check it with endsWith.
  QStringList items() {
    form->recentFiles()->fill();
    QStringList out;
    for (QAction* a : form->findChild<QMenu*>("recentMenu")->actions()) out << a->data().toString();
    return out;
  }
};

// QTEST_MAIN creates the application and runs every private slot as a test, each one wrapped in
// init and cleanup.
QTEST_MAIN(WindowExtrasTest)
#include "window_extras_test.moc"
