#pragma once
// The words and characters of the document (or of the selection) in the status
// bar. A key stroke only notes which part of the text changed and starts the
// timer; when it fires, only the lines in that part are counted again: every
// line keeps its own counts, and the total follows as lines come and go. A
// large new text (an opened or pasted document) is counted a slice at a time
// between the window's events.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "text/text_counts.h"

class QPlainTextEdit;
class QTextBlock;

namespace tarvil {

class ElidedLabel;

class LiveCounts : public QObject {
  Q_OBJECT
 public:
  // At most this long after a change the counts are shown.
  static constexpr int kDelayMs = 300;

  LiveCounts(QPlainTextEdit* textArea, ElidedLabel* label, QObject* parent);
  ~LiveCounts() override;

  // Counts of the whole text as of the last refresh.
  TextCounts total() const { return *total_; }
  // Nothing changed since the counts were last shown.
  bool upToDate() const { return dirtyFrom_ < 0 && !timer_.isActive() && !slices_.isActive(); }
  // Counts what is left at once and shows it (tests, benchmarks).
  void refreshNow();

  static QString Describe(const TextCounts& counts, bool selection);
  // The same in fewer letters, for a narrow window.
  static QString DescribeBriefly(const TextCounts& counts, bool selection);

 signals:
  void refreshed();

 private:
  void noteChange(int position, int removed, int added);
  void noteSelection();
  // Counts changed lines for at most `budgetMs` (all of them when negative);
  // shows the counts once none are left.
  void refresh(int budgetMs);
  void show();
  TextCounts selectionCounts() const;

  QPlainTextEdit* textArea_;
  ElidedLabel* label_;
  // Shared with the counts each line holds: a line's counts leave the total when
  // the line goes, whoever deletes it.
  std::shared_ptr<TextCounts> total_;
  int dirtyFrom_ = -1, dirtyEnd_ = 0;  // positions of the text still to count
  QTimer timer_;
  QTimer slices_;
};

}  // namespace tarvil
