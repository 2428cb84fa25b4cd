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
  using UrlOpener = std::function<void(const QUrl&)>;
  // `openUrl` opens the links; by default in the desktop's browser.
  explicit AboutBox(QWidget* parent = nullptr, UrlOpener openUrl = OpenInBrowser);

  static const QUrl kProgramPage;
  static const QUrl kMakerPage;
  static void OpenInBrowser(const QUrl& url);

  void okClicked();
  void openProgramPage();
  void openMakerPage();

 private:
  UrlOpener openUrl_;
};

}  // namespace tarvil
