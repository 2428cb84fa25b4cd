/*
 * Underlines misspelt words in a QPlainTextEdit and offers corrections in its context menu. Edits,
 * caret moves, scrolling, resizing and showing restart one single-shot timer whose timeout runs
 * checkNow. checkNow checks only the visible text plus kEdgeChars on each side and puts its marks
 * in the spelling selection layer. A checkable action added to the given menu switches checking
 * and stores the choice in tarvil.ini. start() sets the first state, and the Speller is created
 * only when checking is first switched on or sharedSpeller is called.
 */
#include "spelling/spell_check.h"

#include "editor/selection_layers.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "app/error_report.h"
#include "app/icons.h"
#include "app/prompter.h"
#include "settings/tarvil_ini.h"
#include "spelling/speller.h"
#include "system/error.h"
#include "text/qtext.h"
#include "texts/dictionaries.h"
#include "texts/spelling.h"

namespace tarvil {
namespace {

// Delay after a change before checking, so a check runs once typing pauses.
constexpr int kTypingPauseMs = 300;
constexpr int kEdgeChars = 64;  // taken on both sides of the screen to see whole words

// Besides letters, one extra code point counts as part of a word, so a word carrying it is not
// split.
bool WordChar(QChar c) { return c.isLetter() || c == QChar(0x0301); }

}  // namespace

SpellCheck::SpellCheck(QPlainTextEdit* textArea, QMenu* serviceMenu, TarvilIni& settings, Prompter& prompter,
                       const ProgramFolder& folder, const QString& dictionary, QObject* parent)
    : QObject(parent),
      textArea_(textArea),
      settings_(settings),
      prompter_(prompter),
      personalFile_(QString::fromStdString(folder.file("орфография.txt"))),
      dictionary_(dictionary),
      timer_(new QTimer(this)) {
  action_ = serviceMenu->addAction(UiText(texts::kSpellCheck));
  action_->setObjectName(QStringLiteral("spellCheckAction"));
  action_->setCheckable(true);
  // No icon: a checkable item with an icon shows no check mark in several styles.
  serviceMenu->setToolTipsVisible(true);
  // start() blocks signals while setting the check; the guard also skips a toggle that matches the
  // current state. Checking is switched first, and a failed write is only reported, leaving
  // checking as switched.
  connect(action_, &QAction::toggled, this, [this](bool on) {
    if (on == on_) return;
    switchTo(on);
    try {
      settings_.setSpellCheck(on);
    } catch (const Error& e) {
      ShowError(prompter_, textArea_, e);
    }
  });

  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &SpellCheck::checkNow);
  connect(textArea_, &QPlainTextEdit::textChanged, this, [this] { scheduleCheck(kTypingPauseMs); });
  // Leaving a word just typed lets it be checked.
  connect(textArea_, &QPlainTextEdit::cursorPositionChanged, this, [this] { scheduleCheck(kTypingPauseMs); });
  // Scrolling brings new text into view, so the check runs without the typing pause.
  connect(textArea_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scheduleCheck(0); });
  // The viewport receives the Resize, Show and ContextMenu events handled in eventFilter.
  textArea_->viewport()->installEventFilter(this);
}

SpellCheck::~SpellCheck() = default;

// Without the dictionary the action is disabled with a hint, and checking is switched off without
// creating a Speller. Otherwise the stored choice (default on) is shown with signals blocked, so
// the toggled handler does not write it back.
void SpellCheck::start() {
  // The dictionary is loaded when checking is first on, not for a switched-off check.
  if (!Speller::installed(dictionary_)) {
    action_->setEnabled(false);
    const QString hint = UiText(texts::kNoRussianHunspell);
    action_->setToolTip(hint);
    action_->setStatusTip(hint);
    switchTo(false);
    return;
  }
  const bool on = settings_.spellCheck(true);
  action_->blockSignals(true);
  action_->setChecked(on);
  action_->blockSignals(false);
  switchTo(on);
}

bool SpellCheck::active() const { return on_; }

Speller* SpellCheck::sharedSpeller() {
  if (!speller_) speller_ = std::make_unique<Speller>(dictionary_, personalFile_);
  return speller_.get();
}

// The personal-file notice is shown at most once per object, at the first switch-on. on_ stays
// false when the Speller reports itself unavailable; switching off clears every mark.
void SpellCheck::switchTo(bool on) {
  if (on && !noticeShown_) {
    noticeShown_ = true;
    if (!sharedSpeller()->personalNotice().isEmpty())
      prompter_.inform(textArea_, QMessageBox::Warning, UiText(texts::kSpellCheck),
                       speller_->personalNotice());
  }
  on_ = on && speller_->available();
  if (on_)
    scheduleCheck(0);
  else
    SetSelectionLayer(textArea_, SelectionLayer::kSpelling, {});
}

// Restarting the timer pushes the check back, so a burst of keystrokes gives a single check.
void SpellCheck::scheduleCheck(int delayMs) {
  if (on_) timer_->start(delayMs);
}

