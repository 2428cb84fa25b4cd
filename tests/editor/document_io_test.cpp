// Autosave and the recovery copy written on the writer's thread, and a large
// paste going into the text area in slices.

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>

#include "document/recovery_file.h"
#include "editor/document_text_area.h"
#include "editor/main_window.h"
#include "editor/text_snapshot.h"
#include "system/file_io.h"
#include "text/qtext.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Trigger;

// Each slot runs on a freshly built window. The prompter's asked list records the messages shown,
// and its answers queue supplies the replies.
class DocumentIoTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    prepareFolder();
    build();
    // startRecovery needs the window that build creates, so it comes last. Recovery copies go into
    // a folder inside the temporary directory.
    form->document().startRecovery(dir->path() + "несохраненые/");
  }
  void cleanup() { tearDown(); }

  // autosaveNow takes the text at the moment of the call, so a line appended afterwards must not
  // reach the file. Because the file then lags the text, the document has to stay unsaved. A
  // second autosave catches up and marks it saved.
  void autosaveWritesTheTextAsTakenAndTypingMeanwhileKeepsItUnsaved() {
    const std::string path = dir->path() + "doc.txt";
    dir->put("doc.txt", "old");
    QVERIFY(form->openFile(QString::fromStdString(path)));
    form->textArea()->setPlainText(QStringLiteral("первая\nвторая"));
    form->document().markUnsaved();  // as typing would
    form->autosaveNow();
    form->textArea()->appendPlainText(QStringLiteral("после"));  // typed while it is written
    form->document().waitForWrites();
    // The opened file "old" has no line end, so the format falls back to CR LF.
    QCOMPARE(dir->get("doc.txt"), tarvil::ToCp1251(QStringLiteral("первая\r\nвторая")));
    QVERIFY(!form->document().isSaved());  // the file does not hold the last line

    form->autosaveNow();
    form->document().waitForWrites();
    QCOMPARE(dir->get("doc.txt"), tarvil::ToCp1251(QStringLiteral("первая\r\nвторая\r\nпосле")));
    QVERIFY(form->document().isSaved());
  }

  // The folder in the path does not exist, so the background write fails. The failure must reach
  // the user as a message and leave the document unsaved.
  void aFailedBackgroundWriteIsToldAndNotCalledSaved() {
    form->textArea()->setPlainText(QStringLiteral("текст"));
    form->document().setCurrentFile(QString::fromStdString(dir->path() + "нет/doc.txt"), DocumentFormat(),
                                    false);
    form->autosaveNow();
    form->document().waitForWrites();
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(prompter->asked[0].text.contains(QStringLiteral("Автосохранение не удалось")));
    QVERIFY(!form->document().isSaved());
    // A recovery copy that cannot be written is told once, in words that say what
    // it means, not only in a narrow status-bar panel. (A file in place of the
    // folder stops root as well.)
    QVERIFY(form->document().writeRecovery());
    const std::string folder = dir->path() + "несохраненые";
    // Moving the recovery folder aside and putting a plain file under its name makes every later
    // recovery write fail. The folder is moved back at the end of the slot.
    QCOMPARE(::rename(folder.c_str(), (folder + ".away").c_str()), 0);
    dir->put("несохраненые", "not a folder");
    // Two recovery writes fail in a row, yet only one new message is expected: a failing recovery
    // copy is reported once, not on each attempt.
    for (const char* more : {"ещё", "и ещё"}) {
      form->textArea()->appendPlainText(QString::fromUtf8(more));
      QVERIFY(!form->document().writeRecovery());
    }
    QVERIFY(form->statusText(StatusPanel::kAutosave).contains(QStringLiteral("не удалось")));
    QCOMPARE(prompter->asked.size(), 2);
    QVERIFY(prompter->asked[1].text.contains(QStringLiteral("этот текст пропадёт")));
    ::unlink(folder.c_str());
    QCOMPARE(::rename((folder + ".away").c_str(), folder.c_str()), 0);
  }

  // The large text makes the autosave take time before close runs. close has to wait for it, and
  // because the finished write leaves the document saved, no save question follows.
  void closingWaitsForTheWriteInFlight() {
    const std::string path = dir->path() + "big.txt";
    dir->put("big.txt", "old");
    QVERIFY(form->openFile(QString::fromStdString(path)));
    const QString line = QStringLiteral("строка текста для записи\n");
    form->textArea()->setPlainText(line.repeated(200000));  // about 5 MB
    form->document().markUnsaved();
    form->autosaveNow();
    QVERIFY(form->close());
    QVERIFY(prompter->asked.isEmpty());  // saved by the autosave: nothing to ask
    // Each line is 25 one-byte characters in code page 1251, and its \n grows to CR LF, so each
    // line gives line.size() + 1 bytes.
    QCOMPARE(ReadFile(path).size(), std::size_t(line.size() + 1) * 200000);
  }

  void aRecoveryCopyHoldsTheTextWithItsLineEnds() {
    form->textArea()->setPlainText(QStringLiteral("раз\nдва\n\xA0три"));
    form->document().markUnsaved();
    QVERIFY(form->document().writeRecovery());
    const auto copy = ParseRecoveryFile(ReadFile(form->document().recoveryStore().copyPath()));
    QVERIFY(copy);
    // The copy keeps \n line ends and the non-breaking space exactly as they are in the text area.
    QCOMPARE(FromUtf16(copy->text), QStringLiteral("раз\nдва\n\xA0три"));

    // Saved while a copy is being written: the copy goes after it, not before.
    for (int i = 0; i < 20; ++i) {
      form->textArea()->appendPlainText(QStringLiteral("ещё"));
      form->document().recoveryTimer()->start(0);
      QTRY_VERIFY(!form->document().recoveryTimer()->isActive());
      form->document().setCurrentFile(QString(), DocumentFormat(), true);
      form->document().waitForWrites();
      QVERIFY(!FileExists(form->document().recoveryStore().copyPath()));
    }
  }

  // Edits between the slices, before, inside and after what was taken so far.
  void aTextTakenInSlicesFollowsEditsMadeMeanwhile() {
    const QString line = QStringLiteral("строка номер\n");
    const std::function<void(QTextCursor&)> edits[] = {
        [](QTextCursor& c) {
          c.setPosition(0);
          c.insertText(QStringLiteral("начало\n"));
        },
        [](QTextCursor& c) {
          c.setPosition(5);
          c.setPosition(40, QTextCursor::KeepAnchor);
          c.removeSelectedText();
        },
        [](QTextCursor& c) {
          c.setPosition(c.document()->characterCount() / 3);
          c.insertText(QStringLiteral("x\ny"));
        },
        [](QTextCursor& c) {
          c.movePosition(QTextCursor::End);
          c.insertText(QStringLiteral("\nконец"));
        },
        [](QTextCursor& c) {
          c.setPosition(100);
          c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
          c.removeSelectedText();
        },
    };
    for (const auto& edit : edits) {
      QPlainTextEdit area;  // as in the window: the document has a plain text layout
      QTextDocument& document = *area.document();
      document.setPlainText(line.repeated(300000));  // many slices
      QString taken;
      bool done = false;
      // take reads the document in slices across event-loop turns, then hands the whole text to
      // the callback.
      TextSnapshot::take(&document, &document, [&](QString text) {
        taken = std::move(text);
        done = true;
      });
      // One round of events runs only part of the work, so done must still be false when the edit
      // is made between slices.
      QCoreApplication::processEvents();  // a slice or more
      QVERIFY(!done);
      QTextCursor cursor(&document);
      edit(cursor);
      QTRY_VERIFY(done);
      // The text taken must match the document after the edit, whether the edit fell before,
      // inside or after the part already read.
      QCOMPARE(taken, document.toRawText());
    }
  }

  // The same paste into a plain QPlainTextEdit is the reference. With slices of 1, 2 and 3
  // characters, insertInSlices must give the same text and cursor position. One undo must remove
  // the whole paste and bring back the replaced selection, while the "!" typed earlier stays.
  // Slices this small split CR LF pairs and surrogate pairs across slices.
  void aLargePasteInSlicesGivesThePastedTextAndOneUndoStep() {
    const QString texts[] = {
        QStringLiteral("строка\r\nвторая\rтретья\nчетвёртая"),
        QStringLiteral("ab\r\n\r\ncd") + QString::fromUtf16(u"\U0001F600\U0001F600x"),
        QStringLiteral("\r\n\r\n\xA0\t \u2028 конец\r"),
    };
    for (const QString& pasted : texts) {
      QPlainTextEdit plain;
      plain.setPlainText(QStringLiteral("до [выделено] после!"));
      QTextCursor at = plain.textCursor();
      at.setPosition(3);
      at.setPosition(13, QTextCursor::KeepAnchor);
      plain.setTextCursor(at);
      plain.insertPlainText(pasted);

      auto* textArea = static_cast<DocumentTextArea*>(form->textArea());
      textArea->setPlainText(QStringLiteral("до [выделено] после"));
      textArea->moveCursor(QTextCursor::End);
      textArea->insertPlainText(QStringLiteral("!"));  // typed before the paste: an undo step of its own
      const QString before = textArea->document()->toRawText();
      for (qsizetype slice : {1, 2, 3}) {
        // The selection is set again each round because the undo below changes it.
        at = QTextCursor(textArea->document());
        at.setPosition(3);
        at.setPosition(13, QTextCursor::KeepAnchor);
        textArea->setTextCursor(at);
        QVERIFY(textArea->insertInSlices(pasted, slice));
        QCOMPARE(textArea->document()->toRawText(), plain.document()->toRawText());
        QCOMPARE(textArea->textCursor().position(), plain.textCursor().position());
        textArea->undo();
        QCOMPARE(textArea->document()->toRawText(), before);
      }
    }
  }

  void cancellingAPasteLeavesTheTextAsItWas() {
    auto* textArea = static_cast<DocumentTextArea*>(form->textArea());
    textArea->setPlainText(QStringLiteral("было"));
    textArea->moveCursor(QTextCursor::End);
    // The zero timer fires while the paste is running and cancels its progress dialog.
    QTimer::singleShot(0, form, [this] {
      if (auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("LongWorkProgress")))
        progress->cancel();
    });
    // A cancelled paste returns false, leaves the old text, and leaves no redo step holding part
    // of the paste.
    QVERIFY(!textArea->insertInSlices(QString(100000, QLatin1Char('x')), 16));
    QCOMPARE(textArea->toPlainText(), QStringLiteral("было"));
    QVERIFY(!textArea->document()->isRedoAvailable());  // no half paste one redo away
  }

  // Closing the window while long work runs: not dropped, done once the work has ended.
  void aCloseRequestDuringLongWorkClosesTheWindowAfterIt_data() {
    QTest::addColumn<QString>("work");
    QTest::newRow("paste") << "paste";
    QTest::newRow("open") << "open";
    QTest::newRow("save") << "save";
  }
  // A zero timer asks the window to close while the work runs. close refuses at that moment, and
  // the window closes by itself once the work ends. The queued No answers the save question raised
  // because the pasted or typed text is unsaved. After an open the text matches its file, so
  // nothing is asked.
  void aCloseRequestDuringLongWorkClosesTheWindowAfterIt() {
    QFETCH(QString, work);
    const QString large = QStringLiteral("строка текста\n").repeated(400000);  // 5.6 M characters
    const std::string path = dir->path() + "large.txt";
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    bool closedDuringWork = true;
    QTimer::singleShot(0, form, [&] {
      closedDuringWork = form->close();  // the desktop's close request, while the work runs
    });
    prompter->answers.enqueue(QMessageBox::No);  // "Сохранить файл?" once the paste is in
    if (work == "paste") {
      QVERIFY(static_cast<DocumentTextArea*>(form->textArea())->insertInSlices(large, 1 << 12));
    } else if (work == "open") {
      WriteFileSafely(path, ToCp1251(large));
      QVERIFY(form->openFile(QString::fromStdString(path)));
    } else {
      form->textArea()->setPlainText(large);
      form->document().markUnsaved();
      QVERIFY(form->WriteDocument(QString::fromStdString(path)));
      // Each of the 400000 lines gains one byte when its \n is saved as CR LF.
      QCOMPARE(ReadFile(path).size(), static_cast<std::size_t>(large.size() + 400000));
    }
    QVERIFY(!closedDuringWork);
    QCOMPARE(form->documentText().size(), large.size());       // the work was done whole
    QTRY_VERIFY(!form->isVisible());                           // and the window then closed
    QCOMPARE(prompter->asked.size(), work == "open" ? 0 : 1);  // the open text is saved
  }

  void cancellingALargeOpenKeepsTheTextAndTheFile() {
    const std::string path = dir->path() + "large.txt";
    std::string lines;
    for (int i = 0; i < 300000; ++i) lines += "строка\r\n";
    WriteFileSafely(path, lines);
    form->textArea()->setPlainText(QStringLiteral("было"));
    form->document().markUnsaved();
    // The queued No answers the save question about the earlier unsaved text, asked before the
    // open goes ahead.
    prompter->answers.enqueue(QMessageBox::No);  // "Сохранить файл?"
    QTimer cancel;  // cancels the text going in (reading the file cannot be cancelled)
    // The timer keeps firing and cancels every progress dialog it finds, including the one shown
    // while the text goes into the area.
    connect(&cancel, &QTimer::timeout, form, [this] {
      for (auto* progress : form->findChildren<QProgressDialog*>(QStringLiteral("LongWorkProgress")))
        progress->cancel();
    });
    cancel.start(0);
    // A cancelled open returns false. It keeps the earlier unsaved text and leaves the document
    // without a file name.
    QVERIFY(!form->openFile(QString::fromStdString(path)));
    cancel.stop();
    QCOMPARE(form->documentText(), QStringLiteral("было"));
    QCOMPARE(form->document().fileName(), QString());
    QVERIFY(!form->document().isSaved());
  }

  void pastingFromTheClipboardUsesSlicesForALargeText() {
    // kLargePaste / 6 + 1 copies of a six-character word make the text longer than kLargePaste.
    // The paste action therefore takes the sliced path, yet it still undoes in one step.
    const QString large = QStringLiteral("слово ").repeated(DocumentTextArea::kLargePaste / 6 + 1);
    QApplication::clipboard()->setText(large);
    form->textArea()->clear();
    Trigger(form, "pasteAction");
    QCOMPARE(form->documentText(), large);
    form->textArea()->undo();
    QCOMPARE(form->documentText(), QString());
  }

  void aLargeTextDroppedFromAnotherProgramGoesInAfterTheDrop() {
    const QString large = QStringLiteral("слово ").repeated(DocumentTextArea::kLargePaste / 6 + 1);
    form->textArea()->setPlainText(QStringLiteral("было"));
    QMimeData data;
    data.setText(large);
    QWidget* viewport = form->textArea()->viewport();
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop event must be accepted and return before any text goes in. The large text then
    // arrives later, in front of the old text, and undoes in one step.
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(form->documentText(), QStringLiteral("было"));  // not yet: the drop has returned first
    QTRY_COMPARE(form->documentText(), large + QStringLiteral("было"));
    form->textArea()->undo();
    QCOMPARE(form->documentText(), QStringLiteral("было"));
  }

 private:
};

QTEST_MAIN(DocumentIoTest)
#include "document_io_test.moc"
