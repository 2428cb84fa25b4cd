#include "typing/typing_assistant.h"

#include "typing/quick_pick_delegate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "dictionaries/dictionary_session.h"
#include "settings/virtual_keys.h"
#include "text/cp1251.h"
#include "text/qtext.h"
#include "app/prompter.h"
#include "texts/typing.h"
#include "texts/window.h"
#include "typing/completion.h"
#include "typing/text_area_lines.h"

namespace tarvil {
namespace {

unsigned char TypedByte(QChar ch) {
  unsigned char b = 0;
  return cp1251::FromUnicode(ch.unicode(), b) ? b : 0;
}

// The character a key press puts into the text, or a null character: Enter is a
// carriage return, Backspace 8, Delete 127; shortcuts type nothing.
QChar TypedCharacter(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return QLatin1Char('\r');
  if (event->key() == Qt::Key_Backspace) return QChar(8);
  if (event->key() == Qt::Key_Delete) return QChar(127);
  if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
  const QString text = event->text();
  if (text.isEmpty() || (text.at(0).unicode() < 32 && text.at(0) != QLatin1Char('\t'))) return {};
  return text.at(0);
}

const QEvent::Type kRefillEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// A key whose press leaves a waiting list refill waiting: one that goes on with
// the word (a letter, Backspace, Delete) or a modifier alone. Any other key may
// act on the list or move the caret.
bool KeepsRefillWaiting(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock: return true;
    default: break;
  }
  const QChar typed = TypedCharacter(event);
  if (typed.isNull()) return false;
  if (typed.unicode() == 8 || typed.unicode() == 127) return true;
  return cp1251::IsLetter(TypedByte(typed));
}

}  // namespace

// --- TextArea --------------------------------------------------------------

// A typed character and the rule's change to its line are two edits and two
// undo steps; laid out one after the other, a long paragraph was laid out
// twice per such key stroke. While held, this layout gathers the changes and
// lays them out once when the hold ends.
class TextArea::GatheringLayout : public QPlainTextDocumentLayout {
 public:
  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
  void hold() { held_ = true; }
  bool held() const { return held_; }
  void release() {
    if (!held_) return;
    held_ = false;
    if (from_ < 0) return;
    const int from = from_, added = std::max(end_ - from_, 1);
    from_ = -1;
    QPlainTextDocumentLayout::documentChanged(from, std::max(end_ - from - grown_, 0), added);
  }

 protected:
  void documentChanged(int from, int removed, int added) override {
    if (!held_) {
      QPlainTextDocumentLayout::documentChanged(from, removed, added);
      return;
    }
    // [from_, end_) holds every change so far, in the positions of today's text.
    if (from_ < 0) {
      from_ = from;
      end_ = from + added;
      grown_ = added - removed;
      return;
    }
    if (end_ > from) end_ = end_ >= from + removed ? end_ + added - removed : from + added;
    end_ = std::max(end_, from + added);
    from_ = std::min(from_, from);
    grown_ += added - removed;
  }

 private:
  bool held_ = false;
  int from_ = -1, end_ = 0, grown_ = 0;
};

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {
  // The widget's own document has no width to wrap at until the widget is
  // first sized on the screen; setDocument takes the viewport's width, so the
  // viewport has none while it runs (a long line laid out at an unsized
  // widget's width would wrap into thousands of lines).
  auto* document = new QTextDocument(this);
  document->setDocumentLayout(new GatheringLayout(document));
  const QSize size = viewport()->size();
  viewport()->resize(0, size.height());
  setDocument(document);
  viewport()->resize(size);
  layOutWithoutShaping();
}

TextArea::GatheringLayout* TextArea::gathering() const {
  return dynamic_cast<GatheringLayout*>(document()->documentLayout());
}

void TextArea::layOutHeldChanges() {
  GatheringLayout* layout = gathering();
  if (!layout || !layout->held()) return;
  layout->release();
  ensureCursorVisible();
}

