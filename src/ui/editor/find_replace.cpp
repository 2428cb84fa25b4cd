/*
 * Drives find and replace over a QPlainTextEdit from a FindPanel docked at the bottom of the
 * window. Each command reads the phrase and options from the panel, builds a TextFinder and runs
 * over the text fetched by `withText`. That text is cached until the document changes and is
 * otherwise taken by a TextSnapshot. Replace all first plans pieces of new text, then `carryOut`
 * applies them from back to front as one edit block. While the panel is shown, a delayed timer
 * marks the matches near the visible area through a selection layer. Every command emits `done`
 * when it finishes.
 */
#include "editor/find_replace.h"

#include <QAction>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "app/icons.h"
#include "editor/find_panel.h"
#include "editor/long_work.h"
#include "editor/selection_layers.h"
#include "editor/text_snapshot.h"
#include "text/qtext.h"
#include "texts/find.h"

namespace tarvil {
namespace {

// Matches in texts longer than this are gathered on a thread of their own.
constexpr qsizetype kSearchAside = 1 << 20;
// One slice of «Заменить всё» takes about this long.
constexpr qint64 kSliceMs = 15;
// Matches closer together than this go in as one stretch of new text: many
// matches take about as long as a paste of the text, and no one edit is long.
constexpr std::size_t kPieceChars = 2048;
// Highlighting looks this far beyond the visible part, and marks at most this many.
constexpr int kHighlightMargin = 200;
constexpr qsizetype kMostMarks = 5000;
constexpr int kHighlightDelayMs = 80;

// Borrows the QString's UTF-16 buffer without copying, so the view is valid only while that string
// lives unchanged.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Called afresh by each command, so a change in the panel applies to the next command.
TextFinder FinderFor(const FindPanel* panel) {
  const QString needle = panel->needle();
  return TextFinder(View(needle), panel->options());
}

}  // namespace

FindReplace::FindReplace(QMainWindow* window, QPlainTextEdit* textArea, QAction* openAction)
    : QObject(window),
      window_(window),
      textArea_(textArea),
      dock_(new QDockWidget(UiText(texts::kFindAndReplace), window)),
      panel_(new FindPanel(dock_)),
      next_(new QAction(UiText(texts::kFindNext), window)),
      previous_(new QAction(UiText(texts::kFindPrevious), window)),
      highlightTimer_(new QTimer(this)) {
  dock_->setObjectName(QStringLiteral("FindDock"));
  // An empty title-bar widget hides the dock's title, and with no features the user cannot move,
  // float or close it; only `close` hides it.
  dock_->setTitleBarWidget(new QWidget(dock_));
  dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock_->setAllowedAreas(Qt::BottomDockWidgetArea);
  dock_->setWidget(panel_);
  window->addDockWidget(Qt::BottomDockWidgetArea, dock_);
  dock_->hide();

  next_->setObjectName(QStringLiteral("FindNextAction"));
  previous_->setObjectName(QStringLiteral("FindPreviousAction"));
  // An empty list gives F3 and Shift+F3 their default shortcuts.
  yieldKeysTo({});
  // The actions are added to the window so that their shortcuts also work while the panel is
  // hidden.
  window->addAction(next_);
  window->addAction(previous_);
  openAction->setIcon(AppIcon(QStringLiteral("edit-find-replace")));
  connect(openAction, &QAction::triggered, this, &FindReplace::open);
  connect(next_, &QAction::triggered, this, &FindReplace::findNext);
  connect(previous_, &QAction::triggered, this, &FindReplace::findPrevious);

  connect(panel_, &FindPanel::findNext, this, &FindReplace::findNext);
  connect(panel_, &FindPanel::findPrevious, this, &FindReplace::findPrevious);
  connect(panel_, &FindPanel::replaceOne, this, &FindReplace::replaceOne);
  connect(panel_, &FindPanel::replaceAll, this, &FindReplace::replaceAll);
  connect(panel_, &FindPanel::closed, this, &FindReplace::close);
  // The old note described the previous search, so a changed phrase or option clears it.
  connect(panel_, &FindPanel::searchChanged, this, [this] {
    panel_->setNote(QString());
    highlightSoon();
  });

  highlightTimer_->setSingleShot(true);
  connect(highlightTimer_, &QTimer::timeout, this, &FindReplace::highlight);
  // Any edit invalidates the cached text, so the next command takes a fresh snapshot, and the
  // marks are recomputed.
  connect(textArea_->document(), &QTextDocument::contentsChange, this, [this] {
    textCurrent_ = false;
    text_.clear();
    highlightSoon();
  });
  // Scrolling and resizing change the visible range that `highlight` searches, so both schedule it
  // again.
  connect(textArea_->verticalScrollBar(), &QScrollBar::valueChanged, this, &FindReplace::highlightSoon);
  textArea_->installEventFilter(this);
}

bool FindReplace::panelShown() const { return !dock_->isHidden(); }

void FindReplace::yieldKeysTo(const QList<int>& hotKeys) {
  // If any hot key is F3, both shortcuts are released: hot keys {F3} leave find next and find
  // previous with empty shortcuts.
  const bool taken = hotKeys.contains(Qt::Key_F3);
  next_->setShortcut(taken ? QKeySequence() : QKeySequence(Qt::Key_F3));
  previous_->setShortcut(taken ? QKeySequence() : QKeySequence(Qt::SHIFT | Qt::Key_F3));
}

void FindReplace::open() {
  // A short selection within one line is what the user wants to find.
  const QString selected = textArea_->textCursor().selectedText();
  // At most 200 characters, and no U+2029, which selectedText puts in place of line breaks.
  if (!selected.isEmpty() && selected.size() <= 200 && !selected.contains(QChar::ParagraphSeparator))
    panel_->setNeedle(selected);
  dock_->show();
  panel_->focusNeedle();
  highlightSoon();
}

void FindReplace::close() {
  dock_->hide();
  // Stops any pending highlight and removes the marks at once.
  highlightTimer_->stop();
  SetSelectionLayer(textArea_, SelectionLayer::kFound, {});
  textArea_->setFocus(Qt::OtherFocusReason);
}

bool FindReplace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textArea_ && event->type() == QEvent::Resize) highlightSoon();
  return QObject::eventFilter(watched, event);
}

