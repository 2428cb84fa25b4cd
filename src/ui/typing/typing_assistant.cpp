#include "typing/typing_assistant.h"

#include "typing/quick_pick_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "dictionaries/dictionary_session.h"
#include "settings/virtual_keys.h"
#include "text/cp1251.h"
#include "text/qtext.h"
#include "typing/completion.h"

namespace tarvil {
namespace {

constexpr unsigned char kNoCode = 0x98;  // stands for a character without a code

// One byte per UTF-16 unit, so that positions in the line and in its bytes agree.
std::string UnitBytes(const QString& text) {
  std::string out(static_cast<std::size_t>(text.size()), '\0');
  for (qsizetype i = 0; i < text.size(); ++i) {
    unsigned char b;
    out[static_cast<std::size_t>(i)] =
        static_cast<char>(cp1251::FromUnicode(text[i].unicode(), b) ? b : kNoCode);
  }
  return out;
}

unsigned char TypedByte(QChar ch) {
  unsigned char b = 0;
  return cp1251::FromUnicode(ch.unicode(), b) ? b : 0;
}

// The text of Memo1 as the engine reads it.
class MemoLines : public TypingText {
 public:
  explicit MemoLines(const QPlainTextEdit* memo) : memo_(memo) {}
  std::string line(int number) const override {
    return UnitBytes(memo_->document()->findBlockByNumber(number).text());
  }
  bool holdsOneCharacter() const override {
    return memo_->document()->characterCount() == 2;  // one character and the closing separator
  }

 private:
  const QPlainTextEdit* memo_;
};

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

}  // namespace

// --- TMemo -----------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) { layOutWithoutShaping(); }

// Every key stroke lays its whole paragraph out again, and shaping the text
// with HarfBuzz was a third of that: Cyrillic and Latin text needs none, so the
// text is laid out with the font's own advances (scripts that need shaping are
// still shaped). The widget keeps the font as set; only the text's layout differs.
void TMemo::layOutWithoutShaping() {
  QFont font = this->font();
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  document()->setDefaultFont(font);
}

void TMemo::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) layOutWithoutShaping();
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  if (assistant_ && assistant_->Memo1KeyDown(event->key())) return;
  const QChar typed = assistant_ ? TypedCharacter(event) : QChar();
  // Smart suggestions: the habitual space behind the program's own space.
  if (typed == QLatin1Char(' ') && event->modifiers() == Qt::NoModifier && assistant_->absorbsSpace()) return;
  QPlainTextEdit::keyPressEvent(event);
  // The rules act on the character now in the text, before any other key comes.
  if (assistant_ && !typed.isNull()) assistant_->Memo1KeyPress(TypedByte(typed));
}

void TMemo::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  // X11 repeats a held key as press/release pairs; those releases are not the user's.
  if (assistant_ && !event->isAutoRepeat()) assistant_->Memo1KeyUp(event->key());
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!assistant_ || commit.isEmpty() || event->replacementLength() != 0) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // Committed text counts as typed, character by character, then one key release.
  QInputMethodEvent preedit(event->preeditString(), event->attributes());
  for (QChar ch : commit) {
    textCursor().insertText(QString(ch));
    assistant_->Memo1KeyPress(TypedByte(ch));
  }
  QPlainTextEdit::inputMethodEvent(&preedit);
  assistant_->Memo1KeyUp(0);
}

// --- TListBox --------------------------------------------------------------

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {}

void TListBox::keyPressEvent(QKeyEvent* event) {
  if (assistant_ && assistant_->ListBox1KeyDown(event->key())) return;
  QListWidget::keyPressEvent(event);
}

void TListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);  // selects the clicked line first
  if (assistant_ && event->button() == Qt::LeftButton) assistant_->ListBox1MouseDown();
}

// --- TypingAssistant -------------------------------------------------------