// Every key stroke lays its whole paragraph out again, and shaping the text
// with HarfBuzz was a third of that: Cyrillic and Latin text needs none, so the
// text is laid out with the font's own advances (scripts that need shaping are
// still shaped). The widget keeps the font as set; only the text's layout differs.
void TextArea::layOutWithoutShaping() {
  QFont font = this->font();
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  document()->setDefaultFont(font);
}

void TextArea::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) layOutWithoutShaping();
}

void TextArea::keyPressEvent(QKeyEvent* event) {
  if (assistant_ && assistant_->keyPressedInText(event->key())) return;
  const QChar typed = assistant_ ? TypedCharacter(event) : QChar();
  // Smart suggestions: the habitual space behind the program's own space.
  if (typed == QLatin1Char(' ') && event->modifiers() == Qt::NoModifier && assistant_->absorbsSpace()) return;
  // A character typed at the end of a line that a rule will change at once:
  // both changes are laid out together. (Only at the end: until then, the
  // line's old layout must still hold the caret.)
  const QTextCursor caret = textCursor();
  GatheringLayout* layout = typed.isNull() || typed.unicode() < 32 || typed.unicode() == 127 ||
                                    caret.hasSelection() || !caret.atBlockEnd() || overwriteMode() ||
                                    !assistant_->mayChangeLine(TypedByte(typed))
                                ? nullptr
                                : gathering();
  if (layout) layout->hold();
  typing_ = !typed.isNull();
  QPlainTextEdit::keyPressEvent(event);
  typing_ = false;
  // The rules act on the character now in the text, before any other key comes.
  if (assistant_ && !typed.isNull()) assistant_->characterTyped(TypedByte(typed));
  layOutHeldChanges();
}

void TextArea::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  // X11 repeats a held key as press/release pairs; those releases are not the user's.
  if (assistant_ && !event->isAutoRepeat()) assistant_->keyReleasedInText(event->key());
}

void TextArea::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!assistant_ || commit.isEmpty() || event->replacementLength() != 0) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // Committed text counts as typed, character by character, then one key release.
  QInputMethodEvent preedit(event->preeditString(), event->attributes());
  for (QChar ch : commit) {
    typing_ = true;
    textCursor().insertText(QString(ch));
    typing_ = false;
    assistant_->characterTyped(TypedByte(ch));
  }
  typing_ = true;
  QPlainTextEdit::inputMethodEvent(&preedit);
  typing_ = false;
  assistant_->keyReleasedInText(0);
}

// --- WordListBox -----------------------------------------------------------

WordListBox::WordListBox(QWidget* parent) : QListWidget(parent) {}

void WordListBox::keyPressEvent(QKeyEvent* event) {
  if (assistant_ && assistant_->keyPressedInList(event->key())) return;
  if (assistant_ && assistant_->typedInList(event)) return;
  QListWidget::keyPressEvent(event);
}

void WordListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);  // selects the clicked line first
  if (assistant_ && event->button() == Qt::LeftButton) assistant_->listClicked();
}

// --- TypingAssistant -------------------------------------------------------

TypingAssistant::TypingAssistant(QWidget* window, TextArea* textArea, WordListBox* list,
                                 DictionarySession& session, Prompter& prompter)
    : QObject(window),
      engine_(session),
      window_(window),
      prompter_(prompter),
      textArea_(textArea),
      wordList_(list),
      lines_(new TextAreaLines(textArea)) {
  textArea_->setAssistant(this);
  wordList_->setAssistant(this);
  wordList_->setItemDelegate(new QuickPickDelegate(wordList_));
  connect(wordList_, &QListWidget::currentRowChanged, this, [this](int row) { engine_.setListRow(row); });
  // A typed character's move is answered by characterTyped and keyReleasedInText: the
  // list stays in sight while the key is down.
  connect(textArea_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (applying_ || textArea_->typing()) return;
    refillNow();
    apply(engine_.caretMoved(*lines_, caret()));
  });
  // Paste, cut, undo, drop, a loaded text: the list is no longer for what is there.
  connect(textArea_->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if (applying_ || textArea_->typing() || (removed == 0 && added == 0)) return;
    refillWaiting_ = false;  // the list goes anyway
    apply(engine_.TextChangedOtherwise());
  });
  qApp->installEventFilter(this);
}

