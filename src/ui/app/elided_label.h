#pragma once
// A status bar panel that shortens its text with "…" when the window is too
// narrow for it, instead of running over its neighbour. text() keeps the whole text.

#include <QLabel>

namespace tarvil {

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvil
