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

namespace tarvil {

namespace {
const QString kTitle = QStringLiteral("Умные подсказки");
constexpr int kSaveEveryMs = 5 * 60 * 1000;
constexpr std::size_t kSliceBytes = 256 * 1024;  // learned between two looks at the window
}  // namespace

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
};

SmartMode::SmartMode(QWidget* window, DictionarySession& session, QAction* toggle)
    : QObject(window), window_(window), session_(session), toggle_(toggle), saveTimer_(new QTimer(this)) {
  toggle_->setCheckable(true);
  connect(toggle_, &QAction::triggered, this, [this](bool on) { setOn(on); });
  saveTimer_->setInterval(kSaveEveryMs);
  connect(saveTimer_, &QTimer::timeout, this, [this] {
    session_.suggestions.settle();  // between key strokes, not on one
    save();
  });
}

QString SmartMode::learnedFile() { return QString::fromStdString(ProgramDir) + QStringLiteral("выученное.txt"); }

QString SmartMode::baseFile() {
  const std::string found = ShippedFile("ru-frequencies.txt");
  if (!found.empty()) return QString::fromStdString(found);
  // Named in the message as an installed program keeps it.
  return QDir::cleanPath(QString::fromStdString(ExecutableDir()) + QStringLiteral("../share/tarvil/ru-frequencies.txt"));
}

bool SmartMode::isOn() const { return session_.SmartSuggestions; }

void SmartMode::start() {
  const bool on = TarvilIni().smartSuggestions();
  session_.SmartSuggestions = on;
  toggle_->setChecked(on);
  const std::string base = baseFile().toStdString();
  const std::string learned = learnedFile().toStdString();
  auto* watcher = new QFutureWatcher<LoadedCounts>(this);
  connect(watcher, &QFutureWatcher<LoadedCounts>::finished, this, [this, watcher] {
    LoadedCounts result = watcher->future().takeResult();
    watcher->deleteLater();
    const std::uint64_t asRead = result.counts.changes();
    result.counts.mergeLearned(session_.suggestions);  // what was typed meanwhile
    session_.suggestions = std::move(result.counts);
    savedChanges_ = asRead;
    loaded_ = true;
    saveTimer_->start();
    if (!result.learnedProblem.empty()) {
      QString text = QStringLiteral("Выученные слова не прочитаны: %1").arg(QString::fromStdString(result.learnedProblem));
      text += result.keptAside.empty()
                  ? QStringLiteral("\nФайл «%1» оставлен как есть; выученное теперь не записывается, "
                                   "пока файл не убран.").arg(learnedFile())
                  : QStringLiteral("\nФайл отложен как «%1»; программа учится заново.")
                        .arg(QString::fromStdString(result.keptAside));
      if (result.keptAside.empty()) savedChanges_ = UINT64_MAX;  // never overwrite it
      Prompter::instance().inform(window_, QMessageBox::Warning, kTitle, text);
    }
    if (!result.baseProblem.empty() && isOn())
      Prompter::instance().inform(
          window_, QMessageBox::Warning, kTitle,
          QStringLiteral("Частоты слов не прочитаны: %1\nПодсказки строятся только по выученным словам. "
                         "Переустановите программу, чтобы вернуть файл «%2».")
              .arg(QString::fromStdString(result.baseProblem), baseFile()));
    emit countsReady();
  });
  watcher->setFuture(QtConcurrent::run([base, learned] { return LoadCounts(base, learned); }));
}

void SmartMode::setOn(bool on) {
  session_.SmartSuggestions = on;
  toggle_->setChecked(on);
  TarvilIni ini;
  ini.setSmartSuggestions(on);
  if (!ini.written())
    Prompter::instance().inform(window_, QMessageBox::Warning, kTitle,
                                QStringLiteral("Настройка не записана в «%1»: файл или папка закрыты для "
                                               "записи. После перезапуска режим будет прежним.")
                                    .arg(ini.path()));
}

bool SmartMode::save() {
  if (!loaded_ || savedChanges_ == UINT64_MAX || session_.suggestions.changes() == savedChanges_) return true;
  try {
    SaveLearnedCounts(session_.suggestions, learnedFile().toStdString());
    savedChanges_ = session_.suggestions.changes();
    return true;
  } catch (const Error& e) {
    saveTimer_->stop();  // one message, not one every few minutes
    ShowError(window_, e);
    return false;
  }
}

