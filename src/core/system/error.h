#pragma once
// The project's error: what failed (a Russian sentence), the file it concerns and
// the operating system's reason. Core code throws it; the UI shows it in one place.

#include <stdexcept>
#include <string>

namespace tarvil {

class Error : public std::runtime_error {
 public:
  // `what` and `path` are UTF-8; `osError` is an errno value or 0.
  explicit Error(std::string what, std::string path = {}, int osError = 0);

  const std::string& path() const { return path_; }
  int osError() const { return osError_; }
  // The operating system's reason in Russian, empty when there is none.
  std::string reason() const;
  // Everything together, as the user reads it.
  std::string fullText() const;

 private:
  std::string path_;
  int osError_;
};

std::string OsReason(int osError);

}  // namespace tarvil
