#include "editor/text_snapshot.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "system/memory.h"

namespace tarvil {
namespace {

// Texts up to this many characters are taken in one go; longer ones in slices
// of about kSliceMs each. The event loop may run a slice and the next one before
// it turns to other events, so a slice takes well under half a frame.
constexpr qsizetype kAtOnce = 1 << 18;
constexpr qint64 kSliceMs = 2;
constexpr qsizetype kSliceChars = 1 << 14;

qsizetype TextLength(const QTextDocument* document) { return document->characterCount() - 1; }

// Room for the whole text, so that appending never moves it.
void Reserve(QString& text, qsizetype length) {
  text.reserve(length);
  AdviseLargeBuffer(text.data(), static_cast<std::size_t>(length) * sizeof(QChar));
}

// Appends the blocks from `block` on, starting `offset` characters into it, until
// `budget` characters have been read or the text ends.
QTextBlock AppendBlocks(QString& text, QTextBlock block, qsizetype offset, qsizetype budget) {
  while (budget > 0 && block.isValid()) {
    const QString line = block.text();
    if (offset < line.size()) {
      text += QStringView(line).mid(offset);
      budget -= line.size() - offset;
    }
    offset = 0;
    block = block.next();
    if (block.isValid()) text += QChar::ParagraphSeparator;
  }
  return block;
}

}  // namespace

QString DocumentText(const QTextDocument* document) {
  const qsizetype length = TextLength(document);
  if (length < static_cast<qsizetype>(kLargeBuffer / sizeof(QChar))) return document->toRawText();
  QString text;
  Reserve(text, length);
  AppendBlocks(text, document->begin(), 0, length);
  return text;
}

TextSnapshot* TextSnapshot::take(QTextDocument* document, QObject* parent,
                                 std::function<void(QString)> done) {
  auto* snapshot = new TextSnapshot(document, parent, std::move(done));
  if (TextLength(document) <= kAtOnce) {
    snapshot->finishNow();
    return nullptr;  // already delivered and deleted
  }
  Reserve(snapshot->text_, TextLength(document));
  QTimer::singleShot(0, snapshot, &TextSnapshot::step);
  return snapshot;
}

TextSnapshot::TextSnapshot(QTextDocument* document, QObject* parent, std::function<void(QString)> done)
    : QObject(parent), document_(document), done_(std::move(done)) {
  document->documentLayout();  // a document without a layout reports no changes
  connect(document, &QTextDocument::contentsChange, this, &TextSnapshot::onChange);
}

void TextSnapshot::step() {
  if (delivered_ || !document_) return;
  QElapsedTimer took;
  took.start();
  while (took.elapsed() < kSliceMs) {
    if (readMore(kSliceChars)) {
      deliver();
      return;
    }
  }
  QTimer::singleShot(0, this, &TextSnapshot::step);
}

void TextSnapshot::finishNow() {
  if (delivered_ || !document_) return;
  readMore(TextLength(document_));
  deliver();
}

bool TextSnapshot::readMore(qsizetype budget) {
  const qsizetype at = text_.size();
  if (at < TextLength(document_)) {
    const QTextBlock block = document_->findBlock(static_cast<int>(at));
    AppendBlocks(text_, block, at - block.position(), budget);
  }
  return text_.size() >= TextLength(document_);
}

void TextSnapshot::onChange(int position, int removed, int added) {
  if (position >= text_.size()) return;  // not taken yet: read as it is later
  const qsizetype length = TextLength(document_);
  if (position + removed <= text_.size() && position + added <= length) {
    QTextCursor range(document_);
    range.setPosition(position);
    range.setPosition(position + added, QTextCursor::KeepAnchor);
    text_.replace(position, removed, range.selectedText());
  } else {
    text_.truncate(position);  // read again from here
  }
}

void TextSnapshot::deliver() {
  delivered_ = true;
  // Whatever the change signals said, the text handed on is the document's own.
  if (text_.size() != TextLength(document_)) text_ = document_->toRawText();
  auto done = std::move(done_);
  QString text = std::move(text_);
  deleteLater();
  done(std::move(text));
}

}  // namespace tarvil
