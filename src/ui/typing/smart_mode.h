#pragma once
// Smart suggestions in the window: the "Умные подсказки" switch (kept in
// tarvil.ini), the counts loaded off the window's thread and written back,
// learning from the user's texts and forgetting what was learned.

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "suggest/counts_files.h"

#include "system/program_dir.h"

class QAction;
class QTimer;
class QWidget;

namespace tarvil {

class DictionarySession;
class Prompter;
class TarvilIni;

class SmartMode : public QObject {
  Q_OBJECT
 public:
  // The learned counts are kept in `folder`. Without `settings`, the mode keeps a
  // tarvil.ini reader of its own there.
  SmartMode(QWidget* window, DictionarySession& session, QAction* toggle, Prompter& prompter,
            const ProgramFolder& folder, TarvilIni* settings = nullptr);

  // Reads the switch from tarvil.ini and starts loading the counts.
  void start();
  bool isOn() const;
  // Switches the mode and keeps the choice in tarvil.ini when `remember`.
  void setOn(bool on, bool remember = true);
  bool countsLoaded() const { return loaded_; }
  // Writes the learned counts when they changed. False (the user told) on failure.
  bool save();
  // "Обучить на текстах…": files chosen by the user, with progress and cancel.
  void teach();
  // Learns from `paths` as teach() does after the file dialog.
  void learnFrom(const QStringList& paths);
  // "Забыть выученное": asks, then clears the learned counts and their file.
  void forget();
  bool learning() const { return learning_ != nullptr; }
  // Before the window closes: while learning from texts, asks whether to stop
  // it (what was learned so far is kept). False when the user stays.
  bool mayClose();

  QString learnedFile() const;
  static QString baseFile();

 signals:
  void countsReady();
  void learningFinished();

 private:
  void learnNext();
  void readNextFile();
  void finishLearning(bool cancelled);

  QWidget* window_;
  Prompter& prompter_;
  const ProgramFolder folder_;
  DictionarySession& session_;
  TarvilIni* settings_;
  QAction* toggle_;
  QTimer* saveTimer_;
  bool loaded_ = false;
  std::uint64_t savedChanges_ = 0;
  LearnedOnDisk onDisk_;  // the learned file as last read or written
  // Learning in slices so that the window stays responsive.
  struct Learning;
  Learning* learning_ = nullptr;
};

}  // namespace tarvil
