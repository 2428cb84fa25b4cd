// The word list on 1.43 million real word forms: loading a file already in
// order against the read + memchr floor, sorting from byte order, and memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>

#include "system/program_dir.h"
#include "bench_main.h"
#include "system/file_io.h"
#include "dictionaries/word_files.h"
#include "dictionaries/word_list.h"

namespace {

const std::string kForms = TARVIL_SHARED_DATA "/ru-forms-cp1251.txt";

const QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// The same words written in the list's order, as the program writes dictionaries.
const std::string& OrderedFileName() {
  static const std::string name = [] {
    tarvil::ProgramDir = Dir().path().toStdString() + "/";
    tarvil::WordList list;
    list.loadFromBytes(tarvil::ReadFile(kForms));
    list.sort();
    tarvil::SaveWordFile(list, "ordered.txt");
    char line[200];
    std::snprintf(line, sizeof line, "words: %zu, file bytes: %zu", list.size(),
                  tarvil::ReadFile(kForms).size());
    tarvil::bench::Report(line);
    return std::string("ordered.txt");
  }();
  return name;
}

void BM_ReadAndSplitFloor(benchmark::State& state) {
  const std::string path = tarvil::ProgramDir + OrderedFileName();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::string data;
    data.resize(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)));
    pread(fd, data.data(), data.size(), 0);
    ::close(fd);
    std::size_t lines = 0;
    for (const char* p = data.data(); (p = static_cast<const char*>(
                                           std::memchr(p, '\n', data.data() + data.size() - p)));
         ++p)
      ++lines;
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ReadAndSplitFloor)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadOrderedWordFile(benchmark::State& state) {
  const std::string& name = OrderedFileName();
  for (auto _ : state) {
    tarvil::WordList list;
    tarvil::LoadWordFile(list, name);
    list.sort();  // finds the order in one pass
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_LoadOrderedWordFile)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SortFromByteOrder(benchmark::State& state) {
  const std::string bytes = tarvil::ReadFile(kForms);
  for (auto _ : state) {
    state.PauseTiming();
    tarvil::WordList list;
    list.loadFromBytes(bytes);
    state.ResumeTiming();
    list.sort();
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_SortFromByteOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Memory(benchmark::State& state) {
  tarvil::WordList list;
  tarvil::LoadWordFile(list, OrderedFileName());
  list.sort();
  const std::size_t fileBytes = tarvil::ReadFile(tarvil::ProgramDir + OrderedFileName()).size();
  for (auto _ : state) benchmark::DoNotOptimize(list.size());
  char line[200];
  const double limit = double(fileBytes) + 8.0 * double(list.size());
  std::snprintf(line, sizeof line,
                "memory of the loaded list: %.1f MB (target <= file + 8 B/word = %.1f MB) %s",
                list.memoryBytes() / 1e6, limit / 1e6, list.memoryBytes() <= limit ? "ok" : "OVER");
  tarvil::bench::Report(line);
}
BENCHMARK(BM_Memory)->Iterations(1);

}  // namespace

std::vector<tarvil::bench::Ratio> tarvil::bench::Ratios() {
  return {{"load ordered word file / read + memchr", "BM_LoadOrderedWordFile", "BM_ReadAndSplitFloor", 2.0},
          {"sort 1.43 M words from byte order into key order", "BM_SortFromByteOrder", "", 600}};
}
namespace {
void BM_LoadOnly(benchmark::State& state) {
  const std::string& name = OrderedFileName();
  for (auto _ : state) {
    tarvil::WordList list;
    tarvil::LoadWordFile(list, name);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond)->Iterations(20);
void BM_ReadOnly(benchmark::State& state) {
  const std::string& name = OrderedFileName();
  for (auto _ : state) benchmark::DoNotOptimize(tarvil::ReadFile(tarvil::ProgramDir + name));
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond)->Iterations(20);
}