void FindReplace::tell(const QString& text, bool failure) {
  note_ = text;
  panel_->setNote(text, failure);
  // With the panel hidden, as when F3 is pressed in the text, the message goes to the status bar
  // for five seconds; an empty one is not shown there.
  if (!panelShown() && !text.isEmpty()) window_->statusBar()->showMessage(text, 5000);
}

bool FindReplace::needleMissing() {
  // An empty phrase opens the panel and asks for one, yet still emits `done`, so a caller waiting
  // for it is answered.
  if (!panel_->needle().isEmpty()) return false;
  open();
  tell(UiText(texts::kEnterWhatToFind), true);
  emit done();
  return true;
}

void FindReplace::withText(std::function<void(const QString&)> then) {
  // The cache stays current until contentsChange clears it.
  if (textCurrent_) {
    then(text_);
    return;
  }
  pending_ = std::move(then);  // a newer command replaces one still waiting
  // A snapshot already under way will serve whichever command is pending when it arrives; only one
  // is taken at a time.
  if (snapshot_) return;
  // The callback clears `snapshot_` and marks the text current before it runs the pending command,
  // so that this command sees the cache as valid.
  snapshot_ = TextSnapshot::take(textArea_->document(), this, [this](QString text) {
    snapshot_ = nullptr;
    text_ = std::move(text);
    textCurrent_ = true;
    if (auto then = std::exchange(pending_, nullptr)) then(text_);
  });
}

void FindReplace::find(bool forward) {
  if (needleMissing()) return;
  withText([this, forward](const QString& text) {
    const TextFinder finder = FinderFor(panel_);
    const QTextCursor caret = textArea_->textCursor();
    bool wrapped = false;
    // Searching forward from the selection's end and backward from its start steps over a match
    // that is already selected.
    const auto match = forward ? finder.nextWrapping(View(text), caret.selectionEnd(), &wrapped)
                               : finder.previousWrapping(View(text), caret.selectionStart(), &wrapped);
    if (!match) {
      tell(UiText(texts::kNotFound).arg(panel_->needle()), true);
    } else {
      QTextCursor found(textArea_->document());
      found.setPosition(static_cast<int>(match->start));
      found.setPosition(static_cast<int>(match->end()), QTextCursor::KeepAnchor);
      textArea_->setTextCursor(found);
      textArea_->ensureCursorVisible();
      // A search that did not wrap clears the note.
      tell(!wrapped  ? QString()
           : forward ? UiText(texts::kWrappedToStart)
                     : UiText(texts::kWrappedToEnd),
           false);
    }
    emit done();
  });
}

