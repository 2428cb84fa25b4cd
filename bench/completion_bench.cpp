// Completion on 1.43 million word forms: the search plus eight lines against
// QCompleter over the same words, and a whole key release in the main window
// with a 1 MB document.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <algorithm>
#include <chrono>
#include <random>
#include <cstdio>
#include <string>
#include <vector>

#include "typing/completion.h"
#include "dictionaries/dictionary_session.h"
#include "suggest/suggestions.h"
#include "dictionaries/word_list.h"
#include "typing/sign_rules.h"
#include "bench_main.h"
#include "prose.h"
#include "system/file_io.h"
#include "editor/main_window.h"
#include "text/qtext.h"
#include "app/prompter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Root folder of the data files; each path below is this folder plus a file name.
const std::string kData = TARVIL_SHARED_DATA;

// Loaded from the code-page-1251 list and sorted on the first call, then shared by every benchmark
// here; the first call comes from a warm-up loop, so the load is never inside a timed loop.
const tarvil::WordList& Dictionary() {
  static const tarvil::WordList words = [] {
    tarvil::WordList list;
    list.loadFromBytes(tarvil::ReadFile(kData + "/ru-forms-cp1251.txt"));
    list.sort();
    return list;
  }();
  return words;
}

// Prefixes (1 to 6 letters) of real words, in random order.
const std::vector<std::string>& Prefixes() {
  // The fixed seed yields the same 20000 prefixes on every run. A prefix keeps 1 + rng() % min(6,
  // length) leading bytes: a 4-byte word gives 1 to 4, a 10-byte word 1 to 6.
  static const std::vector<std::string> prefixes = [] {
    tarvil::WordList sample;
    sample.loadFromBytes(tarvil::ReadFile(kData + "/ru-forms-cp1251-100k.txt"));
    std::mt19937 rng(7);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < 20000; ++i) {
      const std::string_view word = sample[rng() % sample.size()];
      out.emplace_back(word.substr(0, 1 + rng() % std::min<std::size_t>(6, word.size())));
    }
    return out;
  }();
  return prefixes;
}

struct Spread {
  double median, p99;
};

// Sorts the samples in place and picks by index: with 20000 samples the median is element 10000
// and the p99 is element 19800.
Spread Measure(std::vector<double>& ns) {
  std::sort(ns.begin(), ns.end());
  return {ns[ns.size() / 2], ns[ns.size() * 99 / 100]};
}

// Samples are in nanoseconds; scale turns them into the printed unit, 1000 for microseconds and
// 1e6 for milliseconds.
void Note(const char* what, Spread s, const char* unit, double scale) {
  char line[200];
  std::snprintf(line, sizeof line, "%-52s median %8.3f %s, p99 %8.3f %s", what, s.median / scale, unit,
                s.p99 / scale, unit);
  tarvil::bench::Report(line);
}

// Written by the first benchmark and read by the second for the speed verdict, so the two must run
// in registration order.
Spread g_ours{}, g_completer{};

