// Resident memory of the whole program, read from the process itself: the main
// window shown, the full dictionary loaded off the window's thread and switched
// on as at start-up, and a 10 MB document of varied prose open, beside the
// sizes of the two files.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <random>

#include "bench_main.h"
#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_files.h"
#include "dictionaries/word_loader.h"
#include "editor/main_window.h"
#include "prose.h"
#include "system/file_io.h"
#include "system/program_dir.h"
#include "text/qtext.h"
#include "app/prompter.h"

namespace {

// VmRSS or VmHWM of this process in bytes, from /proc/self/status.
double StatusBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ')[0].toDouble() * 1024;
  return 0;
}

void BM_ResidentMemory(benchmark::State& state) {
  QTemporaryDir dir;
  const tarvil::ProgramFolder folder(dir.path().toStdString());
  tarvil::QtPrompter prompter;
  const std::string forms = TARVIL_SHARED_DATA "/ru-forms-cp1251.txt";
  const std::string docPath = dir.filePath(QStringLiteral("doc.txt")).toStdString();
  {
    std::mt19937 rng(5);
    QString text = tarvil::bench::VariedText(10u * 1024 * 1024, rng);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    tarvil::WriteFileSafely(docPath, tarvil::ToCp1251(text));
  }
  // The dictionary is loaded from the program folder, as the program loads it.
  tarvil::WriteFileSafely(folder.file("forms.txt"), tarvil::ReadFile(forms));
  tarvil::bench::DocumentParagraphs();  // the prose's own memory is there before the first figure
  for (auto _ : state) {
    tarvil::MainWindow form(prompter, folder);
    form.resize(1000, 700);
    form.show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const double started = StatusBytes("VmRSS:");
    // Loaded off the window's thread and switched on, as dictionary mode does.
    bool loaded = false;
    tarvil::LoadWordsOffThread(&form, form.session(), folder, "forms.txt", [&](tarvil::LoadedWords&& words) {
      if (words.error) std::fprintf(stderr, "%s\n", words.error->what());
      form.session().SwitchOn({0, "forms", "forms.txt"}, std::move(words.words));
      loaded = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!loaded && waited.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const double withDictionary = StatusBytes("VmRSS:");
    form.openFile(QString::fromStdString(docPath));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const double withDocument = StatusBytes("VmRSS:");
    const double dictBytes = double(QFile(QString::fromStdString(forms)).size());
    const double docBytes = double(QFile(QString::fromStdString(docPath)).size());
    const double dictLimit = started + 1.5 * dictBytes;
    char line[400];
    std::snprintf(line, sizeof line, "resident memory: window shown %.1f MB", started / 1e6);
    tarvil::bench::Report(line);
    std::snprintf(
        line, sizeof line,
        "resident memory with the dictionary loaded: %.1f MB (target <= window shown + 1.5 x dictionary "
        "file = %.1f MB) %s; +%.1f MB for a %.1f MB file of %zu words (%.1f MB by the list's own count)",
        withDictionary / 1e6, dictLimit / 1e6, loaded && withDictionary <= dictLimit ? "ok" : "OVER",
        (withDictionary - started) / 1e6, dictBytes / 1e6, form.session().ClovarWords().size(),
        form.session().ClovarWords().memoryBytes() / 1e6);
    tarvil::bench::Report(line);
    std::snprintf(line, sizeof line,
                  "resident memory with a document open: %.1f MB; +%.1f MB for a %.1f MB file; peak %.1f MB",
                  withDocument / 1e6, (withDocument - withDictionary) / 1e6, docBytes / 1e6,
                  StatusBytes("VmHWM:") / 1e6);
    tarvil::bench::Report(line);
  }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() { return {}; }
