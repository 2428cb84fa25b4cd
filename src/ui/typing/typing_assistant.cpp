#include "typing/typing_assistant.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "typing/completion.h"
#include "typing/dictionary_state.h"
#include "typing/sign_rules.h"
#include "settings/virtual_keys.h"
#include "text/cp1251.h"
#include "text/qtext.h"

namespace tarvil {
namespace {

const QString kCanAdd = QStringLiteral("Можно добавить!");
constexpr int kFirstFill = 8;
constexpr int kMoreFill = 21;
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

}  // namespace

// --- TMemo -----------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::keyPressEvent(QKeyEvent* event) {
  if (assistant_) {
    if (assistant_->Memo1KeyDown(event->key())) return;
    QChar typed;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
      typed = QLatin1Char('\r');
    else if (event->key() == Qt::Key_Backspace)
      typed = QChar(8);
    else if (event->key() == Qt::Key_Delete)
      typed = QChar(127);
    else if (!event->text().isEmpty())
      typed = event->text().at(0);
    if (!typed.isNull()) assistant_->Memo1KeyPress(TypedByte(typed));
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMemo::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  // X11 repeats a held key as press/release pairs; those releases are not the user's.
  if (assistant_ && !event->isAutoRepeat()) assistant_->Memo1KeyUp(event->key());
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  QPlainTextEdit::inputMethodEvent(event);
  if (assistant_ && !commit.isEmpty()) assistant_->inputCommitted(commit);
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

TypingAssistant::TypingAssistant(QWidget* window, TMemo* memo, TListBox* list)
    : QObject(window), window_(window), Memo1(memo), ListBox1(list) {
  Memo1->setAssistant(this);
  ListBox1->setAssistant(this);
  qApp->installEventFilter(this);
}

TypingAssistant::~TypingAssistant() {
  qApp->removeEventFilter(this);
  Memo1->setAssistant(nullptr);
  ListBox1->setAssistant(nullptr);
}

CaretPosition TypingAssistant::caret() const {
  const QTextCursor c = Memo1->textCursor();
  return {c.positionInBlock(), c.blockNumber()};
}

void TypingAssistant::setCaret(const CaretPosition& p) {
  const QTextBlock block = Memo1->document()->findBlockByNumber(p.line);
  if (!block.isValid()) return;
  QTextCursor c(block);
  c.setPosition(block.position() + std::clamp(p.column, 0, block.length() - 1));
  Memo1->setTextCursor(c);
}

std::string TypingAssistant::lineBytes(int line) const {
  return UnitBytes(Memo1->document()->findBlockByNumber(line).text());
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

void TypingAssistant::hideList() { ListBox1->hide(); }

void TypingAssistant::appendSpaceToCaretLine() {
  const CaretPosition at = caret();
  replaceLine(at.line, lineBytes(at.line) + ' ');
  setCaret({at.column + 1, at.line});
}

void TypingAssistant::Memo1KeyPress(unsigned char c) {
  if (!ClovarMode) return;
  if (c == ' ' || c == '\r') {
    TypedWord.clear();
    WordInProgress = false;
    GluedSign = false;  // the glued word has ended
    hideList();
    return;
  }
  const std::uint8_t action = SignAction(c);
  if (action < 6) {
    PendingAction = action;
    PendingSign = c;
    TypedWord.clear();
    WordInProgress = false;
    hideList();
    return;
  }
  if (cp1251::IsLetter(c) || c == 8 || c == 127) WordInProgress = true;
}

bool TypingAssistant::Memo1KeyDown(int qtKey) {
  // A configured key other than the Down arrow goes into the list as Down does,
  // without moving the caret.
  if (!ClovarMode || KeyK == 40 || VirtualKeyFromQtKey(qtKey) != KeyK || !ListBox1->isVisible())
    return false;
  InsertCaret = caret();
  ListBox1->setFocus();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  return true;
}

void TypingAssistant::Memo1KeyUp(int qtKey) {
  if (VirtualKeyFromQtKey(qtKey) == KeyK && ListBox1->isVisible()) {
    InsertCaret = caret();
    ListBox1->setFocus();
  }
  if (!ClovarMode) return;

  const CaretPosition at = caret();
  if (Memo1->document()->characterCount() == 2) {  // one character and the closing separator
    const std::string only = lineBytes(0);
    replaceLine(0, cp1251::Upper(only));
    setCaret(at);
  }
  if (PendingSign != ' ') {
    int column = at.column;
    const std::string line =
        ApplySignRule(lineBytes(at.line), PendingAction, column, CapitalizeNext, GluedSign);
    replaceLine(at.line, line);
    setCaret({column, at.line});
    PendingSign = ' ';
  }
  placeList();
  if (!WordInProgress) return;

  ListBox1->show();
  ListBox1->raise();
  const CaretPosition now = caret();
  TypedWord = WordAtCaret(lineBytes(now.line), now.column);
  if (CapitalizeNext) {
    std::string line = lineBytes(now.line);
    if (!line.empty()) {
      line.back() = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(line.back())));
      replaceLine(now.line, line);
      setCaret(now);
    }
    TypedWord = cp1251::Upper(TypedWord);
    CapitalizeNext = false;
  }
  if (TypedWord.empty()) {
    hideList();
    return;
  }
  if (LettersOnly(TypedWord).empty()) return;

  const std::size_t first = FindCandidates(ClovarWords, TypedWord);
  // A click may take a word without the Down arrow: the word goes where it was typed.
  InsertCaret = caret();
  ListBox1->clear();
  ListBox1->show();
  if (first == kNoMatch) {
    ListBox1->addItem(kCanAdd);
    placeList();
    return;
  }
  fillList(first);
}

void TypingAssistant::fillList(std::size_t start) {
  NextWordIndex = start;
  appendWords(kFirstFill);
}

void TypingAssistant::appendMore() { appendWords(kMoreFill); }

void TypingAssistant::appendWords(std::size_t count) {
  NextCandidates(ClovarWords, NextWordIndex, count, TypedWord, lines_);
  for (const std::string& word : lines_) ListBox1->addItem(ToQString(word));
  fitListWidth();
}

int TypingAssistant::WidestItemWidth() const {
  const QFontMetrics metrics(ListBox1->font());
  int widest = 0;
  for (int i = 0; i < ListBox1->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(ListBox1->item(i)->text()));
  return widest;
}

void TypingAssistant::fitListWidth() {
  const int frame = ListBox1->width() - ListBox1->viewport()->width();
  const int itemMargins = 2 * ListBox1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  const int scrollBar = ListBox1->verticalScrollBar()->sizeHint().width();
  ListBox1->resize(WidestItemWidth() + itemMargins + scrollBar + std::max(frame, 0), ListBox1->height());
  placeList();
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
  int top = caretTop + lineHeight;
  // Keep the list where it can be seen: further left, or above the line.
  const QSize size = ListBox1->size();
  if (left + size.width() > area.right()) left = area.right() - size.width();
  left = std::max(left, area.left());
  if (top + size.height() > area.bottom()) top = caretTop - size.height();
  top = std::max(top, area.top());
  ListBox1->move(left, top);
}

bool TypingAssistant::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == Memo1 || watched == ListBox1) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
    ApplicationEvents1Message();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void TypingAssistant::ApplicationEvents1Message() {
  if (!ListBox1->isVisible()) {
    QTextCursor c = Memo1->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Down);
    Memo1->setTextCursor(c);
    return;
  }
  if (ListBox1->currentRow() < 0 || ListBox1->selectedItems().isEmpty()) {
    InsertCaret = caret();
    ListBox1->setFocus();
  }
  const int next = ListBox1->selectedItems().isEmpty() ? 0 : ListBox1->currentRow() + 1;
  if (next < ListBox1->count()) ListBox1->setCurrentRow(next);
  if (ListBox1->currentRow() >= 0 && ListBox1->currentRow() == ListBox1->count() - 2) appendMore();
}

