#pragma once
// Long work done on the window's thread in slices (a large paste, opening or
// saving a large document): a progress dialog shows how far it is, the window
// keeps painting and answering, and the user's input to it is held off so that
// nothing is typed into a half-inserted text. A request to close the window
// meanwhile is not lost: the dialog says so, and the window is asked to close
// again once the work has ended.
//
// Not a modal dialog on purpose: a window blocked by a modal dialog drops the
// desktop's close request without a word.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

namespace tarvil {

class LongWork : public QObject {
  Q_OBJECT
 public:
  // `label` says what is being done ("Вставка текста…"); without `cancellable`
  // the dialog has no cancel button.
  LongWork(QWidget* window, const QString& label, bool cancellable);
  ~LongWork() override;

  // How far the work is, 0..1000; lets the window's events run.
  void progress(int permille);
  bool cancelled() const;
  // Runs `job` on a thread of its own and returns when it has finished; the
  // window's events run meanwhile. `job` touches no widget and throws nothing.
  void runAside(const std::function<void()>& job);
  // True while some long work runs for `window`.
  static bool running(const QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  QString label_;
  QProgressDialog* dialog_;
  LongWork* outer_;
  bool closeRequested_ = false;
};

}  // namespace tarvil
