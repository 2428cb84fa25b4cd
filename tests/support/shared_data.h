#pragma once
// The real-size word list (1.43 M word forms, code page 1251) that tests use
// where size can matter; its folder is given by the build (TARVIL_SHARED_DATA).

#include <fstream>
#include <string>

namespace tarvil::test {

inline std::string FormsListExpected() { return std::string(TARVIL_SHARED_DATA) + "/ru-forms-cp1251.txt"; }

// The list's path, empty when it is missing.
inline std::string FormsListPath() {
  const std::string path = FormsListExpected();
  return std::ifstream(path).good() ? path : std::string();
}

}  // namespace tarvil::test
