#pragma once
// The typing switches of the Сервис menu kept in tarvil.ini: "Русская
// типографика" (quotes, dashes and the ellipsis as they are typed) and "Режим
// словаря при запуске" (dictionary mode on at every start).

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace tarvil {

class TypingEngine;

class TypingSettings : public QObject {
  Q_OBJECT
 public:
  // Puts the two check items into `serviceMenu` in front of `before`.
  TypingSettings(QWidget* window, TypingEngine& engine, QMenu* serviceMenu, QAction* before);

  // Reads the switches from tarvil.ini; run once the program folder is known.
  void start();
  // Switch now; kept in tarvil.ini when `remember` (a failed write is shown).
  void setTypography(bool on, bool remember = true);
  void setModeAtStart(bool on, bool remember = true);
  bool modeAtStart() const;

  QAction* typographyAction() const { return typography_; }
  QAction* modeAtStartAction() const { return modeAtStart_; }

 private:
  QWidget* window_;
  TypingEngine& engine_;
  QAction* typography_;
  QAction* modeAtStart_;
};

}  // namespace tarvil
