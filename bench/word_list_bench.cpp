// The word list on 1.43 million real word forms: loading a file already in
// order against the read + memchr floor, sorting from byte order, and memory.
// Each figure is the median of many runs after one untimed run, so the ratios
// compare medians of one program run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <string>
#include <cstdlib>
#include <cstring>
#include <memory>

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

tarvil::ProgramFolder Folder() { return tarvil::ProgramFolder(Dir().path().toStdString()); }

// The same words written in the list's order, as the program writes dictionaries.
const std::string& OrderedFileName() {
  static const std::string name = [] {
    tarvil::WordList list;
    list.loadFromBytes(tarvil::ReadFile(kForms));
    list.sort();
    tarvil::SaveWordFile(Folder(), list, "ordered.txt");
    char line[200];
    std::snprintf(line, sizeof line, "words: %zu, file bytes: %zu", list.size(),
                  tarvil::ReadFile(kForms).size());
    tarvil::bench::Report(line);
    return std::string("ordered.txt");
  }();
  return name;
}

// The floor: one read into memory the loader would also have to fill, and a
// memchr over it. The buffer is not zeroed first, as the loader's is not.
std::size_t ReadAndSplit(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const auto size = static_cast<std::size_t>(lseek(fd, 0, SEEK_END));
  std::unique_ptr<char[]> data(new char[size]);
  if (pread(fd, data.get(), size, 0) != static_cast<ssize_t>(size)) std::abort();
  ::close(fd);
  std::size_t lines = 0;
  for (const char* p = data.get();
       (p = static_cast<const char*>(std::memchr(p, '\n', data.get() + size - p))); ++p)
    ++lines;
  return lines;
}

void BM_ReadAndSplitFloor(benchmark::State& state) {
  const std::string path = Folder().path() + OrderedFileName();
  benchmark::DoNotOptimize(ReadAndSplit(path));  // warm-up: page cache, allocator
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndSplit(path));
}
BENCHMARK(BM_ReadAndSplitFloor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);

void LoadOrdered(const std::string& name) {
  tarvil::WordList list;
  tarvil::LoadWordFile(Folder(), list, name);
  list.sort();  // finds the order in one pass
  benchmark::DoNotOptimize(list.size());
}

void BM_LoadOrderedWordFile(benchmark::State& state) {
  const std::string& name = OrderedFileName();
  LoadOrdered(name);  // warm-up
  for (auto _ : state) LoadOrdered(name);
}
BENCHMARK(BM_LoadOrderedWordFile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);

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
BENCHMARK(BM_SortFromByteOrder)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Resident memory of this process in bytes (VmRSS or VmHWM of /proc/self/status).
double StatusBytes(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) kb = std::atof(line + n);
  std::fclose(f);
  return kb * 1024;
}

// Measured from the process: what the allocator holds for the loaded list (the
// pages of memory freed by the benchmarks before may be reused, so the growth
// of VmRSS alone can read low), beside the list's own count of its bytes.
double HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd);
}

void BM_Memory(benchmark::State& state) {
  const std::string name = OrderedFileName();
  const std::size_t fileBytes = tarvil::ReadFile(Folder().path() + name).size();
  const double before = StatusBytes("VmRSS:"), heapBefore = HeapInUse();
  tarvil::WordList list;
  tarvil::LoadWordFile(Folder(), list, name);
  list.sort();
  const double after = StatusBytes("VmRSS:"), heap = HeapInUse() - heapBefore;
  for (auto _ : state) benchmark::DoNotOptimize(list.size());
  char line[300];
  // The words' bytes and one 32-bit offset per word; 16 KB for the allocator's
  // own headers and page rounding of the two blocks.
  const double limit = double(fileBytes) + 4.0 * double(list.size()) + 16384;
  std::snprintf(line, sizeof line,
                "memory of the loaded list, measured (heap in use): %.1f MB (target <= file + 4 B/word + 16 "
                "KB = %.1f MB) %s; "
                "VmRSS growth %.1f MB; the list's own count %.1f MB",
                heap / 1e6, limit / 1e6, heap <= limit ? "ok" : "OVER", (after - before) / 1e6,
                list.memoryBytes() / 1e6);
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
    tarvil::LoadWordFile(Folder(), list, name);
    benchmark::DoNotOptimize(list.size());
  }
}
BENCHMARK(BM_LoadOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);
void BM_ReadOnly(benchmark::State& state) {
  const std::string& name = OrderedFileName();
  for (auto _ : state) benchmark::DoNotOptimize(tarvil::ReadFile(Folder().path() + name));
}
BENCHMARK(BM_ReadOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);
}  // namespace
