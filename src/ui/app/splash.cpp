/*
 * Shows a frameless 600 x 300 splash, centred on the primary screen: the title picture fills it,
 * with the user's name and the credits laid over it. A single-shot timer of SplashMs() starts at
 * the end of construction and hides the window when it fires. timer() exposes that timer so a
 * caller can wait for that moment.
 */
#include "app/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "app/title_picture.h"
#include "app/wait_times.h"
#include "system/user_name.h"
#include "text/qtext.h"
#include "texts/window.h"

namespace tarvil {

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Logo"));
  setFixedSize(600, 300);
  QFont base(QStringLiteral("Tahoma"));
  base.setPixelSize(11);
  setFont(base);

  picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setGeometry(0, 0, 600, 300);
  // The 900 x 600 picture is stretched to the 600 x 300 window, so its proportions change.
  picture->setScaledContents(true);
  picture->setPixmap(TitlePicture());

  auto label = [this](const char* name, int x, int y, int w, int h) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    return l;
  };
  userLabel = label("userLabel", 336, 136, 260, 16);
  organizationLabel = label("organizationLabel", 336, 157, 260, 16);
  creditsLabel = label("creditsLabel", 336, 182, 244, 45);
  creditsLabel->setText(UiText(texts::kSplashCredits));

  closeTimer = new QTimer(this);
  closeTimer->setObjectName(QStringLiteral("closeTimer"));
  closeTimer->setInterval(SplashMs());
  closeTimer->setSingleShot(true);
  connect(closeTimer, &QTimer::timeout, this, &SplashScreen::closeSplash);

  setUp();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  closeTimer->start();
}

void SplashScreen::setUp() {
  userLabel->setText(QStringLiteral("User: ") + QString::fromStdString(CurrentUserName()));
  // There is no organisation on a Linux account.
  organizationLabel->setText(QStringLiteral("Organization: "));
}

void SplashScreen::closeSplash() {
  // A caller that checks isActive sees false from here on.
  closeTimer->stop();
  hide();
}

}  // namespace tarvil
