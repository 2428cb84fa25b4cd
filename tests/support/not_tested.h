#pragma once
// A hardening case that cannot run on this machine must not pass unnoticed: under
// CI (CI=true) it fails the run; elsewhere it is skipped with one loud line.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tarvil::test {

inline bool RunningInCi() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

inline void LoudSkipLine(const std::string& what) {
  std::fprintf(stderr, "\n*** NOT TESTED HERE: %s ***\n\n", what.c_str());
}

}  // namespace tarvil::test

// Use as a statement inside a test body; it returns from the test.
#define TARVIL_NOT_TESTED(what)                                                     \
  do {                                                                              \
    const std::string tarvilWhat_ = (what);                                         \
    if (tarvil::test::RunningInCi()) FAIL() << "not tested in CI: " << tarvilWhat_; \
    tarvil::test::LoudSkipLine(tarvilWhat_);                                        \
    GTEST_SKIP() << tarvilWhat_;                                                    \
  } while (0)
