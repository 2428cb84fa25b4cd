/*
 * Accepts drags that carry a local file and hands the first such file to the `open` callback once
 * the drop is over; drags with no local file are passed on to the watched object untouched.
 * `watch` installs the filter on each target, and `DroppedFile` decides both whether a drag is
 * accepted and which file is opened.
 */
#include "editor/file_drop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace tarvil {

FileDrop::FileDrop(std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), open_(std::move(open)) {}

void FileDrop::watch(QObject* target) { target->installEventFilter(this); }

QString FileDrop::DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  // Non-local URLs, and local ones with an empty path, are skipped, so a drag of web links or
  // plain text yields empty and is left alone.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile();
  return {};
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DroppedFile(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = DroppedFile(drop->mimeData());
      if (file.isEmpty()) break;
      drop->acceptProposedAction();
      // Opened after the drop has finished: a question or an error box must not
      // run inside the drag-and-drop loop of the source application.
      QTimer::singleShot(0, this, [this, file] { open_(file); });
      return true;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarvil
