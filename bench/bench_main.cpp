#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

class Collecting : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        ns[r.run_name.function_name] = r.GetAdjustedRealTime() *
                                       (r.time_unit == benchmark::kMillisecond   ? 1e6
                                        : r.time_unit == benchmark::kMicrosecond ? 1e3
                                        : r.time_unit == benchmark::kSecond      ? 1e9
                                                                                 : 1.0);
    ConsoleReporter::ReportRuns(runs);
  }
};

std::vector<std::string>& Reports() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

void tarvil::bench::Report(const std::string& line) { Reports().push_back(line); }

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Collecting reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const auto& r : tarvil::bench::Ratios()) {
    const auto n = reporter.ns.find(r.numerator), d = reporter.ns.find(r.denominator);
    if (n == reporter.ns.end()) continue;
    if (r.denominator.empty()) {
      const double ms = n->second / 1e6;
      std::printf("%-60s %8.1f ms (target <= %.0f ms) %s\n", r.label.c_str(), ms, r.target,
                  ms <= r.target ? "ok" : "OVER");
      continue;
    }
    if (d == reporter.ns.end() || d->second == 0) continue;
    const double ratio = n->second / d->second;
    std::printf("%-60s %6.2fx (target <= %.2fx) %s\n", r.label.c_str(), ratio, r.target,
                ratio <= r.target ? "ok" : "OVER");
  }
  for (const auto& line : Reports()) std::printf("%s\n", line.c_str());
  return 0;
}
