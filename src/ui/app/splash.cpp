#include "app/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "app/title_picture.h"
#include "system/user_name.h"

namespace tarvil {

TLogo::TLogo(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Logo"));
  setFixedSize(600, 300);
  QFont base(QStringLiteral("Tahoma"));
  base.setPixelSize(11);
  setFont(base);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 600, 300);
  Image1->setScaledContents(true);
  Image1->setPixmap(TitlePicture());

  auto label = [this](const char* name, int x, int y, int w, int h) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    return l;
  };
  Label1 = label("Label1", 336, 136, 260, 16);
  Label2 = label("Label2", 336, 157, 260, 16);
  sLabelFX1 = label("sLabelFX1", 336, 182, 244, 45);
  sLabelFX1->setText(QStringLiteral("Программист: команда Тарвиль\n\nТарвиль, 2009"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(5000);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TLogo::Timer1Timer);

  FormCreate();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  Timer1->start();
}

void TLogo::FormCreate() {
  Label1->setText(QStringLiteral("User: ") + QString::fromStdString(CurrentUserName()));
  // There is no organisation on a Linux account.
  Label2->setText(QStringLiteral("Organization: "));
}

void TLogo::Timer1Timer() {
  Timer1->stop();
  hide();
}

}  // namespace tarvil
