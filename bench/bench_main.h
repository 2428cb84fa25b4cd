#pragma once
// Benchmarks run in one process with an offscreen QApplication and end with the
// ratios they were written for: name -> real time per iteration in ns.

#include <map>
#include <string>
#include <vector>

namespace tarvil::bench {

struct Ratio {
  std::string label;
  std::string numerator;
  std::string denominator;
  double target;  // the ratio must stay at or below this
};

// Declared by each benchmark program.
std::vector<Ratio> Ratios();

}  // namespace tarvil::bench
