// Opening and saving a 10 MB code-page-1251 document, against the bare widget
// and a plain write + fsync of the same bytes. Each figure is the median of
// several runs after an untimed first one, so ratios compare medians of one run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <random>

#include "bench_main.h"
#include "prose.h"
#include "system/file_io.h"
#include "document/document_format.h"
#include "editor/main_window.h"
#include "editor/text_snapshot.h"
#include "spelling/spell_check.h"
#include "system/program_dir.h"
#include "text/qtext.h"
#include "app/prompter.h"

namespace {

const QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// The benchmarks' program folder.
tarvil::ProgramFolder Folder() { return tarvil::ProgramFolder(Dir().path().toStdString()); }

// The windows here ask nothing; the Qt dialogs stand ready all the same.
tarvil::Prompter& Dialogs() {
  static tarvil::QtPrompter prompter;
  return prompter;
}

// Varied prose, lines through CR LF, as a document written by the program.
const std::string& TenMegabytes() {
  static const std::string bytes = [] {
    std::mt19937 rng(3);
    QString text = tarvil::bench::VariedText(10u * 1024 * 1024, rng);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return tarvil::ToCp1251(text);
  }();
  return bytes;
}

std::string DocPath() {
  static const std::string path = [] {
    const std::string p = Dir().filePath("doc.txt").toStdString();
    tarvil::WriteFileSafely(p, TenMegabytes());
    return p;
  }();
  return path;
}

void BM_BareSetPlainText(benchmark::State& state) {
  const QString text = tarvil::ToQString(TenMegabytes()).replace(QStringLiteral("\r\n"), "\n");
  for (auto _ : state) {
    state.PauseTiming();
    auto edit = std::make_unique<QPlainTextEdit>();
    {
      tarvil::MainWindow form(Dialogs(), Folder());  // the same font and width as the main window's text area
      edit->setFont(form.textArea()->font());
      edit->resize(form.textArea()->size());
    }
    state.ResumeTiming();
    edit->setPlainText(text);
    state.PauseTiming();
    edit.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareSetPlainText)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_OpenDocument(benchmark::State& state) {
  const QString path = QString::fromStdString(DocPath());
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<tarvil::MainWindow>(Dialogs(), Folder());
    state.ResumeTiming();
    form->openFile(path);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDocument)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same with spell checking on: opening and marking the first screen.
void BM_OpenDocumentSpellChecked(benchmark::State& state) {
  const QString path = QString::fromStdString(DocPath());
  // Its tarvil.ini in Folder(): checking on.
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<tarvil::MainWindow>(Dialogs(), Folder());
    form->spellCheck()->start();
    if (!form->spellCheck()->active()) state.SkipWithError("no Russian Hunspell dictionary");
    state.ResumeTiming();
    form->openFile(path);
    form->spellCheck()->checkNow();
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDocumentSpellChecked)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Marking a full screen of misspelt text after a pause in typing (the check
// runs between key strokes, so it must stay well within a frame).
void BM_SpellCheckScreen(benchmark::State& state) {
  tarvil::MainWindow form(Dialogs(), Folder());
  form.resize(1280, 1000);
  form.show();
  QCoreApplication::processEvents();
  form.spellCheck()->start();
  QString page;
  for (int i = 0; i < 200; ++i)
    page += QStringLiteral("Превет, как дила? Это тестовый текст для праверки орфографии номер %1.\n").arg(i);
  form.textArea()->setPlainText(page);
  for (auto _ : state) {
    form.textArea()->moveCursor(QTextCursor::End);
    form.textArea()->insertPlainText(QStringLiteral("ф"));  // a key stroke: a fresh text state
    form.spellCheck()->checkNow();
  }
  tarvil::bench::Report("spell check: " + std::to_string(form.textArea()->extraSelections().size()) +
                        " words marked on screen");
}
BENCHMARK(BM_SpellCheckScreen)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PlainWriteFsync(benchmark::State& state) {
  const std::string path = Dir().filePath("plain.txt").toStdString();
  const std::string& bytes = TenMegabytes();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) state.SkipWithError("write");
    fsync(fd);
    ::close(fd);
  }
}
BENCHMARK(BM_PlainWriteFsync)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

void BM_SaveDocument(benchmark::State& state) {
  tarvil::MainWindow form(Dialogs(), Folder());
  form.openFile(QString::fromStdString(DocPath()));
  const QString target = Dir().filePath("saved.txt");
  for (auto _ : state) {
    if (!form.WriteDocument(target)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveDocument)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// Where a save's time goes: the text out of the document, encoded, and written
// with a plain write + fsync (no temporary file, no rename) ...
void BM_SaveFloor(benchmark::State& state) {
  tarvil::MainWindow form(Dialogs(), Folder());
  form.openFile(QString::fromStdString(DocPath()));
  const std::string path = Dir().filePath("floor.txt").toStdString();
  for (auto _ : state) {
    const QString text = tarvil::DocumentText(form.textArea()->document());
    const std::string bytes = tarvil::EncodeDocument(tarvil::AsUtf16(text), {});
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) state.SkipWithError("write");
    fsync(fd);
    ::close(fd);
  }
}
BENCHMARK(BM_SaveFloor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// ... and the safe writer alone on the same bytes: temporary file, fsync, rename
// over the old file, fsync of the folder.
void BM_SafeWrite(benchmark::State& state) {
  const std::string path = Dir().filePath("safe.txt").toStdString();
  const std::string& bytes = TenMegabytes();
  for (auto _ : state) tarvil::WriteFileSafely(path, bytes);
}
BENCHMARK(BM_SafeWrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

void BM_TextOutOfDocument(benchmark::State& state) {
  tarvil::MainWindow form(Dialogs(), Folder());
  form.openFile(QString::fromStdString(DocPath()));
  for (auto _ : state) benchmark::DoNotOptimize(tarvil::DocumentText(form.textArea()->document()));
}
BENCHMARK(BM_TextOutOfDocument)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// The longest time the window's event loop does not run while a 10 MB document is
// autosaved, and while its recovery copy is written: a 1 ms timer's longest gap.
class LoopWatch : public QObject {
 public:
  LoopWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
  }
  void start() {
    clock_.start();
    last_ = 0;
    lastCpu_ = ThreadCpuNs();
    longest_ = longestCpu_ = 0;
    timer_.start(1);
  }
  void stop() {
    timer_.stop();
    tick();
  }
  double longestMs() const { return double(longest_) / 1e6; }
  // The processor time the window's thread spent between two ticks: the stall
  // without the time other programs had the processor.
  double longestCpuMs() const { return double(longestCpu_) / 1e6; }

 private:
  static qint64 ThreadCpuNs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
  }
  void tick() {
    const qint64 now = clock_.nsecsElapsed(), cpu = ThreadCpuNs();
    longest_ = std::max(longest_, now - last_);
    longestCpu_ = std::max(longestCpu_, cpu - lastCpu_);
    last_ = now;
    lastCpu_ = cpu;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0, lastCpu_ = 0;
  qint64 longest_ = 0, longestCpu_ = 0;
};

void BM_AutosaveStall(benchmark::State& state) {
  tarvil::MainWindow form(Dialogs(), Folder());
  form.resize(1000, 700);
  form.show();
  const QString copy = Dir().filePath("autosaved.txt");
  QFile::copy(QString::fromStdString(DocPath()), copy);
  form.openFile(copy);
  form.document().startRecovery(Folder().file("несохраненые/"));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  LoopWatch watch;
  double autosaveMs = 0, recoveryMs = 0, autosaveCpu = 0, recoveryCpu = 0;
  for (auto _ : state) {
    form.textArea()->moveCursor(QTextCursor::End);
    form.textArea()->insertPlainText(QStringLiteral("ф"));           // unsaved
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();  // its paint is not the autosave's
    watch.start();
    QTimer::singleShot(5, &form, [&form] { form.autosaveNow(); });
    while (!form.document().isSaved()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    watch.stop();
    autosaveMs = std::max(autosaveMs, watch.longestMs());
    autosaveCpu = std::max(autosaveCpu, watch.longestCpuMs());

    form.document().markUnsaved();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    form.document().recoveryTimer()->stop();
    watch.start();
    QElapsedTimer waited;
    waited.start();
    form.document().recoveryTimer()->start(5);
    // The copy is written on the writer's thread: wait until it is there.
    const std::string path = form.document().recoveryStore().copyPath();
    while (waited.elapsed() < 5000 && !tarvil::FileExists(path))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // the watch ticks every 1 ms
    while (waited.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    watch.stop();
    recoveryMs = std::max(recoveryMs, watch.longestMs());
    recoveryCpu = std::max(recoveryCpu, watch.longestCpuMs());
    form.document().waitForWrites();
    form.document().setCurrentFile(copy, form.document().format(), true);
  }
  char line[300];
  std::snprintf(line, sizeof line,
                "window stalled while a 10 MB document is autosaved: %.1f ms (target <= 16 ms) %s; "
                "processor time of the window's thread in that gap at most %.1f ms",
                autosaveMs, autosaveMs <= 16 ? "ok" : "OVER", autosaveCpu);
  tarvil::bench::Report(line);
  std::snprintf(line, sizeof line,
                "window stalled while the recovery copy of a 10 MB document is written: %.1f ms "
                "(target <= 16 ms) %s; processor time of the window's thread in that gap at most %.1f ms",
                recoveryMs, recoveryMs <= 16 ? "ok" : "OVER", recoveryCpu);
  tarvil::bench::Report(line);
}
BENCHMARK(BM_AutosaveStall)->Unit(benchmark::kMillisecond)->Iterations(3);

// The longest stall of the window while a 60 MB document (near the 64 MB limit)
// is opened and saved: both go on in slices or on the writer's thread.
void BM_LargeDocumentStall(benchmark::State& state) {
  const std::string path = Dir().filePath("sixty.txt").toStdString();
  {
    std::string bytes;
    bytes.reserve(60u << 20);
    while (bytes.size() + TenMegabytes().size() <= (60u << 20)) bytes += TenMegabytes();
    tarvil::WriteFileSafely(path, bytes);
  }
  LoopWatch watch;
  double openMs = 0, openTotal = 0, saveMs = 0, saveTotal = 0;
  for (auto _ : state) {
    tarvil::MainWindow form(Dialogs(), Folder());
    form.resize(1000, 700);
    form.show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QElapsedTimer total;
    watch.start();
    total.start();
    form.openFile(QString::fromStdString(path));
    openTotal = std::max(openTotal, double(total.elapsed()));
    watch.stop();
    openMs = std::max(openMs, watch.longestMs());
    form.document().markUnsaved();
    watch.start();
    total.start();
    form.WriteDocument(QString::fromStdString(path));
    saveTotal = std::max(saveTotal, double(total.elapsed()));
    watch.stop();
    saveMs = std::max(saveMs, watch.longestMs());
  }
  char line[300];
  std::snprintf(line, sizeof line,
                "window stalled while a 60 MB document is opened: %.0f ms (target <= 100 ms) %s, "
                "opening took %.0f ms; while it is saved: %.0f ms (target <= 100 ms) %s, saving "
                "took %.0f ms",
                openMs, openMs <= 100 ? "ok" : "OVER", openTotal, saveMs, saveMs <= 100 ? "ok" : "OVER",
                saveTotal);
  tarvil::bench::Report(line);
}
BENCHMARK(BM_LargeDocumentStall)->Unit(benchmark::kMillisecond)->Iterations(1);

// The document layer's own share of the above.
void BM_Encode(benchmark::State& state) {
  tarvil::MainWindow form(Dialogs(), Folder());
  form.openFile(QString::fromStdString(DocPath()));
  const QString t = form.textArea()->document()->toRawText();
  for (auto _ : state) benchmark::DoNotOptimize(tarvil::EncodeDocument(tarvil::AsUtf16(t), {}));
}
BENCHMARK(BM_Encode)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
void BM_Decode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tarvil::DecodeDocument(TenMegabytes()));
}
BENCHMARK(BM_Decode)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

}  // namespace

std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() {
  return {
      {"open 10 MB document / bare setPlainText", "BM_OpenDocument", "BM_BareSetPlainText", 1.2},
      {"save 10 MB document / plain write + fsync", "BM_SaveDocument", "BM_PlainWriteFsync", 1.5},
      {"save floor: text out + encode + plain write + fsync / plain write + fsync", "BM_SaveFloor",
       "BM_PlainWriteFsync", 1.5},
      {"safe writer alone (temp file, fsync, rename, folder fsync) / plain write + fsync", "BM_SafeWrite",
       "BM_PlainWriteFsync", 1.5},
      {"text out of a 10 MB document alone (a save's floor) / plain write + fsync", "BM_TextOutOfDocument",
       "BM_PlainWriteFsync", 1.5},
      {"open 10 MB document, spell checking on / off", "BM_OpenDocumentSpellChecked", "BM_OpenDocument", 1.2},
      {"spell check of one screen after typing (ms)", "BM_SpellCheckScreen", "", 16}};
}
