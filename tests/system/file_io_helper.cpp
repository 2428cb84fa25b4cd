// Writes a file with WriteFileSafely, so that tests can do it as another user.
// Usage: file_io_helper PATH BYTES  -> exit 0 written, 3 refused (reason on stderr).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "system/error.h"
#include "system/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  try {
    tarvil::WriteFileSafely(argv[1], std::string(std::strtoul(argv[2], nullptr, 10), 'n'));
  } catch (const tarvil::Error& e) {
    std::fprintf(stderr, "%s\n", e.fullText().c_str());
    return 3;
  }
  return 0;
}
