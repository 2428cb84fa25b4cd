// Build step: the ready Russian word file from word forms in UTF-8.
//   make_ready_dictionary FORMS_UTF8 OUTPUT
// FORMS_UTF8 holds words separated by blanks or line ends (aspell's expand output).

#include <cstdio>

#include "dictionaries/ready_dictionary.h"
#include "system/error.h"
#include "system/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FORMS_UTF8 OUTPUT\n", argv[0]);
    return 2;
  }
  try {
    std::size_t leftOut = 0;
    const std::string bytes = tarvil::MakeWordFile(tarvil::ReadFile(argv[1]), &leftOut);
    if (bytes.empty()) throw tarvil::Error("no words in the input", argv[1]);
    tarvil::WriteFileSafely(argv[2], bytes);
    std::printf("%zu words, %zu left out\n", tarvil::CountWordLines(bytes), leftOut);
  } catch (const tarvil::Error& e) {
    std::fprintf(stderr, "%s\n", e.fullText().c_str());
    return 1;
  }
  return 0;
}