TypingAssistant::~TypingAssistant() {
  qApp->removeEventFilter(this);
  textArea_->setAssistant(nullptr);
  wordList_->setAssistant(nullptr);
}

Caret TypingAssistant::caret() const {
  const QTextCursor c = textArea_->textCursor();
  return {c.positionInBlock(), c.blockNumber()};
}

void TypingAssistant::setCaret(const Caret& p) {
  const QTextBlock block = textArea_->document()->findBlockByNumber(p.line);
  if (!block.isValid()) return;
  QTextCursor c(block);
  c.setPosition(block.position() + std::clamp(p.column, 0, block.length() - 1));
  textArea_->setTextCursor(c);
}

void TypingAssistant::replaceLine(int line, const std::string& bytes, int through) {
  const QTextBlock block = textArea_->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  const std::string& old = lines_->bytesOf(block);
  std::size_t head = 0;
  while (head < old.size() && head < bytes.size() && old[head] == bytes[head]) ++head;
  std::size_t tail = 0;
  while (tail < old.size() - head && tail < bytes.size() - head &&
         old[old.size() - 1 - tail] == bytes[bytes.size() - 1 - tail])
    ++tail;
  if (head == old.size() && head == bytes.size()) return;
  if (through >= 0)
    tail = std::min(tail, bytes.size() - std::min(bytes.size(), static_cast<std::size_t>(through)));
  const int oldEnd = block.position() + static_cast<int>(old.size() - tail);  // `old` changes with the edit
  // The edit block begins where the change is: undoing it puts the caret there,
  // not where this cursor was made (the start of the text).
  QTextCursor c(textArea_->document());
  c.setPosition(block.position() + static_cast<int>(head));
  c.beginEditBlock();
  c.setPosition(oldEnd, QTextCursor::KeepAnchor);
  const QString inserted = ToQString(std::string_view(bytes).substr(head, bytes.size() - tail - head));
  c.insertText(inserted);
  // A character typed right behind an edit block's last insertion is merged
  // into it by the document's undo stack, and one undo would take back this
  // change and the typing after it. A character put in and taken away again
  // ends the block with a removal, which typing never merges with; undo and
  // redo leave the caret where they left it before.
  if (!inserted.isEmpty()) {
    c.insertText(QStringLiteral(" "));
    c.deletePreviousChar();
  }
  c.endEditBlock();
}

void TypingAssistant::finishWaiting() {
  refillNow();
  apply(engine_.finishWaiting(*lines_, caret()));
}

void TypingAssistant::apply(const TypingResult& result) {
  applying_ = true;
  for (const LineEdit& edit : result.edits) replaceLine(edit.line, edit.text, edit.through);
  // A key press's rule changed the line: laid out now, before the caret is placed.
  if (!result.edits.empty() || result.caret) textArea_->layOutHeldChanges();
  if (result.caret) setCaret(*result.caret);
  applying_ = false;
  const std::vector<std::string>& lines = engine_.listLines();
  if (result.list == ListChange::kRefill) {
    wordList_->clear();
    for (const std::string& line : lines) wordList_->addItem(ToQString(line));
    if (engine_.listIsNote())  // a note to read, not a line to take
      for (int i = 0; i < wordList_->count(); ++i) wordList_->item(i)->setFlags(Qt::ItemIsEnabled);
    fitListWidth();
  } else if (result.list == ListChange::kAppend) {
    for (std::size_t i = static_cast<std::size_t>(wordList_->count()); i < lines.size(); ++i)
      wordList_->addItem(ToQString(lines[i]));
    fitListWidth();
  }
  if (engine_.listVisible() != wordList_->isVisible()) wordList_->setVisible(engine_.listVisible());
  if (engine_.listVisible()) wordList_->raise();
  if (result.selectRow >= 0 && result.selectRow < wordList_->count())
    wordList_->setCurrentRow(result.selectRow);
  if (result.focusList) wordList_->setFocus();
  if (result.focusText) textArea_->setFocus();
  // A hidden list is placed when it is shown again.
  if ((result.placeList || result.list != ListChange::kNone) && engine_.listVisible()) placeList();
  if (result.wordAdded) emit wordAdded();
}

void TypingAssistant::hideList() {
  refillNow();
  engine_.hideList();
  wordList_->hide();
}

bool TypingAssistant::AddKey(DictionaryModeControl& dictionaryMode) {
  refillNow();  // the word typed is known once its list is made
  if (MixesLatinAndCyrillic(engine_.typedWord())) {
    const QString word = ToQString(engine_.typedWord());
    const auto answer =
        prompter_.ask(window_, QMessageBox::Question, UiText(texts::kAttention),
                      UiText(texts::kMixedLayoutWord).arg(word), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
  }
  bool added = false;
  apply(engine_.AddKey(*lines_, caret(), dictionaryMode, added));
  return added;
}

bool TypingAssistant::typedInList(QKeyEvent* event) {
  if (TypedCharacter(event).isNull() || TypedCharacter(event) == QLatin1Char('\r')) return false;
  refillNow();
  apply(engine_.TypedInList());
  QApplication::sendEvent(textArea_, event);
  return true;
}

void TypingAssistant::characterTyped(unsigned char c) {
  apply(engine_.characterTyped(c, *lines_, caret()));
  typedCaret_ = caret();
}

bool TypingAssistant::keyPressedInText(int qtKey) {
  const TypingResult result = engine_.keyPressedInText(VirtualKeyFromQtKey(qtKey), *lines_, caret());
  apply(result);
  return result.consumed;
}

void TypingAssistant::keyReleasedInText(int qtKey) {
  const std::uint16_t key = VirtualKeyFromQtKey(qtKey);
  if (engine_.refillDue(key)) {
    deferRefill(key);
    return;
  }
  refillNow();
  apply(engine_.keyReleasedInText(key, *lines_, caret()));
}

// Made in the same frame as the letter, the list held back the letter's paint
// by its lookup, layout and drawing. It is made by an event posted behind the
// window's paint (of lower priority than the paint request) instead: several
// letters typed before it runs make one list, for the last of them.
void TypingAssistant::deferRefill(std::uint16_t key) {
  refillWaiting_ = true;
  refillKey_ = key;
  typedCaret_ = caret();
  if (refillPosted_) return;
  refillPosted_ = true;
  QCoreApplication::postEvent(this, new QEvent(kRefillEvent), kRefillPriority);
}

void TypingAssistant::refillNow() {
  if (!refillWaiting_) return;
  refillWaiting_ = false;
  // Made for the word typed: nothing but typing has moved the caret since
  // (keys, clicks and edits have the list made before they act).
  Caret at = typedCaret_;
  const QTextBlock block = textArea_->document()->findBlockByNumber(at.line);
  if (block.isValid())
    at.column = std::clamp(at.column, 0, block.length() - 1);
  else
    at = caret();
  apply(engine_.keyReleasedInText(refillKey_, *lines_, at));
}

bool TypingAssistant::event(QEvent* event) {
  if (event->type() != kRefillEvent) return QObject::event(event);
  refillPosted_ = false;
  refillNow();
  return true;
}

bool TypingAssistant::absorbsSpace() { return engine_.absorbsSpace(caret()); }

bool TypingAssistant::mayChangeLine(unsigned char c) const {
  return engine_.mayChangeLine(c, *lines_, caret());
}

int TypingAssistant::WidestItemWidth() const {
  const QFontMetrics metrics(wordList_->font());
  int widest = 0;
  for (int i = 0; i < wordList_->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(wordList_->item(i)->text()));
  return widest + QuickPickDelegate::numberWidth(wordList_->font());
}

void TypingAssistant::fitListWidth() {
  const int frame = wordList_->width() - wordList_->viewport()->width();
  const int itemMargins = 2 * wordList_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  const int scrollBar = wordList_->verticalScrollBar()->sizeHint().width();
  wordList_->resize(WidestItemWidth() + itemMargins + scrollBar + std::max(frame, 0), wordList_->height());
}

void TypingAssistant::placeList() {
  const QTextCursor cursor = textArea_->textCursor();
  const QRect caretRect = textArea_->cursorRect(cursor);
  QWidget* viewport = textArea_->viewport();
  const QRect area(viewport->mapTo(window_, QPoint(0, 0)), viewport->size());
  const int lineHeight = QFontMetrics(textArea_->font()).height();

  // The list stands under the typed word's beginning, or, in a text without
  // any space, at the area's left edge.
  int left = area.left();
  const QTextBlock block = cursor.block();
  const std::string& line = lines_->bytesOf(block);
  const int column = std::clamp(cursor.positionInBlock(), 0, static_cast<int>(line.size()));
  const bool spaceBefore =
      std::string_view(line).substr(0, static_cast<std::size_t>(column)).find(' ') != std::string_view::npos;
  if (spaceBefore || !textArea_->document()->find(QStringLiteral(" ")).isNull()) {
    const int anchor = ListAnchorLength(line, column);
    QTextCursor anchorCursor(block);
    anchorCursor.setPosition(block.position() + std::min(anchor, block.length() - 1));
    left = viewport->mapTo(window_, textArea_->cursorRect(anchorCursor).topLeft()).x();
  }
  const int caretTop = viewport->mapTo(window_, caretRect.topLeft()).y();

  // Whole lines, eight of them where there is room; never over the caret's line.
  const int frame = 2 * wordList_->frameWidth();
  const int row =
      wordList_->count() > 0 ? wordList_->sizeHintForRow(0) : wordList_->fontMetrics().height() + 2;
  auto fitting = [&](int room) {
    const int rows =
        std::clamp((room - frame) / std::max(row, 1), 1, static_cast<int>(TypingEngine::kFirstFill));
    return rows * row + frame;
  };
  const int below = area.bottom() - (caretTop + lineHeight);
  const int above = caretTop - area.top();
  const int full = fitting(1 << 20);
  int height = full;
  int top = caretTop + lineHeight;
  if (full > below) {
    if (full <= above) {
      top = caretTop - full;
    } else if (below >= above) {
      height = fitting(below);
    } else {
      height = fitting(above);
      top = caretTop - height;
    }
  }
  // Keep the list where it can be seen: further left when it would leave the area.
  const int width = wordList_->width();
  if (left + width > area.right()) left = area.right() - width;
  left = std::max(left, area.left());
  wordList_->setGeometry(left, top, width, height);
}

bool TypingAssistant::eventFilter(QObject* watched, QEvent* event) {
  if (refillWaiting_) {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
        if (!KeepsRefillWaiting(static_cast<QKeyEvent*>(event))) refillNow();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::InputMethod: refillNow(); break;
      default: break;
    }
  }
  // The plain Down arrow goes into the list while it is shown for the word at
  // the caret; otherwise, and with Shift or another modifier, the control has it.
  if (event->type() == QEvent::KeyPress && (watched == textArea_ || watched == wordList_)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Down && modifiers == Qt::NoModifier) {
      const TypingResult result = engine_.DownArrow(*lines_, caret());
      apply(result);
      return result.consumed;
    }
    // Alt+1 ... Alt+8 take that line of the list as Enter would; with no line to
    // take they do nothing (they type no digit).
    if (modifiers == Qt::AltModifier && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_8) {
      const TypingResult result = engine_.QuickPick(key->key() - Qt::Key_1, *lines_, caret());
      apply(result);
      return result.consumed;
    }
    if (watched == textArea_ && key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
      const TypingResult result = engine_.Escape();
      apply(result);
      return result.consumed;
    }
  }
  return QObject::eventFilter(watched, event);
}

bool TypingAssistant::keyPressedInList(int qtKey) {
  refillNow();
  const TypingResult result = engine_.keyPressedInList(VirtualKeyFromQtKey(qtKey), *lines_);
  apply(result);
  return result.consumed;
}

void TypingAssistant::listClicked() {
  refillNow();
  if (!wordList_->isVisible() || wordList_->selectedItems().isEmpty()) return;
  apply(engine_.listClicked(wordList_->currentRow(), *lines_));
}

}  // namespace tarvil
