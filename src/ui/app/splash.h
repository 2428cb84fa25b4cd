#pragma once
// The splash window: the title picture with the user's name for five seconds
// before the main window is created.

#include <QWidget>

class QLabel;
class QTimer;

namespace tarvil {

class TLogo : public QWidget {
  Q_OBJECT
 public:
  explicit TLogo(QWidget* parent = nullptr);
  QTimer* timer() const { return Timer1; }

 private:
  void FormCreate();
  void Timer1Timer();

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* sLabelFX1;
  QTimer* Timer1;
};

}  // namespace tarvil
