#include "bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

class Collecting : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns, cpuNs;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") {
        const double unit = r.time_unit == benchmark::kMillisecond   ? 1e6
                            : r.time_unit == benchmark::kMicrosecond ? 1e3
                            : r.time_unit == benchmark::kSecond      ? 1e9
                                                                     : 1.0;
        ns[r.run_name.function_name] = r.GetAdjustedRealTime() * unit;
        cpuNs[r.run_name.function_name] = r.GetAdjustedCPUTime() * unit;
      }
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
  // Each line reaches a pipe (scripts/bench.sh) as soon as it is printed, so
  // that a benchmark that dies later still leaves the figures it printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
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
    // Medians of wall time decide; the processor-time ratio beside it shows how
    // much of a miss other programs on a shared machine account for.
    const double ratio = n->second / d->second;
    const double cpuD = reporter.cpuNs[r.denominator];
    std::printf("%-60s %6.2fx (target <= %.2fx) %s; %.1f / %.1f ms, processor time %.2fx\n", r.label.c_str(),
                ratio, r.target, ratio <= r.target ? "ok" : "OVER", n->second / 1e6, d->second / 1e6,
                cpuD > 0 ? reporter.cpuNs[r.numerator] / cpuD : 0.0);
  }
  for (const auto& line : Reports()) std::printf("%s\n", line.c_str());
  return 0;
}
