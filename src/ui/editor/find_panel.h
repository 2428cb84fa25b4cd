#pragma once
// The find and replace panel below the text area: «Найти», «Заменить на», the
// three options and the four buttons, each with its mnemonic, and a line that
// says what the last command did. It holds no logic: FindReplace drives it.

#include <QWidget>

#include "text/find_text.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvil {

class FindPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FindPanel(QWidget* parent);

  QString needle() const;
  QString replacement() const;
  FindOptions options() const;
  void setNeedle(const QString& text);
  // Puts the caret into «Найти» with its text selected.
  void focusNeedle();
  // What the last command did; `failure` shows it as a failure.
  void setNote(const QString& text, bool failure = false);
  QString note() const;

 signals:
  void findNext();
  void findPrevious();
  void replaceOne();
  void replaceAll();
  void closed();
  // The phrase or an option changed.
  void searchChanged();

 private:
  QLineEdit* needle_;
  QLineEdit* replacement_;
  QCheckBox* yoIsYe_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QLabel* note_;
};

}  // namespace tarvil
