// Find and replace in a 10 MB document: the search of the whole text in the
// core, and the longest time the window does not answer (the longest gap between
// the ticks of a 1 ms timer, which runs whenever the event loop does) while
// «Найти далее» goes through the whole text and «Заменить всё» replaces a
// frequent word, with whether progress was shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <random>

#include "bench_main.h"
#include "editor/find_panel.h"
#include "editor/find_replace.h"
#include "editor/main_window.h"
#include "prose.h"
#include "system/program_dir.h"
#include "text/find_text.h"
#include "app/prompter.h"

namespace {

const QString& TenMegabytes() {
  static const QString text = [] {
    std::mt19937 rng(5);
    return tarvil::bench::VariedText(10u * 1024 * 1024, rng);
  }();
  return text;
}

std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

void BM_FindAllCore(benchmark::State& state) {
  const bool wholeWord = state.range(0) != 0;
  const tarvil::TextFinder finder(u"не", {true, false, wholeWord});
  std::size_t found = 0;
  for (auto _ : state) found = finder.all(View(TenMegabytes())).size();
  state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_FindAllCore)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Ticks while the window's events run; keeps the longest gap and whether a
// progress dialog was up.
class Watch {
 public:
  explicit Watch(QWidget* window) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this, window] {
      tick();
      for (QProgressDialog* progress : window->findChildren<QProgressDialog*>())
        progressShown_ |= progress->isVisible();
    });
  }
  void start() {
    clock_.start();
    last_ = longest_ = 0;
    progressShown_ = false;
    timer_.start(1);
  }
  void stop() {
    timer_.stop();
    tick();
  }
  double longestMs() const { return double(longest_) / 1e6; }
  double totalMs() const { return double(clock_.nsecsElapsed()) / 1e6; }
  bool progressShown() const { return progressShown_; }

 private:
  void tick() {
    const qint64 now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0, longest_ = 0;
  bool progressShown_ = false;
};

void Run(tarvil::FindReplace& find, void (tarvil::FindReplace::*command)()) {
  QSignalSpy done(&find, &tarvil::FindReplace::done);
  (find.*command)();
  while (done.isEmpty()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Report(const char* what, const Watch& watch, const QString& note) {
  const double stall = watch.longestMs();
  const bool ok = stall <= 100 || watch.progressShown();
  char line[400];
  std::snprintf(line, sizeof line,
                "%s in a 10 MB document: the window does not answer for %.0f ms at most "
                "(target <= 100 ms, or progress shown) %s; took %.0f ms, progress %s; %s",
                what, stall, ok ? "ok" : "OVER", watch.totalMs(),
                watch.progressShown() ? "shown" : "not shown", note.toStdString().c_str());
  tarvil::bench::Report(line);
}

void BM_FindAndReplaceStall(benchmark::State& state) {
  QTemporaryDir dir;
  const tarvil::ProgramFolder folder(dir.path().toStdString());
  tarvil::QtPrompter prompter;
  for (auto _ : state) {
    tarvil::MainWindow form(prompter, folder);
    form.resize(1000, 700);
    form.show();
    form.textArea()->setPlainText(TenMegabytes());
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    tarvil::FindReplace& find = *form.findReplace();
    Watch watch(&form);

    // A word found only at the start: «Найти далее» from the end goes through the whole text.
    QTextCursor start(form.textArea()->document());
    start.insertText(QStringLiteral("Щщщщ "));
    form.textArea()->moveCursor(QTextCursor::End);
    find.open();
    find.panel()->setNeedle(QStringLiteral("щщщщ"));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    watch.start();
    Run(find, &tarvil::FindReplace::findNext);
    watch.stop();
    Report("find next through the whole text", watch,
           form.textArea()->textCursor().selectionStart() == 0 ? QStringLiteral("found")
                                                               : QStringLiteral("NOT FOUND"));

    // «Заменить всё» of a frequent word (whole words).
    find.panel()->setNeedle(QStringLiteral("не"));
    find.panel()->findChild<QLineEdit*>(QStringLiteral("ReplaceText"))->setText(QStringLiteral("ни"));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    watch.start();
    Run(find, &tarvil::FindReplace::replaceAll);
    watch.stop();
    Report("replace all of «не»", watch, find.note());

    // And of a rarer one, replaced match by match.
    find.panel()->setNeedle(QStringLiteral("жизнь"));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    watch.start();
    Run(find, &tarvil::FindReplace::replaceAll);
    watch.stop();
    Report("replace all of «жизнь»", watch, find.note());
  }
}
BENCHMARK(BM_FindAndReplaceStall)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() { return {}; }
