#pragma once
// The typing switches of the Сервис menu: "Русская типографика" (quotes,
// dashes and the ellipsis as they are typed; tarvil.ini) and "Режим словаря при
// запуске" (dictionary mode on at every start: configP.ini's Clovar line, the
// same switch as the parameters window's check box).

#include <QObject>

#include "system/program_dir.h"

class QAction;
class QMenu;
class QWidget;

namespace tarvil {

class Prompter;
class TypingEngine;

class TypingSettings : public QObject {
  Q_OBJECT
 public:
  // Puts the two check items into `serviceMenu` in front of `before`.
  TypingSettings(QWidget* window, TypingEngine& engine, QMenu* serviceMenu, QAction* before,
                 Prompter& prompter, const ProgramFolder& folder);

  // Reads the switches and the user's abbreviations; run once the program
  // folder is known. `modeAtStart` is the Clovar line of the parameters the
  // window has loaded.
  void start(bool modeAtStart);
  // Switch now; kept when `remember` (a failed write is shown).
  void setTypography(bool on, bool remember = true);
  void setModeAtStart(bool on, bool remember = true);
  bool modeAtStart() const;

  QAction* typographyAction() const { return typography_; }
  QAction* modeAtStartAction() const { return modeAtStart_; }

 private:
  // Words of the user's own written with a dot that ends no sentence, one a
  // line in the program folder (UTF-8, or code page 1251).
  void loadAbbreviations();

  QWidget* window_;
  Prompter& prompter_;
  const ProgramFolder folder_;
  TypingEngine& engine_;
  QAction* typography_;
  QAction* modeAtStart_;
};

}  // namespace tarvil
