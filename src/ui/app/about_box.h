#pragma once
// "О программе": the title picture and two links. Each opening makes a new box;
// OK hides the box it belongs to.

#include <QDialog>
#include <QUrl>
#include <functional>

namespace tarvil {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);

  static const QUrl kProgramPage;
  static const QUrl kMakerPage;
  // How links are opened; tests replace it.
  static std::function<void(const QUrl&)> openUrl;

  void okClicked();
  void openProgramPage();
  void openMakerPage();
};

}  // namespace tarvil
