#pragma once
// Draws the word list's first eight lines with their numbers 1-8 in front, the
// digits of the Alt+digit chords that take them.

#include <QStyledItemDelegate>

namespace tarvil {

class QuickPickDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kNumbered = 8;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The room the numbers take in front of the words, for `font`.
  static int numberWidth(const QFont& font);
};

}  // namespace tarvil