TypingAssistant::TypingAssistant(QWidget* window, TMemo* memo, TListBox* list,
                                 DictionarySession& session)
    : QObject(window), engine_(session), window_(window), Memo1(memo), ListBox1(list) {
  Memo1->setAssistant(this);
  ListBox1->setAssistant(this);
  ListBox1->setItemDelegate(new QuickPickDelegate(ListBox1));
  connect(ListBox1, &QListWidget::currentRowChanged, this,
          [this](int row) { engine_.setListRow(row); });
  connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!applying_) apply(engine_.caretMoved(MemoLines(Memo1), caret()));
  });
  qApp->installEventFilter(this);
}

TypingAssistant::~TypingAssistant() {
  qApp->removeEventFilter(this);
  Memo1->setAssistant(nullptr);
  ListBox1->setAssistant(nullptr);
}

Caret TypingAssistant::caret() const {
  const QTextCursor c = Memo1->textCursor();
  return {c.positionInBlock(), c.blockNumber()};
}

void TypingAssistant::setCaret(const Caret& p) {
  const QTextBlock block = Memo1->document()->findBlockByNumber(p.line);
  if (!block.isValid()) return;
  QTextCursor c(block);
  c.setPosition(block.position() + std::clamp(p.column, 0, block.length() - 1));
  Memo1->setTextCursor(c);
}

void TypingAssistant::replaceLine(int line, const std::string& bytes) {
  const QTextBlock block = Memo1->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  const std::string old = UnitBytes(block.text());
  std::size_t head = 0;
  while (head < old.size() && head < bytes.size() && old[head] == bytes[head]) ++head;
  std::size_t tail = 0;
  while (tail < old.size() - head && tail < bytes.size() - head &&
         old[old.size() - 1 - tail] == bytes[bytes.size() - 1 - tail])
    ++tail;
  if (head == old.size() && head == bytes.size()) return;
  QTextCursor c(Memo1->document());
  c.beginEditBlock();
  c.setPosition(block.position() + static_cast<int>(head));
  c.setPosition(block.position() + static_cast<int>(old.size() - tail), QTextCursor::KeepAnchor);
  c.insertText(ToQString(std::string_view(bytes).substr(head, bytes.size() - tail - head)));
  c.endEditBlock();
}

void TypingAssistant::apply(const TypingResult& result) {
  applying_ = true;
  for (const LineEdit& edit : result.edits) replaceLine(edit.line, edit.text);
  if (result.caret) setCaret(*result.caret);
  applying_ = false;
  const std::vector<std::string>& lines = engine_.listLines();
  if (result.list == ListChange::kRefill) {
    ListBox1->clear();
    for (const std::string& line : lines) ListBox1->addItem(ToQString(line));
    fitListWidth();
  } else if (result.list == ListChange::kAppend) {
    for (std::size_t i = static_cast<std::size_t>(ListBox1->count()); i < lines.size(); ++i)
      ListBox1->addItem(ToQString(lines[i]));
    fitListWidth();
  }
  if (engine_.listVisible() != ListBox1->isVisible()) ListBox1->setVisible(engine_.listVisible());
  if (engine_.listVisible()) ListBox1->raise();
  if (result.selectRow >= 0 && result.selectRow < ListBox1->count())
    ListBox1->setCurrentRow(result.selectRow);
  if (result.focusList) ListBox1->setFocus();
  if (result.focusText) Memo1->setFocus();
  if (result.placeList || result.list != ListChange::kNone) placeList();
  if (result.wordAdded) emit wordAdded();
}

void TypingAssistant::hideList() {
  engine_.hideList();
  ListBox1->hide();
}

bool TypingAssistant::AddKey() {
  bool added = false;
  apply(engine_.AddKey(MemoLines(Memo1), caret(), added));
  return added;
}

void TypingAssistant::Memo1KeyPress(unsigned char c) {
  apply(engine_.Memo1KeyPress(c, MemoLines(Memo1), caret()));
}

bool TypingAssistant::Memo1KeyDown(int qtKey) {
  const TypingResult result =
      engine_.Memo1KeyDown(VirtualKeyFromQtKey(qtKey), MemoLines(Memo1), caret());
  apply(result);
  return result.consumed;
}