void SpellCheck::checkNow() {
  timer_->stop();
  if (!on_) return;
  QTextDocument* doc = textArea_->document();
  const QRect area = textArea_->viewport()->rect();
  // characterCount includes the document's closing paragraph separator. Example: characterCount
  // 2500 and visible positions 1000 to 3000 give from 936 and to min(2499, 3064) = 2499.
  const int last = doc->characterCount() - 1;
  const int from = std::max(0, textArea_->cursorForPosition(area.topLeft()).position() - kEdgeChars);
  const int to = std::min(last, textArea_->cursorForPosition(area.bottomRight()).position() + kEdgeChars);
  QTextCursor range(doc);
  range.setPosition(from);
  range.setPosition(to, QTextCursor::KeepAnchor);
  const QString text = range.selectedText();
  const QTextCursor caret = textArea_->textCursor();

  QTextCharFormat mark;
  mark.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  mark.setUnderlineColor(Qt::red);
  QList<QTextEdit::ExtraSelection> marks;
  for (qsizetype i = 0; i < text.size();) {
    if (!WordChar(text[i])) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < text.size() && WordChar(text[end])) ++end;
    const int start = from + static_cast<int>(i), stop = from + static_cast<int>(end);
    // A word touching an edge of the range with more text beyond it may be only part of a word, so
    // it is left unchecked.
    const bool cut = (i == 0 && from > 0) || (end == text.size() && to < last);
    // A word ending at a caret with no selection is skipped; the caret's next move reschedules the
    // check.
    const bool typing = !caret.hasSelection() && caret.position() == stop;  // not finished yet
    if (!cut && !typing && !speller_->correct(text.mid(i, end - i))) {
      QTextEdit::ExtraSelection s;
      s.cursor = QTextCursor(doc);
      s.cursor.setPosition(start);
      s.cursor.setPosition(stop, QTextCursor::KeepAnchor);
      s.format = mark;
      marks << s;
    }
    i = end;
  }
  // Replaces the whole layer, so words corrected or scrolled away lose their marks.
  SetSelectionLayer(textArea_, SelectionLayer::kSpelling, marks);
}

// Searches within the clicked block only. A click just after a word steps back one character: in
// "cat dog", position 3 (the space) picks "cat", 0 to 3. Gives a null cursor when there is no
// word.
QTextCursor SpellCheck::wordAt(const QPoint& pos) const {
  QTextCursor c = textArea_->cursorForPosition(pos);
  const QTextBlock block = c.block();
  const QString text = block.text();
  int i = c.positionInBlock();
  if (i > 0 && (i >= text.size() || !WordChar(text[i])) && WordChar(text[i - 1])) --i;
  if (i >= text.size() || !WordChar(text[i])) return {};
  int start = i, end = i;
  while (start > 0 && WordChar(text[start - 1])) --start;
  while (end < text.size() && WordChar(text[end])) ++end;
  c.setPosition(block.position() + start);
  c.setPosition(block.position() + end, QTextCursor::KeepAnchor);
  return c;
}

// The caller owns the menu. Suggestions, a placeholder when there are none, Skip and Add go before
// the first standard action, then a separator. The plain standard menu comes back when checking is
// off, there is no word, or the word is correct.
QMenu* SpellCheck::contextMenuAt(const QPoint& pos) {
  QMenu* standard = textArea_->createStandardContextMenu(textArea_->viewport()->mapTo(textArea_, pos));
  standard->setObjectName(QStringLiteral("SpellMenu"));
  const QTextCursor word = on_ ? wordAt(pos) : QTextCursor();
  if (word.isNull() || speller_->correct(word.selectedText())) return standard;

  const QString misspelt = word.selectedText();
  QAction* first = standard->actions().value(0);
  const QStringList corrections = speller_->suggestions(misspelt);
  for (const QString& correction : corrections) {
    auto* item = new QAction(correction, standard);
    item->setObjectName(QStringLiteral("SpellSuggestion"));
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    connect(item, &QAction::triggered, this, [this, word, correction] {
      QTextCursor edit = word;
      edit.insertText(correction);  // one undo step
    });
    standard->insertAction(first, item);
  }
  if (corrections.isEmpty()) {
    auto* none = new QAction(UiText(texts::kNoSuggestions), standard);
    none->setEnabled(false);
    standard->insertAction(first, none);
  }
  auto* skip = new QAction(UiText(texts::kSkip), standard);
  skip->setObjectName(QStringLiteral("SpellSkip"));
  // Checks again at once so the skipped word loses its mark.
  connect(skip, &QAction::triggered, this, [this, misspelt] {
    speller_->skip(misspelt);
    checkNow();
  });
  auto* add = new QAction(AppIcon(QStringLiteral("list-add")), UiText(texts::kAddToDictionary), standard);
  add->setObjectName(QStringLiteral("SpellAdd"));
  // An add that fails is reported, and the check still runs.
  connect(add, &QAction::triggered, this, [this, misspelt] {
    try {
      speller_->addToPersonal(misspelt);
    } catch (const Error& e) {
      ShowError(prompter_, textArea_, e);
    }
    checkNow();
  });
  standard->insertAction(first, skip);
  standard->insertAction(first, add);
  standard->insertSeparator(first);
  return standard;
}

// A context menu is taken over only while checking is on; returning true keeps the editor from
// showing its own. The menu is deleted after exec returns, so a chosen action has already run.
bool SpellCheck::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
    scheduleCheck(0);
  } else if (event->type() == QEvent::ContextMenu && on_) {
    auto* e = static_cast<QContextMenuEvent*>(event);
    QMenu* menu = contextMenuAt(e->pos());
    menu->exec(e->globalPos());
    delete menu;
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvil
