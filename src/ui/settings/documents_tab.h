#pragma once
// The «Документы» tab of the parameters: the encoding and line ends of new
// documents and whether the last document is opened at start, kept in tarvil.ini.

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace tarvil {

class TarvilIni;

class DocumentsTab : public QWidget {
  Q_OBJECT
 public:
  // Without `settings`, the tab keeps a tarvil.ini reader of its own.
  explicit DocumentsTab(QWidget* parent = nullptr, TarvilIni* settings = nullptr);
  bool utf8Chosen() const;
  // Writes the choice; false (the user told) when tarvil.ini could not be written.
  bool apply();
  void showDefaults();

 private:
  QRadioButton* cp1251_;
  QRadioButton* utf8_;
  QCheckBox* reopenLast_;
  TarvilIni* settings_;
};

}  // namespace tarvil
