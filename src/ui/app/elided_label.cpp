/*
 * Paints the label's text itself, cut to the contents width with a trailing ellipsis. When a
 * shorter wording is set and the whole text does not fit, the shorter wording is cut instead. Both
 * size hints add 10 pixels to the measured width.
 */
#include "app/elided_label.h"

#include <QPainter>

namespace tarvil {

QSize ElidedLabel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 10, QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const {
  const QSize whole = QLabel::sizeHint();
  if (shorter_.isEmpty()) return whole;
  return {fontMetrics().horizontalAdvance(shorter_) + 10, whole.height()};
}

void ElidedLabel::setShorterText(const QString& text) {
  shorter_ = text;
  updateGeometry();
  update();
}

QString ElidedLabel::shownText() const {
  const int width = contentsRect().width();
  const QString whole = text();
  // Example: at width 100, a whole text 150 wide with a shorter wording 80 wide shows the shorter
  // wording uncut; a whole text 90 wide is shown unchanged.
  if (shorter_.isEmpty() || fontMetrics().horizontalAdvance(whole) <= width)
    return fontMetrics().elidedText(whole, Qt::ElideRight, width);
  return fontMetrics().elidedText(shorter_, Qt::ElideRight, width);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

}  // namespace tarvil
