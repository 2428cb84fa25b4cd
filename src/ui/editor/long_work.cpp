/*
 * Runs long work on the GUI thread while showing a non-modal progress dialog and swallowing the
 * window's input. Each LongWork pushes itself on a stack through current and outer_, and only the
 * innermost one filters events. Destruction pops it, so works must end in reverse order of
 * creation. A close of the window during the work is held back and asked for again once the
 * outermost work ends.
 */
#include "editor/long_work.h"
#include "text/qtext.h"
#include "texts/document.h"
#include "texts/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>

namespace tarvil {
namespace {

LongWork* current = nullptr;  // the innermost work running; all of it is on the window's thread

// The user's input: held off from the busy window while the work runs.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::ContextMenu: return true;
    default: return false;
  }
}

}  // namespace

LongWork::LongWork(QWidget* window, const QString& label, bool cancellable)
    : window_(window), label_(label), dialog_(new QProgressDialog(window)), outer_(current) {
  current = this;
  dialog_->setObjectName(QStringLiteral("LongWorkProgress"));
  dialog_->setWindowTitle(UiText(texts::kProgramName));
  dialog_->setLabelText(label);
  dialog_->setRange(0, 1000);
  if (cancellable)
    dialog_->setCancelButtonText(UiText(texts::kCancelWork));
  else
    dialog_->setCancelButton(nullptr);
  dialog_->setMinimumDuration(300);
  // The dialog stays up at 1000 and after a cancel, until the destructor deletes it.
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setValue(0);
  qApp->installEventFilter(this);
}

LongWork::~LongWork() {
  qApp->removeEventFilter(this);
  delete dialog_;
  current = outer_;
  // A close held back by eventFilter: a nested work hands it to the outer one, and the outermost
  // posts it so it runs after this work has returned.
  if (closeRequested_ && window_) {
    if (outer_)
      outer_->closeRequested_ = true;  // the outer work asks once it ends
    else
      QTimer::singleShot(0, window_, [window = window_] {
        if (window) window->close();
      });
  }
}

void LongWork::progress(int permille) {
  dialog_->setValue(permille);
  QCoreApplication::processEvents();
}

bool LongWork::cancelled() const { return dialog_->wasCanceled(); }

void LongWork::runAside(const std::function<void()>& job) {
  QEventLoop loop;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    job();
    finished = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Switches to a busy indicator only when progress() has never moved the figure.
  if (dialog_->maximum() == 1000 && dialog_->value() <= 0) dialog_->setRange(0, 0);  // busy, no figure
  while (!finished) loop.exec();
  worker.join();
}

bool LongWork::running(const QWidget* window) {
  for (const LongWork* work = current; work; work = work->outer_)
    if (work->window_ == window) return true;
  return false;
}

bool LongWork::eventFilter(QObject* watched, QEvent* event) {
  // Only the innermost work filters, and only events sent to widgets; once the window is gone
  // nothing is held.
  if (this != current || !watched->isWidgetType() || !window_) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != window_) return false;  // the dialog itself and other windows
  // The close is refused every time; the first refusal adds the note to the label and shows the
  // dialog at once, without waiting for its minimum duration.
  if (event->type() == QEvent::Close && widget == window_) {
    event->ignore();
    if (!closeRequested_) {
      closeRequested_ = true;
      dialog_->setLabelText(label_ + UiText(texts::kWindowClosesWhenDone));
      dialog_->show();
    }
    return true;
  }
  return IsInput(event->type());
}

}  // namespace tarvil
