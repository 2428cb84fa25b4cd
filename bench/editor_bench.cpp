// Opening 1.43 million word forms in the dictionary editor: from the click to the
// filled list, and appending 21 more words.

#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>

#include "system/program_dir.h"
#include "bench_main.h"
#include "system/file_io.h"
#include "dictionaries/catalog.h"
#include "dictionaries/dictionary_editor.h"
#include "editor/main_window.h"
#include "text/cp1251.h"
#include "app/prompter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Puts one catalogued dictionary file in a temporary program folder and opens the editor, then
// times two steps: choosing that dictionary until dictionaryOpened fires, and moving to the
// second-to-last row.
void BM_OpenLargeDictionaryInEditor(benchmark::State& state) {
  QTemporaryDir dir;
  const tarvil::ProgramFolder folder(dir.path().toStdString());
  tarvil::QtPrompter prompter;
  QDir().mkpath(dir.filePath(QStringLiteral("словари")));
  tarvil::WriteFileSafely(folder.file("словари/forms.txt"),
                          tarvil::ReadFile(TARVIL_SHARED_DATA "/ru-forms-cp1251.txt"));
  tarvil::TClovarRecord entry;
  // The path is relative to the program folder, uses a backslash, and is converted to code page
  // 1251.
  entry.set("forms", tarvil::cp1251::FromUtf8("словари\\forms.txt"), "0");
  tarvil::MainWindow form(prompter, folder);
  form.session().catalogueReplaced({entry});
  form.openDictionaryEditor();
  tarvil::DictionaryEditor* editor = form.dictionaryEditor();
  auto* visible = editor->findChild<QListWidget*>(QStringLiteral("wordsList"));
  double openMs = 0, appendUs = 0;
  for (auto _ : state) {
    // The spy is made before the choice, so an emission during dictionaryChosen itself is
    // recorded; wait gives up after 10 s.
    QSignalSpy opened(editor, &tarvil::DictionaryEditor::dictionaryOpened);
    // Row 0 is the single entry passed to catalogueReplaced.
    editor->findChild<QListWidget*>(QStringLiteral("dictionaryList"))->setCurrentRow(0);
    const auto start = Clock::now();
    editor->dictionaryChosen();
    opened.wait(10000);
    openMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const auto more = Clock::now();
    // The report takes 21 rows off the count after this move, since reaching this row appends
    // them.
    visible->setCurrentRow(visible->count() - 2);
    appendUs = std::chrono::duration<double, std::micro>(Clock::now() - more).count();
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "editor: click to filled list %.0f ms (target <= 300 ms) %s; %d lines shown; "
                "appending 21 words %.0f us",
                openMs, openMs <= 300 ? "ok" : "OVER", visible->count() - 21, appendUs);
  tarvil::bench::Report(line);
}
BENCHMARK(BM_OpenLargeDictionaryInEditor)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// This benchmark has no ratios to report.
std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() { return {}; }