void FindReplace::replaceOne() {
  if (needleMissing()) return;
  QTextCursor selection = textArea_->textCursor();
  if (selection.hasSelection()) {
    // The selection is replaced only when it is a match, whole-word bounds included.
    const int start = selection.selectionStart(), end = selection.selectionEnd();
    const int last = textArea_->document()->characterCount() - 1;
    QTextCursor around(textArea_->document());
    around.setPosition(std::max(0, start - 2));
    around.setPosition(std::min(last, end + 2), QTextCursor::KeepAnchor);
    const QString context = around.selectedText();
    // This is the selection's offset inside the context: a start of 10 gives a context from 8, so
    // the match is checked at offset 2 with length end - start.
    if (FinderFor(panel_).matchesAt(View(context), start - around.selectionStart(), end - start)) {
      selection.insertText(panel_->replacement());
      textArea_->setTextCursor(selection);
    }
  }
  // Whether or not anything was replaced, it then moves on to the next match.
  find(true);
}

void FindReplace::replaceAll() {
  // Refused while a long work is already running in the window.
  if (LongWork::running(window_) || needleMissing()) return;
  withText([this](const QString& current) {
    const QString text = current;  // its own reference: the cached one goes with the first edit
    const TextFinder finder = FinderFor(panel_);
    const QString replacement = panel_->replacement();
    ReplacePlan plan;
    // Above kSearchAside characters the planning goes through `runAside` under a progress dialog;
    // smaller texts are planned directly.
    if (text.size() > kSearchAside) {
      LongWork work(window_, UiText(texts::kSearchingMatches), false);
      work.runAside([&] { plan = PlanReplacement(text, finder, replacement); });
    } else {
      plan = PlanReplacement(text, finder, replacement);
    }
    if (plan.matches.empty()) {
      tell(UiText(texts::kNotFound).arg(panel_->needle()), true);
    } else if (!carryOut(plan, replacement)) {
      tell(UiText(texts::kReplaceCancelled), true);
    } else {
      tell(UiText(texts::kReplacedCount).arg(plan.matches.size()), false);
    }
    emit done();
  });
}

FindReplace::ReplacePlan FindReplace::PlanReplacement(const QString& text, const TextFinder& finder,
                                                      const QString& replacement) {
  ReplacePlan plan;
  plan.matches = finder.all(View(text));
  // Matches close together go in as one stretch of new text; a lone one on its own.
  const auto& matches = plan.matches;
  // Example with kPieceChars 2048: matches at 0–3 and 1000–1003 join one piece covering 0–1003. A
  // match whose end lies more than 2048 past the piece's start begins a new piece.
  for (std::size_t i = 0; i < matches.size();) {
    Piece piece{matches[i].start, matches[i].end(), replacement};
    for (++i; i < matches.size() && matches[i].end() - piece.start <= kPieceChars; ++i) {
      // The original text between the previous match and this one is copied in, so the piece
      // replaces its whole stretch.
      piece.text += QStringView(text).mid(piece.end, matches[i].start - piece.end);
      piece.text += replacement;
      piece.end = matches[i].end();
    }
    plan.pieces.push_back(std::move(piece));
  }
  return plan;
}

