/*
 * Scales the text area's font by a percentage, clamped between kMinPercent and kMaxPercent, over a
 * base font taken at construction. Ctrl+wheel on the viewport and the zoom methods all go through
 * setPercent, which raises zooming_ while it sets the font. That lets the event filter tell its
 * own FontChange apart from a font set from outside, which becomes the new base at 100%.
 */
#include "editor/text_zoom.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tarvil {

TextZoom::TextZoom(QPlainTextEdit* textArea)
    : QObject(textArea), textArea_(textArea), viewport_(textArea->viewport()), base_(textArea->font()) {
  textArea_->installEventFilter(this);
  viewport_->installEventFilter(this);
}

void TextZoom::setPercent(int percent) {
  percent = std::clamp(percent, kMinPercent, kMaxPercent);
  if (percent == percent_) return;
  percent_ = percent;
  QFont font = base_;
  // A pixel-sized font scales its pixel size, otherwise the point size; for example 12 pt at 150%
  // gives 18, and neither goes below 4.
  if (base_.pixelSize() > 0)
    font.setPixelSize(std::max(4, static_cast<int>(std::lround(base_.pixelSize() * percent / 100.0))));
  else if (base_.pointSizeF() > 0)
    font.setPointSizeF(std::max(4.0, base_.pointSizeF() * percent / 100.0));
  zooming_ = true;
  textArea_->setFont(font);
  zooming_ = false;
  emit changed(percent_);
}

bool TextZoom::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textArea_ && event->type() == QEvent::FontChange && !zooming_) {
    base_ = textArea_->font();  // a font chosen in the parameters or the font dialog
    percent_ = 100;
    emit changed(percent_);
  }
  if (watched == viewport_ && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      wheel_ += wheel->angleDelta().y();
      // Wheel turns add up in wheel_: two 60-unit touchpad steps make one zoomIn, and any
      // remainder waits for the next event.
      for (; wheel_ >= 120; wheel_ -= 120) zoomIn();
      for (; wheel_ <= -120; wheel_ += 120) zoomOut();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvil
