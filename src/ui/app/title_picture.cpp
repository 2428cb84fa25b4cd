/*
 * Paints the program's title picture in code: a diagonal light gradient, four translucent wave
 * bands along the bottom, then the program title and its motto. It is drawn at 900 x 600; the
 * splash and the about box scale it to their own sizes.
 */
#include "app/title_picture.h"
#include "text/qtext.h"
#include "texts/window.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvil {

QPixmap TitlePicture() {
  QPixmap pixmap(900, 600);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 900, 600);
  sky.setColorAt(0.0, QColor(0xe8, 0xf1, 0xf5));
  sky.setColorAt(1.0, QColor(0xb9, 0xd3, 0xdc));
  p.fillRect(pixmap.rect(), sky);

  // Soft waves along the bottom, like lines of a page seen from afar.
  for (int i = 0; i < 4; ++i) {
    QPainterPath wave;
    // The bands start at y = 430, 470, 510 and 550, with alpha 40, 65, 90 and 115. Each is drawn
    // over the earlier ones, so the bottom grows darker.
    const int y = 430 + i * 40;
    wave.moveTo(0, y);
    wave.cubicTo(250, y - 50, 600, y + 50, 900, y - 10);
    wave.lineTo(900, 600);
    wave.lineTo(0, 600);
    wave.closeSubpath();
    p.fillPath(wave, QColor(0x5c, 0x8d, 0x9c, 40 + i * 25));
  }

  // Fonts are asked for by family name; when a family is missing, Qt substitutes another, so the
  // text's width can vary.
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(110);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(0x2f, 0x4f, 0x5a));
  p.drawText(QRect(60, 60, 800, 150), Qt::AlignLeft | Qt::AlignVCenter, UiText(texts::kProgramTitle));

  QFont sub(QStringLiteral("DejaVu Sans"));
  sub.setPixelSize(30);
  p.setFont(sub);
  p.setPen(QColor(0x3f, 0x66, 0x72));
  p.drawText(QRect(66, 200, 800, 50), Qt::AlignLeft | Qt::AlignVCenter, UiText(texts::kProgramMotto));
  return pixmap;
}

}  // namespace tarvil
