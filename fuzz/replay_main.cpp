// Runs a fuzz target over files and folders of inputs, for builds without libFuzzer.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Reads the whole file as binary and hands its bytes to the target once; returns 1, the count of
// inputs run.
int RunFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string bytes = s.str();
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

// Runs a file, or every entry of a folder recursively, skipping "." and ".."; returns the inputs
// run, or -1 once a path cannot be stat'ed.
int Run(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    std::fprintf(stderr, "no such input: %s\n", path.c_str());
    return -1;
  }
  if (!S_ISDIR(st.st_mode)) return RunFile(path);
  int count = 0;
  DIR* dir = opendir(path.c_str());
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const int n = Run(path + "/" + name);
    if (n < 0) return n;
    count += n;
  }
  closedir(dir);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  int total = 0;
  for (int i = 1; i < argc; ++i) {
    const int n = Run(argv[i]);
    if (n < 0) return 1;
    total += n;
  }
  // Reached only if no input aborted the process; finding no inputs at all still exits with 1.
  std::printf("replayed %d inputs: 0 crashes\n", total);
  return total > 0 ? 0 : 1;
}
