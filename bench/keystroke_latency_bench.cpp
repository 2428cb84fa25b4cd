// What a typist feels: each key stroke in the real main window, from sending the
// key press until the text area's paint has returned, with dictionary mode on
// over the full dictionary and the list shown (and, to compare, with the mode
// off and in a bare QPlainTextEdit). Russian prose kept apart from the
// document is typed character by character, a press and then a release as X11
// delivers them; after each event the posted events run as the event loop would
// run them, so the repaint happens where it happens in the program.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <memory>
#include <ctime>
#include <random>

#include "bench_main.h"
#include "dictionaries/dictionary_session.h"
#include "editor/main_window.h"
#include "prose.h"
#include "suggest/suggestions.h"
#include "system/file_io.h"
#include "text/qtext.h"
#include "typing/sign_rules.h"
#include "typing/typing_assistant.h"
#include "app/prompter.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of this thread in ms: on a shared machine the wall time also holds
// the time other programs had the processor.
double CpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const tarvil::WordList& Dictionary() {
  static const tarvil::WordList words = [] {
    tarvil::WordList list;
    list.loadFromBytes(tarvil::ReadFile(TARVIL_SHARED_DATA "/ru-forms-cp1251.txt"));
    list.sort();
    return list;
  }();
  return words;
}

// Times the end of each paint of the text area: the paint is delivered again
// from inside the filter, so the time is taken once it has returned.
class PaintClock : public QObject {
 public:
  explicit PaintClock(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }
  bool painted = false;
  Clock::time_point ended, firstEnded;
  double endedCpu = 0, firstEndedCpu = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != viewport_ || event->type() != QEvent::Paint || inside_) return false;
    inside_ = true;
    QCoreApplication::sendEvent(viewport_, event);
    inside_ = false;
    ended = Clock::now();
    endedCpu = CpuMs();
    if (!painted) {
      firstEnded = ended;
      firstEndedCpu = endedCpu;
    }
    painted = true;
    return true;
  }

 private:
  QWidget* viewport_;
  bool inside_ = false;
};

struct Stroke {
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// The held-out prose as key strokes: letters, digits, spaces, common
// punctuation and Enter between paragraphs.
std::vector<Stroke> Strokes(std::size_t count) {
  std::vector<Stroke> out;
  const QString shifted = QStringLiteral("!\"?:;()%");
  for (const QString& paragraph : tarvil::bench::TypedParagraphs()) {
    QChar last = QLatin1Char(' ');
    for (QChar ch : paragraph) {
      const bool kept =
          ch.isLetterOrNumber() || ch == QLatin1Char(' ') || QStringLiteral(".,:;!?-()\"").contains(ch);
      if (!kept || (ch == QLatin1Char(' ') && last == QLatin1Char(' '))) continue;
      last = ch;
      const int key = ch == QLatin1Char(' ') ? int(Qt::Key_Space) : int(ch.toUpper().unicode());
      const bool shift = ch.isUpper() || shifted.contains(ch);
      out.push_back({key, shift ? Qt::ShiftModifier : Qt::NoModifier, QString(ch)});
      if (out.size() == count) return out;
    }
    out.push_back({int(Qt::Key_Return), Qt::NoModifier, QStringLiteral("\r")});
    if (out.size() == count) return out;
  }
  return out;
}

struct Spread {
  double median, p99, max;
};

Spread Measure(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

// Runs the posted events until the text area has painted (or nothing is left
// to do); the time from `start` to the end of the paint, or to now, and the
// processor time this thread spent in it.
double Settle(PaintClock& clock, Clock::time_point start, double startCpu, double& cpuMs) {
  clock.painted = false;
  for (int round = 0; round < 8; ++round) {
    QCoreApplication::processEvents();
    if (clock.painted) break;
  }
  cpuMs = (clock.painted ? clock.endedCpu : CpuMs()) - startCpu;
  const auto end = clock.painted ? clock.ended : Clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// kOneLine500K and kOneLine5M: a document that is one line of 500 KB or 5 MB,
// a few strokes typed at its end (each lays the whole line out again).
enum Case { kOrdinary = 0, kLongParagraph = 1, kOneLine500K = 2, kOneLine5M = 3 };

// Mode 0: seed list, 1: smart list, 2: a bare QPlainTextEdit of the same font
// and size, the floor Qt itself sets, 3: the main window with dictionary mode off.
enum Mode { kSeed = 0, kSmart = 1, kBare = 2, kPlain = 3 };

// Keys tapped after the pressed-and-released ones, in ordinary paragraphs.
constexpr std::size_t kTapped = 2000;

// A key tapped fast: its press and release reach the window together, before
// it paints (as a typist's quick stroke or a key-stroke tester sends them). The
// time from the press until the text area has painted the letter the first
// time, and the processor time of this thread in it.
struct Tapped {
  std::vector<double> ms, cpuMs;
};

void TapKeys(QWidget* edit, PaintClock& clock, const std::vector<Stroke>& strokes, std::size_t warmUp,
             Tapped& out) {
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const Stroke& s = strokes[i];
    const double pressedCpu = CpuMs();
    const auto pressed = Clock::now();
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, s.key, s.modifiers, s.text));
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, s.key, s.modifiers, s.text));
    double cpu = 0;
    Settle(clock, pressed, pressedCpu, cpu);
    // What is left (the list made after the letter) runs before the next key.
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
    if (i < warmUp || !clock.painted) continue;
    out.ms.push_back(std::chrono::duration<double, std::milli>(clock.firstEnded - pressed).count());
    out.cpuMs.push_back(clock.firstEndedCpu - pressedCpu);
  }
}

