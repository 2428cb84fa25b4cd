#pragma once
// A status bar panel that shortens its text with "…" when the window is too
// narrow for it, instead of running over its neighbour. text() keeps the whole text.
// A shorter wording, when set, is shown before the whole text is cut.

#include <QLabel>

namespace tarvil {

class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override;
  // As wide as the shorter wording when there is one.
  QSize sizeHint() const override;
  void setShorterText(const QString& text);
  // What the panel shows at its present width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString shorter_;
};

}  // namespace tarvil