void TypingAssistant::Memo1KeyUp(int qtKey) {
  apply(engine_.Memo1KeyUp(VirtualKeyFromQtKey(qtKey), MemoLines(Memo1), caret()));
}

bool TypingAssistant::absorbsSpace() { return engine_.absorbsSpace(caret()); }

int TypingAssistant::WidestItemWidth() const {
  const QFontMetrics metrics(ListBox1->font());
  int widest = 0;
  for (int i = 0; i < ListBox1->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(ListBox1->item(i)->text()));
  return widest + QuickPickDelegate::numberWidth(ListBox1->font());
}

void TypingAssistant::fitListWidth() {
  const int frame = ListBox1->width() - ListBox1->viewport()->width();
  const int itemMargins = 2 * ListBox1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  const int scrollBar = ListBox1->verticalScrollBar()->sizeHint().width();
  ListBox1->resize(WidestItemWidth() + itemMargins + scrollBar + std::max(frame, 0), ListBox1->height());
}

void TypingAssistant::placeList() {
  const QTextCursor cursor = Memo1->textCursor();
  const QRect caretRect = Memo1->cursorRect(cursor);
  QWidget* viewport = Memo1->viewport();
  const QRect area(viewport->mapTo(window_, QPoint(0, 0)), viewport->size());
  const int lineHeight = QFontMetrics(Memo1->font()).height();

  int left = area.left();
  if (Memo1->document()->find(QStringLiteral(" ")).isNull() == false) {
    const QTextBlock block = cursor.block();
    const int anchor = ListAnchorLength(UnitBytes(block.text()), cursor.positionInBlock());
    QTextCursor anchorCursor(block);
    anchorCursor.setPosition(block.position() + std::min(anchor, block.length() - 1));
    left = viewport->mapTo(window_, Memo1->cursorRect(anchorCursor).topLeft()).x();
  }
  const int caretTop = viewport->mapTo(window_, caretRect.topLeft()).y();

  // Whole lines, eight of them where there is room; never over the caret's line.
  const int frame = 2 * ListBox1->frameWidth();
  const int row = ListBox1->count() > 0 ? ListBox1->sizeHintForRow(0)
                                         : ListBox1->fontMetrics().height() + 2;
  auto fitting = [&](int room) {
    const int rows = std::clamp((room - frame) / std::max(row, 1), 1,
                                static_cast<int>(TypingEngine::kFirstFill));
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
  const int width = ListBox1->width();
  if (left + width > area.right()) left = area.right() - width;
  left = std::max(left, area.left());
  ListBox1->setGeometry(left, top, width, height);
}

bool TypingAssistant::eventFilter(QObject* watched, QEvent* event) {
  // The plain Down arrow goes into the list while it is shown for the word at
  // the caret; otherwise, and with Shift or another modifier, the control has it.
  if (event->type() == QEvent::KeyPress && (watched == Memo1 || watched == ListBox1)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Down && modifiers == Qt::NoModifier) {
      const TypingResult result = engine_.DownArrow(MemoLines(Memo1), caret());
      apply(result);
      return result.consumed;
    }
    // Alt+1 ... Alt+8 take that line of the list as Enter would.
    if (modifiers == Qt::AltModifier && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_8) {
      const TypingResult result = engine_.QuickPick(key->key() - Qt::Key_1, MemoLines(Memo1), caret());
      apply(result);
      return result.consumed;
    }
    if (watched == Memo1 && key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
      const TypingResult result = engine_.Escape();
      apply(result);
      return result.consumed;
    }
  }
  return QObject::eventFilter(watched, event);
}

bool TypingAssistant::ListBox1KeyDown(int qtKey) {
  const TypingResult result = engine_.ListBox1KeyDown(VirtualKeyFromQtKey(qtKey), MemoLines(Memo1));
  apply(result);
  return result.consumed;
}

void TypingAssistant::ListBox1MouseDown() {
  if (!ListBox1->isVisible() || ListBox1->selectedItems().isEmpty()) return;
  apply(engine_.ListBox1MouseDown(ListBox1->currentRow(), MemoLines(Memo1)));
}

}  // namespace tarvil