bool TypingAssistant::ListBox1KeyDown(int qtKey) {
  const std::uint16_t key = VirtualKeyFromQtKey(qtKey);
  if (key == KeyExit) {
    setCaret(InsertCaret);
    Memo1->setFocus();
    return true;
  }
  if (key == KeySelect) {
    if (!ListBox1->selectedItems().isEmpty()) insertSelected();
    return true;
  }
  return false;
}

void TypingAssistant::ListBox1MouseDown() {
  if (ListBox1->isVisible() && !ListBox1->selectedItems().isEmpty()) insertSelected();
}

void TypingAssistant::insertSelected() {
  const QString chosen = ListBox1->currentItem()->text();
  hideList();
  const Insertion result = InsertChosenWord(lineBytes(InsertCaret.line), InsertCaret.column,
                                            TypedWord, UnitBytes(chosen), GluedSign);
  replaceLine(InsertCaret.line, result.line);
  TypedWord.clear();
  GluedSign = false;
  WordInProgress = false;
  InsertCaret.column = result.column;
  setCaret(InsertCaret);
  Memo1->setFocus();
}

void TypingAssistant::inputCommitted(const QString& text) {
  for (QChar ch : text) Memo1KeyPress(TypedByte(ch));
  Memo1KeyUp(0);
}

}  // namespace tarvil
