/*
 * Converts text area lines to cp1251 bytes on demand and caches only the last one, keyed by block
 * position and the document's block count, patched in place or dropped by contentsChange; watch()
 * reattaches that handler whenever the text area gets a new document.
 */
#include "typing/text_area_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "text/cp1251.h"

namespace tarvil {
namespace {

constexpr unsigned char kNoCode = 0x98;  // stands for a character without a code
constexpr int kPatchedAtMost = 256;      // longer insertions: the line is read again

unsigned char UnitByte(QChar ch) {
  unsigned char b;
  return cp1251::FromUnicode(ch.unicode(), b) ? b : kNoCode;
}

}  // namespace

TextAreaLines::TextAreaLines(QPlainTextEdit* textArea) : QObject(textArea), textArea_(textArea) {}

void TextAreaLines::watch() const {
  QTextDocument* document = textArea_->document();
  if (document == document_) return;
  QObject::disconnect(connection_);
  document_ = document;
  connection_ = connect(document, &QTextDocument::contentsChange, this,
                        [this](int from, int removed, int added) { changed(from, removed, added); });
  forget();
}

void TextAreaLines::changed(int from, int removed, int added) const {
  if (blockPosition_ < 0) return;
  const int end = blockPosition_ + static_cast<int>(bytes_.size());  // the line's end before the change
  const int count = document_->blockCount();
  // The patch is kept only for a change inside the kept line that adds no line and at most
  // kPatchedAtMost characters; anything else drops the cache and the next bytesOf reads the line
  // again.
  if (count != blockCount_ || from < blockPosition_ || from + removed > end || added > kPatchedAtMost) {
    forget();
    return;
  }
  const QTextBlock block = document_->findBlock(blockPosition_);
  // A 10-byte line losing 2 and gaining 3 must now be 11 bytes; block.length() counts the block
  // separator, hence the minus one.
  const std::size_t length =
      bytes_.size() - static_cast<std::size_t>(removed) + static_cast<std::size_t>(added);
  if (block.position() != blockPosition_ || static_cast<std::size_t>(block.length() - 1) != length) {
    forget();
    return;
  }
  std::string inserted(static_cast<std::size_t>(added), '\0');
  for (int i = 0; i < added; ++i)
    inserted[static_cast<std::size_t>(i)] = static_cast<char>(UnitByte(document_->characterAt(from + i)));
  bytes_.replace(static_cast<std::size_t>(from - blockPosition_), static_cast<std::size_t>(removed),
                 inserted);
}

const std::string& TextAreaLines::bytesOf(const QTextBlock& block) const {
  watch();
  // Cache hit: same block start and length, kept current by changed().
  if (blockPosition_ == block.position() && bytes_.size() == static_cast<std::size_t>(block.length() - 1))
    return bytes_;
  const QString text = block.text();
  bytes_.resize(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i)
    bytes_[static_cast<std::size_t>(i)] = static_cast<char>(UnitByte(text[i]));
  blockPosition_ = block.position();
  blockCount_ = document_->blockCount();
  return bytes_;
}

std::string TextAreaLines::line(int number) const {
  // A line number beyond the document gives an empty string.
  const QTextBlock block = textArea_->document()->findBlockByNumber(number);
  if (!block.isValid()) return {};
  return bytesOf(block);
}

int TextAreaLines::lineCount() const { return textArea_->document()->blockCount(); }

}  // namespace tarvil
