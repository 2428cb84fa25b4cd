// What a writer needs to finish a text in the window: redo, the counts in the
// status bar, zoom that never touches configP.ini, and opening the last document
// where it was left; on a program folder of the test's own.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QStringEncoder>
#include <QWheelEvent>
#include <cstdio>

#include "app/elided_label.h"
#include "editor/live_counts.h"
#include "editor/main_window.h"
#include "editor/text_zoom.h"
#include "settings/documents_tab.h"
#include "settings/tarvil_ini.h"
#include "text/text_counts.h"
#include "type_text.h"
#include "user_commands.h"
#include "window_test.h"

using namespace tarvil;
using tarvil::test::Trigger;
using tarvil::test::TypeText;

namespace {

// A reference count for the whole text: the QString's own UTF-16 buffer is passed as a
// u16string_view of size() code units. The result is what the live counts must equal.
TextCounts CountOf(const QString& text) {
  return CountText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<std::size_t>(text.size())));
}

// A font set in pixels reports a point size of -1, and one set in points reports a pixel size of
// -1. Taking whichever is set lets sizes be compared in either unit.
qreal SizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

}  // namespace

// Test fixture for writing aids: each slot gets a fresh folder and window through init and
// cleanup. The file helper writes documents in Windows-1251.
class WritingAidsTest : public tarvil::test::WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    prepareFolder();
    start();
  }
  void cleanup() { tearDown(); }

  // Redo must have both Ctrl+Shift+Z and Ctrl+Y, and sit directly after the undo item. The View
  // menu must hold exactly three items in the order zoom in, zoom out, normal size, each with its
  // own key.
  void menuItemsShowTheirKeys() {
    auto* redo = form->findChild<QAction*>("Redo");
    QCOMPARE(redo->text(), QStringLiteral("Повторить"));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // Right after «Отменить» in Правка.
    const QList<QAction*> edit = form->findChild<QMenu*>("editMenu")->actions();
    QCOMPARE(edit.indexOf(redo), edit.indexOf(form->findChild<QAction*>("undoAction")) + 1);
    const QList<QAction*> view = form->findChild<QMenu*>("View")->actions();
    QCOMPARE(view.size(), 3);
    QCOMPARE(view[0]->text(), QStringLiteral("Увеличить"));
    QCOMPARE(view[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal));
    QCOMPARE(view[1]->text(), QStringLiteral("Уменьшить"));
    QCOMPARE(view[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QCOMPARE(view[2]->text(), QStringLiteral("Обычный размер"));
    QCOMPARE(view[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  }

  void redoKeysTakeBackAnUndo() {
    show();
    TypeText(textArea(), QStringLiteral("пример"));
    const QString typed = textArea()->toPlainText();
    auto* redo = form->findChild<QAction*>("Redo");
    // Nothing has been undone yet, so Redo starts disabled. After one Ctrl+Z there is something to
    // redo and it becomes enabled.
    QVERIFY(!redo->isEnabled());
    QTest::keyClick(textArea(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(textArea()->toPlainText() != typed);
    QVERIFY(redo->isEnabled());
    QTest::keyClick(textArea(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(textArea()->toPlainText(), typed);
    // The same undo is taken back with Ctrl+Y. That leaves nothing more to redo, so Redo is
    // disabled again.
    QTest::keyClick(textArea(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(textArea(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(textArea()->toPlainText(), typed);
    QVERIFY(!redo->isEnabled());
  }

  // A hot key of configP.ini on the same key wins: Ctrl+Y no longer redoes when
  // Y adds words, Ctrl+0 no longer resets the zoom when 0 goes into the list.
  void aConfiguredHotKeyWinsOverTheWindowsKeys() {
    std::string params = dir->get("configP.ini");
    QVERIFY(params.find("KeyAddClovar=F5") != std::string::npos);
    // 15 is the length of both "KeyAddClovar=F5" and "KeyKClovar=DOWN", so each replace swaps a
    // whole entry. The second find assumes the default file holds that entry.
    params.replace(params.find("KeyAddClovar=F5"), 15, "KeyAddClovar=Y");
    params.replace(params.find("KeyKClovar=DOWN"), 15, "KeyKClovar=0");
    params += "KV=|Y-$59|0-48|\r\n";
    dir->put("configP.ini", params);
    restart();
    auto* redo = form->findChild<QAction*>("Redo");
    // Ctrl+Y is taken by the configured key, so Redo keeps only Ctrl+Shift+Z. ZoomReset loses its
    // only key, Ctrl+0. ZoomIn still has two keys, since the configuration touched neither of
    // them.
    QCOMPARE(redo->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QVERIFY(form->findChild<QAction*>("ZoomReset")->shortcuts().isEmpty());
    QCOMPARE(form->findChild<QAction*>("ZoomIn")->shortcuts().size(), 2);

    show();
    TypeText(textArea(), QStringLiteral("пример"));
    const QString typed = textArea()->toPlainText();
    QTest::keyClick(textArea(), Qt::Key_Z, Qt::ControlModifier);
    const QString undone = textArea()->toPlainText();
    QTest::keyClick(textArea(), Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y must not fall through to the text area's own redo either. Only Ctrl+Shift+Z brings
    // the typed text back.
    QCOMPARE(textArea()->toPlainText(), undone);  // the text area does not redo either
    QTest::keyClick(textArea(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(textArea()->toPlainText(), typed);
  }

  void zoomScalesTheTextForThisSessionOnly() {
    show();
    // The ini bytes are taken before any zoom, so the final comparison shows that neither zooming
    // nor closing rewrote the file.
    const std::string params = dir->get("configP.ini");
    const qreal configured = SizeOf(textArea()->font());
    QTest::keyClick(textArea(), Qt::Key_Equal, Qt::ControlModifier);
    const qreal bigger = SizeOf(textArea()->font());
    QVERIFY(bigger > configured);
    // Ctrl+Plus is a second zoom-in key, and it goes one step past the size Ctrl+= reached.
    // Ctrl+Minus comes back to exactly that size, and Ctrl+0 back to the configured one.
    QTest::keyClick(textArea(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(SizeOf(textArea()->font()) > bigger);
    QTest::keyClick(textArea(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(SizeOf(textArea()->font()), bigger);
    QTest::keyClick(textArea(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(SizeOf(textArea()->font()), configured);
    // A hundred steps down must stop at a floor of at least 4, so the text never shrinks to
    // nothing.
    for (int i = 0; i < 100; ++i) form->textZoom()->zoomOut();  // bounded, never vanishing
    QVERIFY(SizeOf(textArea()->font()) >= 4);
    form->textZoom()->reset();

    // Ctrl+wheel over the text: one notch, one step.
    QWheelEvent wheel(QPointF(10, 10), textArea()->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // An angle delta of 120 is one wheel notch. With Control held it must give exactly one step:
    // the same size Ctrl+= gave, and 100 plus one kStepPercent.
    QApplication::sendEvent(textArea()->viewport(), &wheel);
    QCOMPARE(SizeOf(textArea()->font()), bigger);
    QCOMPARE(form->textZoom()->percent(), 100 + TextZoom::kStepPercent);

    // A font chosen in the parameters still applies, at its own size; zoom goes on from it.
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(20);
    // A font applied from the parameters replaces the zoomed size with its own 20 points. One step
    // then gives 22, and Ctrl+0 returns to 20, not to the old configured size.
    form->ApplyTextFont(chosen);
    QCOMPARE(SizeOf(textArea()->font()), 20.0);
    QTest::keyClick(textArea(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(SizeOf(textArea()->font()), 22.0);
    QTest::keyClick(textArea(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(SizeOf(textArea()->font()), 20.0);
    QTest::keyClick(textArea(), Qt::Key_Equal, Qt::ControlModifier);

    // The window is left zoomed in before closing, so the check also covers what happens on exit.
    QVERIFY(form->close());
    QCOMPARE(dir->get("configP.ini"), params);  // neither the zoom nor the exit wrote it
  }

  void countsFollowTheTextAndTheSelection() {
    show();
    auto* label = form->findChild<QLabel*>("WordCounts");
    QVERIFY(label);
    // QTRY lets the label catch up, since it need not change within the same call that changed the
    // text. An empty text must show the wording for zero counts.
    QTRY_COMPARE(label->text(), LiveCounts::Describe({}, false));
    textArea()->setPlainText(QStringLiteral("Ростов-на-Дону — город.\nЧто-то ещё"));
    // Worked example: hyphenated names count as one word each and the lone dash as none, which
    // gives 4 words. The 34 characters include a newline that is not counted, leaving 33. Removing
    // 3 spaces gives 30.
    QTRY_COMPARE(label->text(), QStringLiteral("Слов: 4 · знаков: 33 (без пробелов 30)"));
    QTextCursor selection = textArea()->textCursor();
    selection.setPosition(0);
    // The selection covers positions 0 to 14, "Ростов-на-Дону": one word of 14 characters, no
    // spaces. The label switches to the selection's wording while it lasts.
    selection.setPosition(14, QTextCursor::KeepAnchor);
    textArea()->setTextCursor(selection);
    QTRY_COMPARE(label->text(), QStringLiteral("Выделено слов: 1 · знаков: 14 (без пробелов 14)"));
    textArea()->moveCursor(QTextCursor::End);
    QTRY_VERIFY(label->text().startsWith(QStringLiteral("Слов: 4 ")));
    // The three fields are words, characters and characters without spaces. Large figures are
    // grouped with no-break spaces.
    QCOMPARE(LiveCounts::Describe({1234567, 8100, 0}, false),
             QStringLiteral("Слов: 1\u00a0234\u00a0567 · знаков: 8\u00a0100 (без пробелов 0)"));
  }

  // The counts are kept line by line: after any mix of edits, undo, redo and
  // new texts the total equals a count of the whole text.
  void countsKeptLineByLineStayRight() {
    // The fixed seed makes any failing sequence of edits repeat exactly on the next run.
    QRandomGenerator random(22);
    const QStringList pieces = {QStringLiteral("слово "), QStringLiteral("что-то"), QStringLiteral(" — "),
                                QStringLiteral("\n"),     QStringLiteral("\n\n"),   QStringLiteral("ёж, 12 "),
                                QStringLiteral("\t"),     QStringLiteral("\u00a0")};
    LiveCounts* counts = form->liveCounts();
    for (int round = 0; round < 400; ++round) {
      QTextCursor c(textArea()->document());
      // characterCount includes the document's final paragraph separator, so subtracting one keeps
      // every chosen position within the text.
      const int length = textArea()->document()->characterCount() - 1;
      c.setPosition(static_cast<int>(random.bounded(length + 1)));
      // Inserts are drawn twice as often as the other edits. A deletion takes up to 11 characters,
      // stopping at the end. Undo and redo run whatever history exists. A whole new text replaces
      // everything only once in twenty draws of the last case.
      switch (random.bounded(6)) {
        case 0:
        case 1: c.insertText(pieces[static_cast<int>(random.bounded(pieces.size()))]); break;
        case 2:
          c.setPosition(std::min(length, c.position() + static_cast<int>(random.bounded(12))),
                        QTextCursor::KeepAnchor);
          c.removeSelectedText();
          break;
        case 3: textArea()->undo(); break;
        case 4: textArea()->redo(); break;
        case 5:
          if (random.bounded(20) == 0) textArea()->setPlainText(QStringLiteral("новый\nтекст"));
          break;
      }
      // About a third of the rounds force an immediate refresh and compare the kept total with a
      // full recount. This catches an error soon after the edit that caused it.
      if (random.bounded(3) == 0) {
        counts->refreshNow();
        QCOMPARE(counts->total(), CountOf(textArea()->toPlainText()));
      }
    }
    counts->refreshNow();
    QCOMPARE(counts->total(), CountOf(textArea()->toPlainText()));
  }

  // A narrow window shortens the dictionary's name and the counts, never the mode
  // and the autosave panels.
  void countsGiveWayToTheStatusPanels() {
    show();
    form->setStatusText(StatusPanel::kMode, QStringLiteral("Режим словаря выключен"));
    form->setStatusText(StatusPanel::kAutosave, QStringLiteral("Автосохранение выключено"));
    form->FitStatusPanels();
    // 20000 repeats of "слово " give 20000 words and 120000 characters, of which 100000 are not
    // spaces. These are the figures the shortened wording must show.
    textArea()->setPlainText(QString(QStringLiteral("слово ")).repeated(20000));
    form->liveCounts()->refreshNow();
    auto* counts = form->findChild<ElidedLabel*>("WordCounts");
    QTRY_VERIFY(counts->text().startsWith(QStringLiteral("Слов: 20")));
    // At the size the window opens with, every figure can be read, if briefly;
    // the whole wording is in the tooltip.
    QTRY_VERIFY2(
        counts->shownText().startsWith(QStringLiteral("20\u00a0000 сл. · 120\u00a0000 зн. (100\u00a0000 ")),
        qPrintable(counts->shownText()));
    QTRY_COMPARE(counts->toolTip(), counts->text());
    // The dictionary's panel gives way to them.
    auto* dictionaryPanel = form->findChild<ElidedLabel*>("statusPanel1");
    // A long dictionary text makes that panel the one that gets shortened. Its full text goes to
    // its tooltip, and the counts keep their figures.
    form->setStatusText(StatusPanel::kDictionary, QStringLiteral("Нажмите F8, чтобы включить режим словаря"));
    form->FitStatusPanels();
    QTRY_VERIFY(dictionaryPanel->shownText() != dictionaryPanel->text());
    QCOMPARE(dictionaryPanel->toolTip(), dictionaryPanel->text());
    QVERIFY2(
        counts->shownText().startsWith(QStringLiteral("20\u00a0000 сл. · 120\u00a0000 зн. (100\u00a0000 ")),
        qPrintable(counts->shownText()));
    // Room for the panels and a little more, not for the counts as well.
    int panels = 0;
    // The window width is set to each panel's maximum width plus 12, plus 60 more. That is enough
    // for the three panels, but not for the counts as well.
    for (const char* name : {"statusPanel0", "statusPanel1", "statusPanel2"})
      panels += form->findChild<QLabel*>(name)->maximumWidth() + 12;
    form->resize(panels + 60, form->height());
    // The other two panels must each be at least as wide as their whole text; the failure message
    // reports the widths involved.
    for (const char* name : {"statusPanel0", "statusPanel2"}) {
      auto* panel = form->findChild<QLabel*>(name);
      const int needed = panel->fontMetrics().horizontalAdvance(panel->text());
      QTRY_VERIFY2(panel->width() >= needed, qPrintable(QStringLiteral("%1: %2 < %3, window %4, counts %5")
                                                            .arg(name)
                                                            .arg(panel->width())
                                                            .arg(needed)
                                                            .arg(form->width())
                                                            .arg(counts->width())));
    }
    // The dictionary's name was the one shortened.
    QVERIFY(dictionaryPanel->shownText() != dictionaryPanel->text());
  }

  void theOptionIsOffByDefaultAndKeptByTheTab() {
    // The option starts off. With it off, closing stores no file, and ReopenLastDocument fails and
    // leaves an empty, unnamed document.
    QVERIFY(!TarvilIni(dir->folder()).reopenLastDocument());
    QVERIFY(form->openFile(file("a.txt")));
    QVERIFY(form->close());
    QVERIFY(TarvilIni(dir->folder()).lastPlace().file.isEmpty());  // off: nothing is kept
    restart();
    QVERIFY(!form->ReopenLastDocument());
    QVERIFY(form->document().fileName().isEmpty());

    TarvilIni settings(dir->folder());
    DocumentsTab tab(settings, *prompter);
    auto* box = tab.findChild<QCheckBox*>("reopenLastBox");
    QVERIFY(box && !box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("&Открывать при запуске последний документ там, где остановились"));
    box->setChecked(true);
    // Applying the tab writes only this option; the new-documents encoding stays false.
    // showDefaults then shows the box unchecked again.
    QVERIFY(tab.apply());
    QVERIFY(TarvilIni(dir->folder()).reopenLastDocument());
    QVERIFY(TarvilIni(dir->folder()).newDocumentsUtf8() == false);
    tab.showDefaults();
    QVERIFY(!box->isChecked());
  }

  void theLastDocumentOpensWhereItWasLeft() {
    TarvilIni(dir->folder()).setReopenLastDocument(true);
    QString lines;
    for (int i = 0; i < 400; ++i) lines += QStringLiteral("строка %1\r\n").arg(i);
    const QString path = file("long.txt", lines);
    QVERIFY(form->openFile(path));
    show();
    const int place = textArea()->document()->findBlockByNumber(300).position() + 3;
    QTextCursor c = textArea()->textCursor();
    c.setPosition(place);
    textArea()->setTextCursor(c);
    QVERIFY(form->close());
    // The stored caret equals the text area's own position, so the CRLF pairs in the file do not
    // shift it.
    QCOMPARE(TarvilIni(dir->folder()).lastPlace().caret, place);

    restart();
    show();
    QVERIFY(form->ReopenLastDocument());
    QCOMPARE(form->document().fileName(), path);
    QCOMPARE(textArea()->textCursor().position(), place);
    // After reopening, the caret is back at the same position and scrolled into view: its
    // rectangle lies inside the viewport.
    QTRY_VERIFY(textArea()->viewport()->rect().contains(textArea()->cursorRect()));

    // Saved elsewhere: that file and its caret are the last document now.
    QTextCursor moved(textArea()->document());
    moved.setPosition(5);
    textArea()->setTextCursor(moved);
    // Save As immediately records the new file and the current caret, 5, as the last place,
    // without waiting for the window to close.
    prompter->files.enqueue(QString::fromStdString(dir->path()) + "copy.txt");
    Trigger(form, "saveAsAction");
    QCOMPARE(TarvilIni(dir->folder()).lastPlace().file, QString::fromStdString(dir->path()) + "copy.txt");
    QCOMPARE(TarvilIni(dir->folder()).lastPlace().caret, 5);
  }

  void aVanishedLastDocumentIsANoteNotAQuestion() {
    TarvilIni(dir->folder()).setReopenLastDocument(true);
    QVERIFY(form->openFile(file("gone.txt")));
    QVERIFY(form->close());
    // std::remove returns 0 only when the file was deleted, so the restart really finds it gone.
    QVERIFY(std::remove((dir->path() + "gone.txt").c_str()) == 0);
    restart();
    // A missing last document asks nothing. It is reported in the autosave panel, by name and as
    // not found, and the window stays on an empty document.
    QVERIFY(!form->ReopenLastDocument());
    QVERIFY(prompter->asked.isEmpty());
    QVERIFY(form->statusText(StatusPanel::kAutosave).contains(QStringLiteral("gone.txt")));
    QVERIFY(form->statusText(StatusPanel::kAutosave).contains(QStringLiteral("не найден")));
    QVERIFY(form->document().fileName().isEmpty());
  }

 private:
  QPlainTextEdit* textArea() const { return form->textArea(); }
  // A document in code page 1251 in the program folder.
  QString file(const QString& name, const QString& text = QStringLiteral("текст")) {
    // Encodes the text, "текст" by default, in Windows-1251, writes it into the program folder and
    // returns its full path.
    QStringEncoder encoder("windows-1251");
    const QByteArray encoded = encoder.encode(text);
    dir->put(name.toStdString(), encoded.toStdString());
    return pathOf(name);
  }
};

// Runs every private slot as a test in a QApplication, each one wrapped in init and cleanup.
QTEST_MAIN(WritingAidsTest)
#include "writing_aids_test.moc"
