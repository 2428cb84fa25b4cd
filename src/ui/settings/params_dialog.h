#pragma once
// "Параметры поведения программы": edits configP.ini. A chosen font is offered
// to the main window at once (fontChosen); OK hands the table to the main
// window's ApplyParams and writes it.

#include <QDialog>
#include <QFont>
#include <optional>

#include "settings/param_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvil {

// A parameter of configP.ini named as this dialog shows it («Шрифт текста»),
// for messages about the file.
QString ParameterTitle(int index);

class TForm1;
class DocumentsTab;

class TFormParams : public QDialog {
  Q_OBJECT
 public:
  explicit TFormParams(TForm1* mainWindow);

  void sButton1Click();  // text font
  void sButton3Click();  // word-list font
  void ChSaveDocClick();
  void BOKClick();
  void BCancelClick();
  void sButton2Click();  // defaults

 signals:
  void textFontChosen(const QFont& font);
  void listFontChosen(const QFont& font);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  // Shows `table`'s values in the controls (the sign groups always open as the defaults).
  void showTable(const ParamTable& table);

  TForm1* main_;
  QTabWidget* sPageControl1;
  QCheckBox* ChClovar;
  QCheckBox* ChSmart;
  QLabel* FontText;
  QLabel* FontClovar;
  QCheckBox* ChSaveDoc;
  QComboBox* PeriodSaveComboBox;
  QLineEdit* Edits[5];
  QComboBox* KV_K_CLOVAR;
  QComboBox* KV_SELECT_CLOVA;
  QComboBox* KV_EXIT_CLOVAR;
  QComboBox* KV_ADD_CLOVA;
  QComboBox* KV_ON_OFF_CLOVAR;
  // The character sets the file gave the two fonts: Qt fonts have none, and OK
  // writes back what was read.
  std::optional<int> textCharset_;
  std::optional<int> listCharset_;
  ParamTable read_;  // the file as the dialog opened it
  DocumentsTab* documentsTab_;
  bool escapePressed_ = false;
};

}  // namespace tarvil
