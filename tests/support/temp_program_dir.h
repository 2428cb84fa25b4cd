/*
 * Gives one test its own program folder: mkdtemp makes a uniquely named folder under /tmp, the
 * destructor removes it and all it holds with rm -rf, and put, get, exists and mkdir take names
 * inside it.
 */
#pragma once
// A fresh program folder in /tmp for one test, removed with it.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "system/program_dir.h"

namespace tarvil::test {

class TempProgramDir {
 public:
  TempProgramDir() {
    char tmpl[] = "/tmp/tarvil-prog-XXXXXX";
    // The trailing slash lets each member build a path as path_ + name.
    path_ = std::string(mkdtemp(tmpl)) + "/";
  }
  ~TempProgramDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  ProgramFolder folder() const { return ProgramFolder(path_); }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::ifstream(path_ + name).good(); }
  void mkdir(const std::string& name) const { std::system(("mkdir -p '" + path_ + name + "'").c_str()); }

 private:
  std::string path_;
};

}  // namespace tarvil::test