// The tapped keys' medians; dictionary mode and smart suggestions beside the
// same window with the mode off (when that ran first).
void ReportTapped(Mode mode, const char* name, const Tapped& tapped) {
  static double plainMedian = -1, plainCpuMedian = -1;
  if (tapped.ms.empty()) return;
  const Spread wall = Measure(tapped.ms), cpu = Measure(tapped.cpuMs);
  char line[400];
  std::snprintf(line, sizeof line,
                "key tapped (press and release together) to the letter painted, %-5s median %6.3f ms "
                "(processor %6.3f ms), p99 %6.3f ms; %zu keys",
                name, wall.median, cpu.median, wall.p99, tapped.ms.size());
  tarvil::bench::Report(line);
  if (mode == kPlain) {
    plainMedian = wall.median;
    plainCpuMedian = cpu.median;
  } else if ((mode == kSeed || mode == kSmart) && plainMedian >= 0) {
    const double added = wall.median - plainMedian;
    std::snprintf(line, sizeof line,
                  "key tapped, %-5s over dictionary mode off: adds %.3f ms median (target <= 0.3 ms) %s; "
                  "processor time adds %.3f ms",
                  name, added, added <= 0.3 ? "ok" : "OVER", cpu.median - plainCpuMedian);
    tarvil::bench::Report(line);
  }
}

