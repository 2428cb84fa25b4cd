#pragma once
// "Файл → Недавние": the files opened or saved last, newest first, kept in
// tarvil.ini. A file that is no longer there is shown as such and, when chosen,
// explained and taken off the list.

#include <QObject>
#include <QString>
#include <functional>

class QMenu;

namespace tarvil {

class Prompter;
class TarvilIni;

class RecentFiles : public QObject {
  Q_OBJECT
 public:
  // `open` opens a chosen file as "Открыть..." would (it asks about unsaved text).
  RecentFiles(QMenu* menu, std::function<void(const QString&)> open, TarvilIni& settings, Prompter& prompter,
              QObject* parent);

  // Puts `path` first (made absolute); the oldest beyond ten drops off.
  void note(const QString& path);
  QStringList files() const;
  // Rebuilds the menu from tarvil.ini (done each time it opens).
  void fill();

 private:
  void choose(const QString& path);

  QMenu* menu_;
  std::function<void(const QString&)> open_;
  TarvilIni& settings_;
  Prompter& prompter_;
  bool listNotWrittenShown_ = false;
};

}  // namespace tarvil
