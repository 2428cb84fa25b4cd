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

class MainWindow;
class DocumentsTab;
class Prompter;

class ParamsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ParamsDialog(MainWindow* mainWindow);

  void chooseTextFont();  // text font
  void chooseListFont();  // word-list font
  void autosaveClicked();
  void okClicked();
  void cancelClicked();
  void restoreDefaults();  // defaults

 signals:
  void textFontChosen(const QFont& font);
  void listFontChosen(const QFont& font);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setUp();
  // Shows `table`'s values in the controls (the sign groups always open as the defaults).
  void showTable(const ParamTable& table);

  MainWindow* main_;
  Prompter& prompter_;  // the window's
  QTabWidget* tabs;
  QCheckBox* dictionaryAtStartBox;
  QCheckBox* smartSuggestionsBox;
  QLabel* textFontSample;
  QLabel* listFontSample;
  QCheckBox* autosaveBox;
  QComboBox* autosavePeriodBox;
  QLineEdit* signGroupEdits[5];
  QComboBox* toListKeyBox;
  QComboBox* selectWordKeyBox;
  QComboBox* leaveListKeyBox;
  QComboBox* addWordKeyBox;
  QComboBox* dictionaryOnOffKeyBox;
  // The character sets the file gave the two fonts: Qt fonts have none, and OK
  // writes back what was read.
  std::optional<int> textCharset_;
  std::optional<int> listCharset_;
  ParamTable read_;  // the file as the dialog opened it
  DocumentsTab* documentsTab_;
  bool escapePressed_ = false;
};

}  // namespace tarvil
