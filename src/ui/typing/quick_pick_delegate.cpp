/*
 * Paints each row of the word list in a rectangle moved right by numberWidth, draws the row's
 * number into the freed strip at the left, and widens sizeHint by the same amount, so numbered and
 * unnumbered rows keep their words in one column.
 */
#include "typing/quick_pick_delegate.h"

#include <QFontMetrics>
#include <QPainter>

namespace tarvil {

int QuickPickDelegate::numberWidth(const QFont& font) {
  // Width of a digit and a space in this font plus two pixels, which paint spends on the number's
  // indent.
  return QFontMetrics(font).horizontalAdvance(QStringLiteral("8 ")) + 2;
}

void QuickPickDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const int room = numberWidth(option.font);
  QStyleOptionViewItem shifted(option);
  shifted.rect.setLeft(option.rect.left() + room);
  // Filled before the base paint, which only sees the shifted rectangle.
  if (option.state & QStyle::State_Selected)  // one band across the whole line
    painter->fillRect(option.rect, option.palette.highlight());
  QStyledItemDelegate::paint(painter, shifted, index);
  // A note ("Можно добавить!") is no line to take: it has no number.
  if (index.row() >= kNumbered || !(index.flags() & Qt::ItemIsSelectable)) return;
  painter->save();
  painter->setFont(option.font);
  painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                        : QColor(0x80, 0x80, 0x80));
  QRect numberRect = option.rect;
  numberRect.setWidth(room);
  painter->drawText(numberRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    QString::number(index.row() + 1));
  painter->restore();
}

QSize QuickPickDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.rwidth() += numberWidth(option.font);
  return size;
}

}  // namespace tarvil
