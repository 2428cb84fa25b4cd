/*
 * Ties the smart-suggestion counts of the dictionary session to the window: start() reads the
 * switch and loads base and learned counts on a worker thread, hands them to the session and
 * starts a timer that saves every five minutes when they changed. Learning from files runs as a
 * chain of zero-delay timer calls, each reading one file off the window's thread or learning one
 * slice, with a progress dialog whose cancel is checked before each step. savedChanges_ compared
 * with the session's change count decides whether save() writes.
 */
#include "typing/smart_mode.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrent>
#include <memory>
#include <vector>

#include "app/error_report.h"
#include "app/prompter.h"
#include "dictionaries/dictionary_session.h"
#include "settings/tarvil_ini.h"
#include "suggest/counts_files.h"
#include "system/error.h"
#include "system/program_dir.h"
#include "text/qtext.h"
#include "texts/menus.h"
#include "texts/typing.h"
#include "texts/window.h"

namespace tarvil {

namespace {
const QString kTitle = UiText(texts::kSmartSuggestions);
constexpr int kSaveEveryMs = 5 * 60 * 1000;
constexpr std::size_t kSliceBytes = 256 * 1024;  // learned between two looks at the window

// Result of reading one file on a worker thread: its text, or the error message when reading
// threw.
struct ReadText {
  std::string text;
  QString problem;
};
}  // namespace

// State of one teach run, owned through learning_ from learnFrom until finishLearning or mayClose
// deletes it.
struct SmartMode::Learning {
  QStringList paths;
  std::vector<qint64> sizes;  // of each file, as chosen
  int file = -1;              // the file being learned
  std::string text;           // its text, code page 1251
  std::size_t done = 0;       // bytes of `text` learned
  qint64 before = 0;          // bytes of the files before it
  qint64 total = 0;
  QStringList failed;
  std::unique_ptr<QProgressDialog> progress;
  QFutureWatcher<ReadText>* reading = nullptr;  // the next file, read off the window's thread
};

SmartMode::SmartMode(QWidget* window, DictionarySession& session, QAction* toggle, Prompter& prompter,
                     const ProgramFolder& folder, TarvilIni* settings)
    : QObject(window),
      window_(window),
      prompter_(prompter),
      folder_(folder),
      session_(session),
      settings_(settings ? settings : new TarvilIni(folder, this)),
      toggle_(toggle),
      saveTimer_(new QTimer(this)) {
  toggle_->setCheckable(true);
  connect(toggle_, &QAction::triggered, this, [this](bool on) { setOn(on); });
  saveTimer_->setInterval(kSaveEveryMs);
  connect(saveTimer_, &QTimer::timeout, this, [this] {
    session_.suggestions().settle();  // between key strokes, not on one
    save();
  });
}

QString SmartMode::learnedFile() const { return QString::fromStdString(folder_.file("выученное.txt")); }

QString SmartMode::baseFile() {
  const std::string found = ShippedFile("ru-frequencies.txt");
  if (!found.empty()) return QString::fromStdString(found);
  // Named in the message as an installed program keeps it.
  return QDir::cleanPath(QString::fromStdString(ExecutableDir()) +
                         QStringLiteral("../share/tarvil/ru-frequencies.txt"));
}

bool SmartMode::isOn() const { return session_.smartSuggestionsOn(); }

void SmartMode::start() {
  const bool on = settings_->smartSuggestions();
  session_.setSmartSuggestions(on);
  toggle_->setChecked(on);
  const std::string base = baseFile().toStdString();
  const std::string learned = learnedFile().toStdString();
  auto* watcher = new QFutureWatcher<LoadedCounts>(this);
  connect(watcher, &QFutureWatcher<LoadedCounts>::finished, this, [this, watcher] {
    LoadedCounts result = watcher->future().takeResult();
    watcher->deleteLater();
    const std::uint64_t asRead = result.counts.changes();
    onDisk_ = std::move(result.onDisk);
    result.counts.mergeLearned(session_.suggestions());  // what was typed meanwhile
    session_.suggestionsLoaded(std::move(result.counts));
    // Taken before the merge: if the merge raises the change count, save() sees a difference and
    // writes.
    savedChanges_ = asRead;
    loaded_ = true;
    saveTimer_->start();
    if (!result.learnedProblem.empty()) {
      QString text = UiText(texts::kLearnedUnread).arg(QString::fromStdString(result.learnedProblem));
      text += result.keptAside.empty()
                  ? UiText(texts::kLearnedFileLeft).arg(learnedFile())
                  : UiText(texts::kLearnedFileMovedAside).arg(QString::fromStdString(result.keptAside));
      if (result.keptAside.empty()) savedChanges_ = UINT64_MAX;  // never overwrite it
      prompter_.inform(window_, QMessageBox::Warning, kTitle, text);
    }
    if (!result.baseProblem.empty() && isOn())
      prompter_.inform(
          window_, QMessageBox::Warning, kTitle,
          UiText(texts::kCountsUnread).arg(QString::fromStdString(result.baseProblem), baseFile()));
    emit countsReady();
  });
  // Paths are copied into the lambda as std::string, since it runs on another thread.
  watcher->setFuture(QtConcurrent::run([base, learned] { return LoadCounts(base, learned); }));
}

void SmartMode::setOn(bool on, bool remember) {
  session_.setSmartSuggestions(on);
  toggle_->setChecked(on);
  // With remember false only the session and the menu check change.
  if (!remember) return;
  try {
    settings_->setSmartSuggestions(on);
  } catch (const Error& e) {
    ShowError(prompter_, window_, e);
  }
}

bool SmartMode::save() {
  // Nothing to write before counts are loaded, while an unreadable learned file is being protected
  // (UINT64_MAX), or when the change count equals the one last saved.
  if (!loaded_ || savedChanges_ == UINT64_MAX || session_.suggestions().changes() == savedChanges_)
    return true;
  try {
    const std::string aside = SaveLearnedCounts(session_.suggestions(), onDisk_, learnedFile().toStdString());
    savedChanges_ = session_.suggestions().changes();
    if (!aside.empty())
      prompter_.inform(window_, QMessageBox::Warning, kTitle,
                       UiText(texts::kLearnedFileDamagedMovedAside).arg(QString::fromStdString(aside)));
    return true;
  } catch (const Error& e) {
    saveTimer_->stop();  // one message, not one every few minutes
    ShowError(prompter_, window_, e);
    return false;
  }
}

void SmartMode::teach() {
  FileDialogRequest request;
  request.objectName = QStringLiteral("TeachDialog");
  request.filter = UiText(texts::kTeachFilesFilter);
  const QStringList paths = prompter_.openFileNames(window_, request);
  if (!paths.isEmpty()) learnFrom(paths);
}

void SmartMode::learnFrom(const QStringList& paths) {
  // One run at a time, and not before the counts are loaded, since learning goes into the
  // session's counts.
  if (learning_) {
    prompter_.inform(window_, QMessageBox::Information, kTitle, UiText(texts::kAlreadyLearning));
    return;
  }
  if (!loaded_) {
    prompter_.inform(window_, QMessageBox::Information, kTitle, UiText(texts::kCountsStillLoading));
    return;
  }
  learning_ = new Learning;
  learning_->paths = paths;
  for (const QString& path : paths) {
    // File sizes are taken now only to weight progress; a file that cannot be sized adds zero
    // here.
    learning_->sizes.push_back(QFileInfo(path).size());
    learning_->total += learning_->sizes.back();
  }
  learning_->progress =
      std::make_unique<QProgressDialog>(UiText(texts::kLearning), UiText(texts::kCancel), 0, 1000, window_);
  learning_->progress->setObjectName(QStringLiteral("TeachProgress"));
  learning_->progress->setWindowTitle(UiText(texts::kLearningTitle));
  // Not modal: the window stays usable, and a request to close it reaches mayClose().
  learning_->progress->setWindowModality(Qt::NonModal);
  learning_->progress->setMinimumDuration(300);
  learning_->progress->setValue(0);
  // Started from the event loop, so learnFrom returns before any file is read.
  QTimer::singleShot(0, this, &SmartMode::learnNext);
}

// Each call does one step and schedules the next: waits if a read is pending, stops on cancel,
// moves to the next file when the current text is used up, or learns one slice. At the first call
// file is -1 and text empty, so it goes straight to reading the first file.
void SmartMode::learnNext() {
  Learning& l = *learning_;
  if (l.reading) return;  // goes on when the file has been read
  if (l.progress->wasCanceled()) return finishLearning(true);
  if (l.done >= l.text.size()) {
    if (l.file >= 0) l.before += l.sizes[static_cast<std::size_t>(l.file)];
    if (l.file + 1 >= l.paths.size()) return finishLearning(false);
    return readNextFile();
  }
  // A slice ends at a line break, so no word is cut in two.
  std::size_t end = std::min(l.text.size(), l.done + kSliceBytes);
  if (end < l.text.size()) {
    const std::size_t lineEnd = l.text.find('\n', end);
    end = lineEnd == std::string::npos ? l.text.size() : lineEnd + 1;
  }
  session_.suggestions().learnText(std::string_view(l.text).substr(l.done, end - l.done));
  l.done = end;
  if (l.total > 0) {
    // Bytes learned are scaled to the file's size on disk, as the text's length can differ from
    // it: files of 1000 and 3000 bytes, half of the second learned, give 1000 * (1000 + 1500) /
    // 4000 = 625.
    const double inFile =
        double(l.sizes[static_cast<std::size_t>(l.file)]) * double(l.done) / double(l.text.size());
    l.progress->setValue(static_cast<int>(1000.0 * (double(l.before) + inFile) / double(l.total)));
  }
  QTimer::singleShot(0, this, &SmartMode::learnNext);
}

void SmartMode::readNextFile() {
  Learning& l = *learning_;
  ++l.file;
  l.text.clear();
  l.done = 0;
  l.progress->setLabelText(UiText(texts::kReadingFile).arg(QFileInfo(l.paths[l.file]).fileName()));
  // While this watcher is set, learnNext returns at once; its finished handler clears it and calls
  // learnNext.
  l.reading = new QFutureWatcher<ReadText>(this);
  connect(l.reading, &QFutureWatcher<ReadText>::finished, this, [this] {
    Learning& l = *learning_;
    ReadText read = l.reading->future().takeResult();
    l.reading->deleteLater();
    l.reading = nullptr;
    if (!read.problem.isEmpty())
      l.failed << QStringLiteral("%1: %2").arg(QFileInfo(l.paths[l.file]).fileName(), read.problem);
    l.text = std::move(read.text);
    l.progress->setLabelText(UiText(texts::kLearning));
    learnNext();
  });
  const std::string path = l.paths[l.file].toStdString();
  l.reading->setFuture(QtConcurrent::run([path] {
    ReadText read;
    try {
      read.text = ReadTextToLearn(path);
    } catch (const Error& e) {
      read.problem = QString::fromStdString(e.what());
    }
    return read;
  }));
}

bool SmartMode::mayClose() {
  if (!learning_) return true;
  const auto answer = prompter_.ask(
      window_, QMessageBox::Question, kTitle, UiText(texts::kStillLearningQuestion),
      QMessageBox::Yes | QMessageBox::No,
      {{QMessageBox::Yes, UiText(texts::kStopAndClose)}, {QMessageBox::No, UiText(texts::kContinue)}});
  // learning_ is tested again after the question: if the run ended meanwhile, closing goes ahead;
  // otherwise a No keeps the window open.
  if (answer != QMessageBox::Yes || !learning_) return !learning_;
  if (learning_->reading) {
    // Disconnected first so the finished handler, which uses learning_, never runs after the state
    // is deleted below; the wait blocks until the worker's read ends.
    learning_->reading->disconnect(this);
    learning_->reading->waitForFinished();
    learning_->reading->deleteLater();
    learning_->reading = nullptr;
  }
  std::unique_ptr<Learning> l(learning_);
  learning_ = nullptr;
  l->progress->reset();
  emit learningFinished();
  return true;  // the close steps write what was learned
}

void SmartMode::finishLearning(bool cancelled) {
  std::unique_ptr<Learning> l(learning_);
  learning_ = nullptr;
  l->progress->reset();
  // Learned slices are written at once, whether the run finished or was cancelled.
  save();
  QString text = cancelled ? UiText(texts::kLearningStopped) : UiText(texts::kLearningFinished);
  // Failed files turn the message into a warning listing each as name: problem.
  if (!l->failed.isEmpty()) text += UiText(texts::kFilesNotRead) + l->failed.join(QLatin1Char('\n'));
  prompter_.inform(window_, l->failed.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, kTitle,
                   text);
  emit learningFinished();
}

void SmartMode::forget() {
  const auto answer =
      prompter_.ask(window_, QMessageBox::Question, kTitle, UiText(texts::kForgetQuestion),
                    QMessageBox::Yes | QMessageBox::No,
                    {{QMessageBox::Yes, UiText(texts::kForget)}, {QMessageBox::No, UiText(texts::kLeave)}});
  if (answer != QMessageBox::Yes) return;
  // Cleared in memory first; save() then writes the emptied counts.
  session_.suggestions().forgetLearned();
  onDisk_.replace = true;                              // what other copies of the program learned goes too
  if (savedChanges_ == UINT64_MAX) savedChanges_ = 0;  // a file that could not be read may go now
  save();
}

}  // namespace tarvil