// Iterations(1) makes the state loop a single pass over all prefixes; each lookup is timed on its
// own to give a spread rather than one total.
void BM_FindCandidatesAndEightLines(benchmark::State& state) {
  const auto& prefixes = Prefixes();
  std::vector<double> ns;
  ns.reserve(prefixes.size());
  std::vector<std::string> lines;          // reused, as the window reuses its own
  for (const std::string& p : prefixes) {  // warm-up: the list's pages and the caches
    std::size_t at = tarvil::FindCandidates(Dictionary(), p);
    if (at != tarvil::kNoMatch) tarvil::NextCandidates(Dictionary(), at, 8, p, lines);
  }
  for (auto _ : state) {
    for (const std::string& p : prefixes) {
      const auto start = Clock::now();
      std::size_t at = tarvil::FindCandidates(Dictionary(), p);
      // A prefix with no match still leaves its lookup time among the samples.
      if (at != tarvil::kNoMatch) {
        tarvil::NextCandidates(Dictionary(), at, 8, p, lines);
        benchmark::DoNotOptimize(lines);
      }
      ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
  }
  g_ours = Measure(ns);
  Note("FindCandidates + 8 lines", g_ours, "us", 1000.0);
}
BENCHMARK(BM_FindCandidatesAndEightLines)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QCompleterEightLines(benchmark::State& state) {
  QStringList words;
  words.reserve(static_cast<qsizetype>(Dictionary().size()));
  // The completer is told the model is sorted case-insensitively, so the list is sorted with
  // exactly that comparison to keep the two in agreement.
  for (std::size_t i = 0; i < Dictionary().size(); ++i) words << tarvil::ToQString(Dictionary()[i]);
  std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  QStringListModel model(words);
  QCompleter completer(&model);
  completer.setCaseSensitivity(Qt::CaseInsensitive);
  completer.setModelSorting(QCompleter::CaseInsensitivelySortedModel);
  std::vector<QString> prefixes;
  for (const std::string& p : Prefixes()) prefixes.push_back(tarvil::ToQString(p));
  std::vector<double> ns, pressNs;
  for (const QString& p : prefixes) {  // warm-up
    completer.setCompletionPrefix(p);
    benchmark::DoNotOptimize(completer.completionModel()->rowCount());
  }
  for (auto _ : state) {
    for (const QString& p : prefixes) {
      const auto start = Clock::now();
      completer.setCompletionPrefix(p);
      QAbstractItemModel* found = completer.completionModel();
      QStringList lines;
      // Takes at most eight rows, fewer when the completion has fewer matches.
      for (int row = 0; row < 8 && row < found->rowCount(); ++row)
        lines << found->index(row, 0).data().toString();
      benchmark::DoNotOptimize(lines);
      ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
  }
  g_completer = Measure(ns);
  Note("QCompleter (case-insensitively sorted) + 8 lines", g_completer, "us", 1000.0);
  char line[200];
  // Completer median over ours: for example 2.4 us against 0.5 us gives 4.8x, which passes the 4x
  // target.
  const double faster = g_completer.median / g_ours.median;
  std::snprintf(line, sizeof line,
                "FindCandidates + 8 lines, median faster than QCompleter %.1fx (target >= 4x) %s", faster,
                faster >= 4 ? "ok" : "OVER");
  tarvil::bench::Report(line);
  std::snprintf(line, sizeof line, "FindCandidates + 8 lines, median %.3f us (target <= 1 us) %s",
                g_ours.median / 1000.0, g_ours.median <= 1000.0 ? "ok" : "OVER");
  tarvil::bench::Report(line);
}
BENCHMARK(BM_QCompleterEightLines)->Iterations(1)->Unit(benchmark::kMillisecond);

// Smart suggestions with the shipped base counts and a learned file at its
// bound: as many distinct learned words as are kept, taken from real forms.
void LoadLargeCounts(tarvil::Suggestions& counts) {
  counts.loadBase(tarvil::ReadFile(TARVIL_BASE_COUNTS));
  tarvil::WordList sample;
  sample.loadFromBytes(tarvil::ReadFile(kData + "/ru-forms-cp1251-100k.txt"));
  std::string text;
  // Every twelfth word is followed by ". ", making sentences of twelve words; the count stops at
  // the learned-word bound or at the end of the sample, whichever is smaller.
  for (std::size_t i = 0; i < tarvil::Suggestions::kMaxLearnedWords && i < sample.size(); ++i)
    text.append(sample[i]).append(i % 12 == 11 ? ". " : " ");
  counts.learnText(text);
}

void BM_KeyReleaseInMainWindow(benchmark::State& state) {
  // Arg 0 runs dictionary mode and Arg 1 smart suggestions.
  const bool smart = state.range(0) != 0;
  QTemporaryDir dir;
  tarvil::QtPrompter prompter;
  tarvil::MainWindow form(prompter, tarvil::ProgramFolder(dir.path().toStdString()));
  form.session().parametersApplied(tarvil::HotKeys{}, "01..!?02.,:;03.-+=04.<{([05.>])}0 ");
  form.session().SwitchOn({0, "forms", "forms.txt"}, tarvil::WordList(Dictionary()));
  form.session().setSmartSuggestions(smart);
  if (smart) LoadLargeCounts(form.session().suggestions());
  form.show();
  std::mt19937 rng(11);
  // Cursor at the end with focus, so the typed keys append to the 1 MB text; processEvents lets
  // showing and layout finish before any key is timed.
  form.textArea()->setPlainText(tarvil::bench::VariedText(1024 * 1024, rng));
  form.textArea()->moveCursor(QTextCursor::End);
  form.textArea()->setFocus();
  QApplication::processEvents();

  const auto& prefixes = Prefixes();
  std::vector<double> ns, pressNs;
  for (auto _ : state) {
    // The separator comes from i: i = 39 gives a new paragraph, i = 2 or 41 a comma and space,
    // others a space.
    for (std::size_t i = 0; i < 3000; ++i) {
      // Prose: a comma now and then, a new paragraph every 40 words.
      const QString word = tarvil::ToQString(prefixes[i]) + (i % 40 == 39 ? QStringLiteral("\r")
                                                             : i % 3 == 2 ? QStringLiteral(", ")
                                                                          : QStringLiteral(" "));
      for (QChar ch : word) {
        // Space and Return get their own key codes; any other character uses its upper-case code
        // point as the key, while the event text keeps the character as typed.
        const int key = ch == QLatin1Char(' ')    ? int(Qt::Key_Space)
                        : ch == QLatin1Char('\r') ? int(Qt::Key_Return)
                                                  : int(ch.toUpper().unicode());
        // Press and release are timed apart, so the release figure holds only the work that runs
        // on key release.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        const auto pressed = Clock::now();
        QApplication::sendEvent(form.textArea(), &press);
        pressNs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - pressed).count());
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        const auto start = Clock::now();
        QApplication::sendEvent(form.textArea(), &release);
        const double took = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        ns.push_back(took);
      }
    }
  }
  const char* mode = smart ? "smart suggestions" : "dictionary mode";
  Note((std::string("whole key press (character, rules), ") + mode + ", 1 MB document").c_str(),
       Measure(pressNs), "ms", 1e6);
  const Spread s = Measure(ns);
  Note((std::string("whole key release, ") + mode + ", 1 MB document").c_str(), s, "ms", 1e6);
  char verdict[160];
  // The verdict rests on the p99, not the median; 2 ms is 2e6 ns.
  std::snprintf(verdict, sizeof verdict, "key release p99 %.3f ms, %s (target <= 2 ms) %s", s.p99 / 1e6, mode,
                s.p99 <= 2e6 ? "ok" : "OVER");
  tarvil::bench::Report(verdict);
}
BENCHMARK(BM_KeyReleaseInMainWindow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// This program declares no ratios; its verdicts reach the output as report lines instead.
std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() { return {}; }
