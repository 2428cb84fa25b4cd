#pragma once
// Makes the text area's text bigger or smaller for this session only: the font
// set by the parameters or the font dialog stays what it is (and is never
// written); the zoom is a scale over it, and «Обычный размер» gives it back. A
// new font set from outside starts again at its own size.

#include <QFont>
#include <QObject>

class QPlainTextEdit;

namespace tarvil {

class TextZoom : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStepPercent = 10;
  static constexpr int kMinPercent = 50;
  static constexpr int kMaxPercent = 400;

  explicit TextZoom(QPlainTextEdit* textArea);

  void zoomIn() { setPercent(percent_ + kStepPercent); }
  void zoomOut() { setPercent(percent_ - kStepPercent); }
  void reset() { setPercent(100); }
  int percent() const { return percent_; }
  // The font as set from outside, without the zoom (for printing).
  const QFont& baseFont() const { return base_; }

 signals:
  void changed(int percent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setPercent(int percent);

  QPlainTextEdit* textArea_;
  // Kept apart: while the text area is destroyed its viewport still sends
  // events, and the text area can no longer be asked for it.
  QObject* viewport_;
  QFont base_;
  int percent_ = 100;
  bool zooming_ = false;  // the font changes because of the zoom
  int wheel_ = 0;         // wheel turn not yet a whole step
};

}  // namespace tarvil
