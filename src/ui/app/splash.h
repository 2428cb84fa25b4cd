#pragma once
// The splash window: the title picture with the user's name for five seconds
// before the main window is created.

#include <QWidget>

class QLabel;
class QTimer;

namespace tarvil {

class SplashScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SplashScreen(QWidget* parent = nullptr);
  QTimer* timer() const { return closeTimer; }

 private:
  void setUp();
  void closeSplash();

  QLabel* picture;
  QLabel* userLabel;
  QLabel* organizationLabel;
  QLabel* creditsLabel;
  QTimer* closeTimer;
};

}  // namespace tarvil
