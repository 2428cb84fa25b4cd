#pragma once
// "Параметры поведения программы": edits configP.ini. OK applies what it can to
// the running main window at once and writes the whole table.

#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvil {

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();

  TForm1* main_;
  QTabWidget* sPageControl1;
  QCheckBox* ChClovar;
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
  QFont FontDialog1;  // the font the font dialog shows next
  DocumentsTab* documentsTab_;
};

}  // namespace tarvil