void SmartMode::teach() {
  FileDialogRequest request;
  request.objectName = QStringLiteral("TeachDialog");
  request.filter = QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*)");
  const QStringList paths = Prompter::instance().openFileNames(window_, request);
  if (!paths.isEmpty()) learnFrom(paths);
}

void SmartMode::learnFrom(const QStringList& paths) {
  if (learning_) return;
  if (!loaded_) {
    Prompter::instance().inform(window_, QMessageBox::Information, kTitle,
                                QStringLiteral("Частоты слов ещё загружаются. Повторите через несколько секунд."));
    return;
  }
  learning_ = new Learning;
  learning_->paths = paths;
  for (const QString& path : paths) {
    learning_->sizes.push_back(QFileInfo(path).size());
    learning_->total += learning_->sizes.back();
  }
  learning_->progress = std::make_unique<QProgressDialog>(
      QStringLiteral("Программа учится на текстах…"), QStringLiteral("Отмена"), 0, 1000, window_);
  learning_->progress->setObjectName(QStringLiteral("TeachProgress"));
  learning_->progress->setWindowTitle(QStringLiteral("Обучение"));
  learning_->progress->setWindowModality(Qt::WindowModal);
  learning_->progress->setMinimumDuration(300);
  learning_->progress->setValue(0);
  QTimer::singleShot(0, this, &SmartMode::learnNext);
}

void SmartMode::learnNext() {
  Learning& l = *learning_;
  if (l.progress->wasCanceled()) return finishLearning(true);
  while (l.done >= l.text.size()) {  // the next file that reads
    if (l.file >= 0) l.before += l.sizes[static_cast<std::size_t>(l.file)];
    if (++l.file >= l.paths.size()) return finishLearning(false);
    l.text.clear();
    l.done = 0;
    try {
      l.text = ReadTextToLearn(l.paths[l.file].toStdString());
    } catch (const Error& e) {
      l.failed << QStringLiteral("%1: %2").arg(QFileInfo(l.paths[l.file]).fileName(),
                                                QString::fromStdString(e.what()));
    }
  }
  // A slice ends at a line break, so no word is cut in two.
  std::size_t end = std::min(l.text.size(), l.done + kSliceBytes);
  if (end < l.text.size()) {
    const std::size_t lineEnd = l.text.find('\n', end);
    end = lineEnd == std::string::npos ? l.text.size() : lineEnd + 1;
  }
  session_.suggestions.learnText(std::string_view(l.text).substr(l.done, end - l.done));
  l.done = end;
  if (l.total > 0) {
    const double inFile = double(l.sizes[static_cast<std::size_t>(l.file)]) * double(l.done) / double(l.text.size());
    l.progress->setValue(static_cast<int>(1000.0 * (double(l.before) + inFile) / double(l.total)));
  }
  QTimer::singleShot(0, this, &SmartMode::learnNext);
}

void SmartMode::finishLearning(bool cancelled) {
  std::unique_ptr<Learning> l(learning_);
  learning_ = nullptr;
  l->progress->reset();
  save();
  QString text = cancelled ? QStringLiteral("Обучение прервано; выученное до этого места сохранено.")
                           : QStringLiteral("Обучение закончено.");
  if (!l->failed.isEmpty())
    text += QStringLiteral("\nНе прочитаны файлы:\n") + l->failed.join(QLatin1Char('\n'));
  Prompter::instance().inform(window_, l->failed.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                              kTitle, text);
  emit learningFinished();
}

void SmartMode::forget() {
  const auto answer = Prompter::instance().ask(
      window_, QMessageBox::Question, kTitle,
      QStringLiteral("Забыть всё, чему программа научилась: частоты набранных и прочитанных слов и "
                     "слова, которых нет в словарях? Слова в словарях останутся."),
      QMessageBox::Yes | QMessageBox::No,
      {{QMessageBox::Yes, QStringLiteral("Забыть")}, {QMessageBox::No, QStringLiteral("Оставить")}});
  if (answer != QMessageBox::Yes) return;
  session_.suggestions.forgetLearned();
  if (savedChanges_ == UINT64_MAX) savedChanges_ = 0;  // a file that could not be read may go now
  save();
}

}  // namespace tarvil
