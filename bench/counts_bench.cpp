// The word and character counts of the status bar: what they add to a key
// stroke (only noting the changed part and keeping the timer), how long a
// refresh after a key stroke takes in a 10 MB document, and how long the
// window stands still at most while a whole 10 MB document is counted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "app/elided_label.h"
#include "bench_main.h"
#include "editor/live_counts.h"
#include "prose.h"
#include "text/text_counts.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kDocumentChars = 10u << 20;

const QString& TenMegabytes() {
  static const QString text = [] {
    std::mt19937 rng(22);
    return tarvil::bench::VariedText(kDocumentChars, rng);
  }();
  return text;
}

// What a key stroke costs the counts: the text area's change signal reaching
// them (noting the changed part, keeping the timer). Measured on the signal
// itself, with and without the counts listening, so that the text area's own
// work of the key stroke (far larger, and noisy) does not hide it.
double SignalNs(QTextDocument* document, int times) {
  const int middle = document->characterCount() / 2;
  const auto start = Clock::now();
  for (int i = 0; i < times; ++i) emit document->contentsChange(middle + (i & 63), 0, 1);
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / times;
}

void BM_CountsKeyStrokeCost(benchmark::State& state) {
  QPlainTextEdit bare, counted;
  tarvil::ElidedLabel label;
  bare.setPlainText(TenMegabytes().left(1 << 20));
  counted.setPlainText(TenMegabytes().left(1 << 20));
  tarvil::LiveCounts counts(&counted, &label, nullptr);
  counts.refreshNow();
  constexpr int kTimes = 200000;
  double withCounts = 1e18, without = 1e18;
  for (auto _ : state) {
    // Alternated and the best of each kept: the machine's own noise cancels out.
    for (int round = 0; round < 7; ++round) {
      without = std::min(without, SignalNs(bare.document(), kTimes));
      withCounts = std::min(withCounts, SignalNs(counted.document(), kTimes));
    }
  }
  const double addedMs = std::max(0.0, withCounts - without) / 1e6;
  char line[240];
  std::snprintf(line, sizeof line,
                "counts: added to a key stroke %.5f ms (target <= 0.1 ms) %s; the change signal %.0f ns "
                "with the counts, %.0f ns without",
                addedMs, addedMs <= 0.1 ? "ok" : "OVER", withCounts, without);
  tarvil::bench::Report(line);
}
BENCHMARK(BM_CountsKeyStrokeCost)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CountsRefreshAfterKey(benchmark::State& state) {
  QPlainTextEdit textArea;
  tarvil::ElidedLabel label;
  textArea.setPlainText(TenMegabytes());
  tarvil::LiveCounts counts(&textArea, &label, nullptr);
  counts.refreshNow();
  QTextCursor cursor = textArea.textCursor();
  cursor.setPosition(textArea.document()->characterCount() / 2);
  std::vector<double> ms;
  for (auto _ : state) {
    cursor.insertText(QStringLiteral("а"));
    const auto start = Clock::now();
    counts.refreshNow();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  char line[200];
  std::snprintf(line, sizeof line,
                "counts: refresh after a key stroke in a 10 MB document %.3f ms (target <= 1 ms) %s; "
                "slowest of %zu %.2f ms",
                median, median <= 1 ? "ok" : "OVER", ms.size(), ms.back());
  tarvil::bench::Report(line);
}
BENCHMARK(BM_CountsRefreshAfterKey)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A whole new 10 MB text counted between the window's events: the total time
// until the counts show, and the longest the event loop had to wait.
void BM_CountsWholeDocument(benchmark::State& state) {
  QPlainTextEdit textArea;
  tarvil::ElidedLabel label;
  tarvil::LiveCounts counts(&textArea, &label, nullptr);
  counts.refreshNow();
  double totalMs = 0, stallMs = 0;
  for (auto _ : state) {
    textArea.setPlainText(TenMegabytes());
    QElapsedTimer clock, gap;
    QTimer ticks;
    ticks.setInterval(0);
    qint64 longest = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
    bool shown = false;
    auto done = QObject::connect(&counts, &tarvil::LiveCounts::refreshed, [&] { shown = true; });
    clock.start();
    gap.start();
    ticks.start();
    while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(done);
    // The text's own loading took longer than the counts' delay: the count starts at once.
    totalMs = static_cast<double>(clock.elapsed());
    stallMs = static_cast<double>(longest);
    const QString text = textArea.toPlainText();
    const tarvil::TextCounts whole = tarvil::CountText(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    if (!(whole == counts.total())) state.SkipWithError("the counts differ from a count of the whole text");
  }
  char line[260];
  std::snprintf(line, sizeof line,
                "counts: whole new 10 MB document counted %.0f ms after it was loaded; window stood still at "
                "most %.0f ms "
                "(target <= 100 ms) %s; %lld words",
                totalMs, stallMs, stallMs <= 100 ? "ok" : "OVER",
                static_cast<long long>(counts.total().words));
  tarvil::bench::Report(line);
}
BENCHMARK(BM_CountsWholeDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() { return {}; }
