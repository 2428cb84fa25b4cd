// Resident memory of the whole program, read from the process itself: the main
// window shown, the full dictionary loaded and switched on as at start-up, and a
// 10 MB document of varied prose open, beside the sizes of the two files.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstring>
#include <random>

#include "bench_main.h"
#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_files.h"
#include "editor/main_window.h"
#include "prose.h"
#include "system/file_io.h"
#include "system/program_dir.h"
#include "text/qtext.h"

namespace {

// VmRSS or VmHWM of this process in bytes, from /proc/self/status.
double StatusBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ')[0].toDouble() * 1024;
  return 0;
}

void BM_ResidentMemory(benchmark::State& state) {
  QTemporaryDir dir;
  tarvil::ProgramDir = dir.path().toStdString() + "/";
  const std::string forms = TARVIL_SHARED_DATA "/ru-forms-cp1251.txt";
  const std::string docPath = dir.filePath(QStringLiteral("doc.txt")).toStdString();
  {
    std::mt19937 rng(5);
    QString text = tarvil::bench::VariedText(10u * 1024 * 1024, rng);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    tarvil::WriteFileSafely(docPath, tarvil::ToCp1251(text));
  }
  tarvil::bench::DocumentParagraphs();  // the prose's own memory is there before the first figure
  for (auto _ : state) {
    tarvil::TForm1 form;
    form.resize(1000, 700);
    form.show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const double started = StatusBytes("VmRSS:");
    {
      tarvil::WordList list;
      list.loadFromBytes(tarvil::ReadFile(forms));
      list.sort();
      form.session().SwitchOn({0, "forms", "forms.txt"}, std::move(list));
    }
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const double withDictionary = StatusBytes("VmRSS:");
    form.OpenDocument(QString::fromStdString(docPath));
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const double withDocument = StatusBytes("VmRSS:");
    const double dictBytes = double(QFile(QString::fromStdString(forms)).size());
    const double docBytes = double(QFile(QString::fromStdString(docPath)).size());
    char line[300];
    std::snprintf(line, sizeof line, "resident memory: window shown %.1f MB; + dictionary (file %.1f MB) %.1f MB "
                  "(+%.1f MB); + document (file %.1f MB) %.1f MB (+%.1f MB); peak %.1f MB",
                  started / 1e6, dictBytes / 1e6, withDictionary / 1e6, (withDictionary - started) / 1e6,
                  docBytes / 1e6, withDocument / 1e6, (withDocument - withDictionary) / 1e6,
                  StatusBytes("VmHWM:") / 1e6);
    tarvil::bench::Report(line);
  }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() { return {}; }
