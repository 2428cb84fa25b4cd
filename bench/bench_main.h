#pragma once
// Benchmarks run in one process with an offscreen QApplication and end with the
// ratios they were written for: name -> real time per iteration in ns.

#include <map>
#include <string>
#include <vector>

namespace tarvil::bench {

// With an empty denominator, `target` is an absolute limit in milliseconds.
struct Ratio {
  std::string label;
  std::string numerator;
  std::string denominator;
  double target;  // the ratio must stay at or below this
};

// Extra figures a benchmark reports (memory, counts), printed after the ratios.
void Report(const std::string& line);

// Declared by each benchmark program.
std::vector<Ratio> Ratios();

}  // namespace tarvil::bench