void BM_KeyStrokeToPaint(benchmark::State& state) {
  const auto where = static_cast<Case>(state.range(0));
  const auto modeNumber = static_cast<Mode>(state.range(1));
  const bool smart = modeNumber == kSmart, bare = modeNumber == kBare, plainMode = modeNumber == kPlain;
  QTemporaryDir dir;
  tarvil::QtPrompter prompter;
  tarvil::MainWindow form(prompter, tarvil::ProgramFolder(dir.path().toStdString()));
  form.session().parametersApplied(tarvil::HotKeys{}, "01..!?02.,:;03.-+=04.<{([05.>])}0 ");
  if (!plainMode) form.session().SwitchOn({0, "forms", "forms.txt"}, tarvil::WordList(Dictionary()));
  form.session().setSmartSuggestions(smart);
  if (smart) {  // the shipped counts and a learned file at its bound
    tarvil::Suggestions& counts = form.session().suggestions();
    counts.loadBase(tarvil::ReadFile(TARVIL_BASE_COUNTS));
    tarvil::WordList sample;
    sample.loadFromBytes(tarvil::ReadFile(TARVIL_SHARED_DATA "/ru-forms-cp1251-100k.txt"));
    std::string learned;
    for (std::size_t i = 0; i < tarvil::Suggestions::kMaxLearnedWords && i < sample.size(); ++i)
      learned.append(sample[i]).append(i % 12 == 11 ? ". " : " ");
    counts.learnText(learned);
  }
  form.resize(1000, 700);
  form.show();
  std::mt19937 rng(11);
  QString text =
      where == kOneLine500K
          ? tarvil::bench::VariedText(500 * 1024, rng).replace(QLatin1Char('\n'), QLatin1Char(' '))
      : where == kOneLine5M
          ? tarvil::bench::VariedText(5 * 1024 * 1024, rng).replace(QLatin1Char('\n'), QLatin1Char(' '))
          : tarvil::bench::VariedText(1024 * 1024, rng);
  if (where == kLongParagraph) text += QLatin1Char('\n') + tarvil::bench::LongParagraph(3000, rng);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  std::unique_ptr<QPlainTextEdit> plain;
  QPlainTextEdit* edit = form.textArea();
  if (bare) {
    plain = std::make_unique<QPlainTextEdit>();
    plain->setFont(form.textArea()->font());
    plain->resize(form.textArea()->size());
    form.hide();
    plain->show();
    edit = plain.get();
  }
  edit->setPlainText(text);
  edit->moveCursor(QTextCursor::End);
  edit->activateWindow();
  edit->setFocus();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  PaintClock clock(edit->viewport());
  // Every change of the text lays its paragraph out again: count them per press.
  int changes = 0;
  QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [&changes] { ++changes; });

  const std::size_t warmUp = where == kOneLine5M ? 1 : where == kOneLine500K ? 3 : 300;
  const std::size_t timed = where == kOrdinary        ? 3000
                            : where == kLongParagraph ? 2000
                            : where == kOneLine500K   ? 30
                                                      : 6;
  const std::vector<Stroke> all = Strokes(warmUp + timed + (where == kOrdinary ? kTapped : 0));
  const std::vector<Stroke> strokes(all.begin(), all.begin() + std::min(all.size(), warmUp + timed));
  std::vector<double> pressMs, releaseMs, pressCpuMs;
  double cpu = 0;
  std::size_t listShown = 0, unpainted = 0, edited = 0;
  std::vector<double> editedCpuMs{0};
  for (auto _ : state) {
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      const Stroke& s = strokes[i];
      // A long paragraph stays long: Enter is not typed there.
      if (where != kOrdinary && s.key == Qt::Key_Return) continue;
      QKeyEvent press(QEvent::KeyPress, s.key, s.modifiers, s.text);
      changes = 0;
      const double pressedCpu = CpuMs();
      const auto pressed = Clock::now();
      QApplication::sendEvent(edit, &press);
      const double toPaint = Settle(clock, pressed, pressedCpu, cpu);
      const double toPaintCpu = cpu;
      const int pressChanges = changes;
      const bool painted = clock.painted;
      QKeyEvent release(QEvent::KeyRelease, s.key, s.modifiers, s.text);
      const double releasedCpu = CpuMs();
      const auto released = Clock::now();
      QApplication::sendEvent(edit, &release);
      const double afterRelease = Settle(clock, released, releasedCpu, cpu);
      if (i < warmUp) continue;
      pressMs.push_back(toPaint);
      pressCpuMs.push_back(toPaintCpu);
      releaseMs.push_back(afterRelease);
      if (!painted) ++unpainted;
      if (pressChanges > 1) {
        ++edited;
        editedCpuMs.push_back(toPaintCpu);
      }
      if (form.listBox()->isVisible()) ++listShown;
    }
  }
  Tapped tapped;
  if (where == kOrdinary)
    TapKeys(edit, clock, std::vector<Stroke>(all.begin() + strokes.size(), all.end()), 100, tapped);
  const Spread press = Measure(pressMs), release = Measure(releaseMs), pressCpu = Measure(pressCpuMs);
  const char* mode = bare ? "bare" : smart ? "smart" : plainMode ? "plain" : "seed";
  const char* doc = where == kOrdinary        ? "1 MB of ordinary paragraphs"
                    : where == kLongParagraph ? "end of a 3000-word paragraph"
                    : where == kOneLine500K   ? "end of one 500 KB line"
                                              : "end of one 5 MB line";
  const double medianTarget = where == kOrdinary ? 1.5 : 1e9, p99Target = where == kOrdinary ? 4 : 8;
  char line[400];
  std::snprintf(line, sizeof line,
                "key press to painted, %-5s %-28s median %6.3f ms%s, p99 %6.3f ms (target <= %.0f ms) %s, "
                "max %7.3f ms; %zu strokes, list shown after %zu%%%s",
                mode, doc, press.median,
                where == kOrdinary
                    ? (press.median <= medianTarget ? " (target <= 1.5 ms) ok" : " (target <= 1.5 ms) OVER")
                    : "",
                press.p99, p99Target, press.p99 <= p99Target && press.median <= medianTarget ? "ok" : "OVER",
                press.max, pressMs.size(), listShown * 100 / std::max<std::size_t>(1, pressMs.size()),
                unpainted ? (", " + std::to_string(unpainted) + " strokes painted nothing").c_str() : "");
  tarvil::bench::Report(line);
  std::snprintf(line, sizeof line,
                "  the same in this thread's processor time:                median %6.3f ms, p99 %6.3f ms, "
                "max %7.3f ms",
                pressCpu.median, pressCpu.p99, pressCpu.max);
  tarvil::bench::Report(line);
  std::snprintf(
      line, sizeof line,
      "  presses after which the rules changed the text again: %zu, their median processor time %6.3f ms",
      edited, Measure(editedCpuMs).median);
  tarvil::bench::Report(line);
  std::snprintf(line, sizeof line,
                "key release to settled, %-5s %-28s median %6.3f ms, p99 %6.3f ms, max %7.3f ms", mode, doc,
                release.median, release.p99, release.max);
  tarvil::bench::Report(line);
  if (where == kOrdinary) ReportTapped(modeNumber, mode, tapped);
  // One 5 MB line: Qt lays the whole line out again on every stroke, which no
  // 8 ms can hold; what the program adds over a bare QPlainTextEdit is what counts.
  static Spread ownOneLine5M{-1, -1, -1}, ownOneLine5MCpu{-1, -1, -1};
  if (where == kOneLine5M && !bare) {
    ownOneLine5M = press;
    ownOneLine5MCpu = pressCpu;
  } else if (where == kOneLine5M && ownOneLine5M.median >= 0) {
    const double extra = ownOneLine5MCpu.median - pressCpu.median;
    std::snprintf(
        line, sizeof line,
        "key press in one 5 MB line, processor time over a bare QPlainTextEdit %.1f ms (target <= 8 ms) %s; "
        "ours median %.0f ms (processor %.0f ms), bare %.0f ms (processor %.0f ms)",
        extra, extra <= 8 ? "ok" : "OVER", ownOneLine5M.median, ownOneLine5MCpu.median, press.median,
        pressCpu.median);
    tarvil::bench::Report(line);
  }
}
BENCHMARK(BM_KeyStrokeToPaint)
    ->Args({kOrdinary, kPlain})
    ->Args({kOrdinary, kSeed})
    ->Args({kOrdinary, kSmart})
    ->Args({kOrdinary, kBare})
    ->Args({kLongParagraph, 0})
    ->Args({kLongParagraph, 1})
    ->Args({kLongParagraph, 2})
    ->Args({kOneLine500K, 0})
    ->Args({kOneLine500K, 2})
    ->Args({kOneLine5M, 0})
    ->Args({kOneLine5M, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// "Правка → Вставить" of a large text: the window is busy (no repaint, no answer
// to the window manager) for as long as the paste takes.
// The longest time the window does not answer while a large text is pasted: the
// longest gap between the ticks of a 1 ms timer, which runs whenever the event
// loop does; and whether the paste showed its progress.
void BM_PasteStall(benchmark::State& state) {
  const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
  QTemporaryDir dir;
  tarvil::QtPrompter prompter;
  tarvil::MainWindow form(prompter, tarvil::ProgramFolder(dir.path().toStdString()));
  form.resize(1000, 700);
  form.show();
  std::mt19937 rng(13);
  QApplication::clipboard()->setText(tarvil::bench::VariedText(megabytes << 20, rng));
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  bool progressShown = false;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
    for (QProgressDialog* progress : form.findChildren<QProgressDialog*>())
      progressShown |= progress->isVisible();
  });
  double ms = 0, cpuMs = 0;
  for (auto _ : state) {
    form.textArea()->clear();
    clock.start();
    last = longest = 0;
    const double cpu0 = CpuMs();
    tick.start(1);
    form.paste();
    QApplication::processEvents();
    tick.stop();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    ms = double(clock.nsecsElapsed()) / 1e6;
    cpuMs = CpuMs() - cpu0;
  }
  const double stall = double(longest) / 1e6;
  const bool ok = stall <= 100;
  char line[300];
  std::snprintf(line, sizeof line,
                "paste of %zu MB: the window does not answer for %.0f ms at most (target <= 100 ms, "
                "or progress shown) %s; paste %.0f ms, processor %.0f ms, progress %s",
                megabytes, stall, ok ? "ok" : "OVER", ms, cpuMs, progressShown ? "shown" : "not shown");
  tarvil::bench::Report(line);
}
BENCHMARK(BM_PasteStall)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() { return {}; }
