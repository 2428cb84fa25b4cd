#pragma once
// The program's help: Russian pages help/<topic>.htm beside the executable,
// shown in the program's own help window.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tarvil {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // The one help window, created on first use.
  static HelpWindow* instance();
  void showTopic(const QString& topic);
  QString currentTopic() const { return topic_; }
  QTextBrowser* browser() const { return browser_; }

 private:
  HelpWindow();
  QTextBrowser* browser_;
  QString topic_;
};

// Opens a topic: "overview", "22" (parameters) or "3" (dictionary editor).
void ShowHelpTopic(const QString& topic);
// The folder of the help pages, ending in '/'.
QString HelpFolder();

}  // namespace tarvil
