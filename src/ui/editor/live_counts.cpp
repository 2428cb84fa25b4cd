/*
 * Counts the words and characters of a QPlainTextEdit's document for an ElidedLabel. Each block
 * holds a LineCounts as user data. It adds its counts to a shared total when made and removes them
 * when deleted, so the total follows blocks as they are replaced or removed. noteChange widens a
 * dirty range of positions and starts a timer. refresh recounts that range in time-limited slices
 * and calls show once nothing is left to count.
 */
#include "editor/live_counts.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "app/elided_label.h"
#include "text/qtext.h"
#include "texts/document.h"

namespace tarvil {
namespace {

// Points into the QString's own UTF-16 buffer, so the view is valid only while that string lives
// unchanged; callers keep the text in a local for the whole count.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The counts of one line, kept in the line itself.
class LineCounts : public QTextBlockUserData {
 public:
  // When a block's data is replaced, the new counts join the total before the deleted old ones
  // leave, so the total ends correct.
  LineCounts(std::shared_ptr<TextCounts> total, const TextCounts& counts)
      : total_(std::move(total)), counts_(counts) {
    *total_ += counts_;
  }
  ~LineCounts() override { *total_ -= counts_; }
  const TextCounts& counts() const { return counts_; }

 private:
  std::shared_ptr<TextCounts> total_;
  TextCounts counts_;
};

// 1234567 as «1 234 567», with no-break spaces.
QString Grouped(std::int64_t n) {
  QString digits = QString::number(n);
  // Steps back three digits at a time from the right; an insert at i leaves the digits left of i
  // in place, so the next i still points right. It stops before a leading minus, so -123 stays as
  // it is.
  for (qsizetype i = digits.size() - 3; i > 0 && digits.at(i - 1) != QLatin1Char('-'); i -= 3)
    digits.insert(i, QChar(0x00A0));
  return digits;
}

}  // namespace

LiveCounts::LiveCounts(QPlainTextEdit* textArea, ElidedLabel* label, QObject* parent)
    : QObject(parent), textArea_(textArea), label_(label), total_(std::make_shared<TextCounts>()) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  slices_.setSingleShot(true);
  slices_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, [this] { refresh(20); });
  connect(&slices_, &QTimer::timeout, this, [this] { refresh(20); });
  QTextDocument* document = textArea_->document();
  connect(document, &QTextDocument::contentsChange, this, &LiveCounts::noteChange);
  connect(textArea_, &QPlainTextEdit::selectionChanged, this, &LiveCounts::noteSelection);
  noteChange(0, 0, document->characterCount());
}

LiveCounts::~LiveCounts() {
  // The lines' counts outlive this object in the document; they only touch the shared total.
}

void LiveCounts::noteChange(int position, int removed, int added) {
  // Follows the part still to count through the change, then adds the changed part.
  auto moved = [&](int x) {
    if (x <= position) return x;
    return x >= position + removed ? x + added - removed : position + added;
  };
  if (dirtyFrom_ < 0) {
    dirtyFrom_ = position;
    dirtyEnd_ = position + added;
  } else {
    // Example: dirty 10..20, then 2 characters removed and 7 added at 5: the bounds move to 15 and
    // 25, and the range becomes 5..25.
    dirtyFrom_ = std::min(moved(dirtyFrom_), position);
    dirtyEnd_ = std::max(moved(dirtyEnd_), position + added);
  }
  // A timer already running is left alone, so further keystrokes do not push the refresh back.
  if (!timer_.isActive() && !slices_.isActive()) timer_.start();
}

void LiveCounts::noteSelection() {
  if (!timer_.isActive() && !slices_.isActive()) timer_.start();
}

void LiveCounts::refreshNow() {
  timer_.stop();
  slices_.stop();
  refresh(-1);
}

void LiveCounts::refresh(int budgetMs) {
  QElapsedTimer clock;
  clock.start();
  QTextDocument* document = textArea_->document();
  if (dirtyFrom_ >= 0) {
    // A start past the document's end finds no block, so counting begins at the last one.
    QTextBlock block = document->findBlock(std::max(dirtyFrom_, 0));
    if (!block.isValid()) block = document->lastBlock();
    int checked = 0;
    while (block.isValid() && block.position() <= dirtyEnd_) {
      const QString text = block.text();
      block.setUserData(new LineCounts(total_, CountText(View(text))));  // the old counts leave
      block = block.next();
      // The clock is read only every 256 blocks; a negative budget never breaks the loop.
      if (budgetMs >= 0 && (++checked & 255) == 0 && clock.elapsed() >= budgetMs) break;
    }
    if (block.isValid() && block.position() <= dirtyEnd_) {
      // Resumes at the first uncounted block; the label is not updated until every block in the
      // range is counted.
      dirtyFrom_ = block.position();
      slices_.start();  // the rest after the window's events
      return;
    }
    dirtyFrom_ = -1;
  }
  show();
}

TextCounts LiveCounts::selectionCounts() const {
  const QTextCursor cursor = textArea_->textCursor();
  const int start = cursor.selectionStart(), end = cursor.selectionEnd();
  TextCounts counts;
  const QTextDocument* document = textArea_->document();
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
       block = block.next()) {
    // Offsets within the block, clipped to the selection and without the block separator:
    // selection 5..12 over a block at 0 of length 10 gives 5..9, and a next block at 10 gives
    // 0..2.
    const int from = std::max(start - block.position(), 0);
    const int to = std::min(end - block.position(), block.length() - 1);
    if (from >= to) continue;
    const auto* line = dynamic_cast<const LineCounts*>(block.userData());
    // A fully selected block reuses its stored counts; a partly selected one, or one without them,
    // is counted afresh.
    if (line && from == 0 && to == block.length() - 1) {
      counts += line->counts();
    } else {
      const QString text = block.text();
      counts +=
          CountText(View(text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    }
  }
  return counts;
}

void LiveCounts::show() {
  const bool selection = textArea_->textCursor().hasSelection();
  const TextCounts counts = selection ? selectionCounts() : *total_;
  label_->setText(Describe(counts, selection));
  const QString brief = DescribeBriefly(counts, selection);
  label_->setShorterText(brief);
  label_->setToolTip(label_->text());
  emit refreshed();
}

QString LiveCounts::Describe(const TextCounts& counts, bool selection) {
  return UiText(texts::kCountsFull)
      .arg(selection ? UiText(texts::kWordsSelected) : UiText(texts::kWords), Grouped(counts.words),
           Grouped(counts.characters), Grouped(counts.nonSpace));
}

QString LiveCounts::DescribeBriefly(const TextCounts& counts, bool selection) {
  return UiText(texts::kCountsShort)
      .arg(selection ? UiText(texts::kSelected) : QString(), Grouped(counts.words),
           Grouped(counts.characters), Grouped(counts.nonSpace));
}

}  // namespace tarvil