bool FindReplace::carryOut(const ReplacePlan& plan, const QString& replacement) {
  QTextDocument* doc = textArea_->document();
  const int caret = textArea_->textCursor().position();
  LongWork work(window_, UiText(texts::kReplacing), true);
  // The block begins with the cursor at the caret: undoing it puts the caret back there.
  QTextCursor cursor(doc);
  cursor.setPosition(caret);
  cursor.beginEditBlock();
  bool cancelled = false;
  // From the last piece back: the positions of the ones before stay as found.
  const auto& pieces = plan.pieces;
  std::size_t left = pieces.size();
  while (left > 0 && !cancelled) {
    // Only the first slice begins the block; each later one joins it, so one undo takes everything
    // back.
    if (left != pieces.size()) cursor.joinPreviousEditBlock();
    QElapsedTimer took;
    took.start();
    // Each slice does at least one piece, then continues until about kSliceMs has passed or no
    // pieces are left.
    do {
      const Piece& piece = pieces[--left];
      cursor.setPosition(static_cast<int>(piece.start));
      cursor.setPosition(static_cast<int>(piece.end), QTextCursor::KeepAnchor);
      cursor.insertText(piece.text);
    } while (left > 0 && took.elapsed() < kSliceMs);
    cursor.endEditBlock();
    // Progress is in thousandths of the pieces done: 3 of 4 gives 750.
    work.progress(static_cast<int>((pieces.size() - left) * 1000 / pieces.size()));
    // A cancel counts only while pieces are left; one that arrives after the last piece keeps the
    // replacement.
    cancelled = work.cancelled() && left > 0;
  }
  const auto& matches = plan.matches;
  if (cancelled) {
    if (doc->isUndoRedoEnabled()) {
      doc->undo(&cursor);
      doc->clearUndoRedoStacks(QTextDocument::RedoStack);  // nothing was replaced, nothing to redo
    }
    textArea_->setTextCursor(cursor);
    return false;
  }
  // The caret stays by the same text: moved by what changed before it.
  long long at = caret;
  // Matches come left to right, so the loop stops at the first one at or past the caret. Each
  // earlier match moves the caret by the replacement's length minus the characters it removed
  // before the caret. With the caret at 10 and a replacement of length 5, a match at 2 of length 3
  // adds 2. A match at 8 of length 4 removes only 2 characters before the caret, so it adds 3.
  for (const TextMatch& m : matches) {
    if (m.start >= static_cast<std::size_t>(caret)) break;
    at += replacement.size() - static_cast<long long>(std::min<std::size_t>(m.length, caret - m.start));
  }
  QTextCursor place(doc);
  // Clamped to the document's valid positions.
  place.setPosition(static_cast<int>(std::clamp<long long>(at, 0, doc->characterCount() - 1)));
  textArea_->setTextCursor(place);
  textArea_->ensureCursorVisible();
  return true;
}

void FindReplace::highlightSoon() {
  // Restarting the single-shot timer merges a burst of edits or scrolls into one highlight, 80 ms
  // after the last of them.
  if (panelShown()) highlightTimer_->start(kHighlightDelayMs);
}

void FindReplace::highlight() {
  QList<QTextEdit::ExtraSelection> marks;
  // A hidden panel or an empty phrase leaves the list empty, which clears the marks.
  if (panelShown() && !panel_->needle().isEmpty()) {
    QTextDocument* doc = textArea_->document();
    const QRect area = textArea_->viewport()->rect();
    const int last = doc->characterCount() - 1;
    // Only the text between the viewport's corner positions, widened by kHighlightMargin on each
    // side and clipped, is searched, so the cost follows the view, not the document.
    const int from = std::max(0, textArea_->cursorForPosition(area.topLeft()).position() - kHighlightMargin);
    const int to =
        std::min(last, textArea_->cursorForPosition(area.bottomRight()).position() + kHighlightMargin);
    QTextCursor range(doc);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    QTextCharFormat look;
    look.setBackground(QColor(0xfc, 0xe9, 0x4f));
    for (const TextMatch& m : FinderFor(panel_).all(View(text), 0, std::u16string_view::npos, kMostMarks)) {
      QTextEdit::ExtraSelection mark;
      mark.cursor = QTextCursor(doc);
      // Match offsets are relative to the searched range, so `from` is added back.
      mark.cursor.setPosition(from + static_cast<int>(m.start));
      mark.cursor.setPosition(from + static_cast<int>(m.end()), QTextCursor::KeepAnchor);
      mark.format = look;
      marks << mark;
    }
  }
  // The whole kFound layer is replaced each time, so stale marks disappear.
  SetSelectionLayer(textArea_, SelectionLayer::kFound, marks);
}

}  // namespace tarvil
