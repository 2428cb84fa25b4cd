#pragma once
// Files dropped onto the window: the first local file is handed over to be
// opened; dragged text still goes into the text area as before.

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;

namespace tarvil {

class FileDrop : public QObject {
 public:
  // Watches `target` (the window and the text area's viewport).
  FileDrop(std::function<void(const QString&)> open, QObject* parent);
  void watch(QObject* target);
  // The first local file among the dragged URLs, or empty.
  static QString DroppedFile(const QMimeData* data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> open_;
};

}  // namespace tarvil
