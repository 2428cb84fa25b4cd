#pragma once
// The «Документы» tab of the parameters: the encoding and line ends of new
// documents and whether the last document is opened at start, kept in tarvil.ini.

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace tarvil {

class Prompter;
class TarvilIni;

class DocumentsTab : public QWidget {
  Q_OBJECT
 public:
  // The choices are read from and written to `settings`; `prompter` tells a failed write.
  DocumentsTab(TarvilIni& settings, Prompter& prompter, QWidget* parent = nullptr);
  bool utf8Chosen() const;
  // Writes the choice; false (the user told) when tarvil.ini could not be written.
  bool apply();
  void showDefaults();

 private:
  QRadioButton* cp1251_;
  QRadioButton* utf8_;
  QCheckBox* reopenLast_;
  TarvilIni* settings_;
  Prompter& prompter_;
};

}  // namespace tarvil
