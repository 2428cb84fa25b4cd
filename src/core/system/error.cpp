/*
 * Builds the text a user reads for an Error: the message, then a file line and an OS-reason line,
 * each only when present.
 */
#include "system/error.h"

#include <cerrno>
#include <cstring>

#include "texts/errors.h"

namespace tarvil {

Error::Error(std::string what, std::string path, int osError)
    : std::runtime_error(std::move(what)), path_(std::move(path)), osError_(osError) {}

std::string Error::reason() const { return osError_ ? OsReason(osError_) : std::string(); }

std::string Error::fullText() const {
  std::string text = what();
  if (!path_.empty()) text += std::string("\n") + texts::kErrorFileLine + path_;
  if (osError_) text += std::string("\n") + texts::kErrorReasonLine + reason();
  return text;
}

std::string OsReason(int e) {
  // Listed errno values get their own text; any other falls back to strerror's wording.
  for (const auto& known : texts::kOsReasons)
    if (known.osError == e) return std::string(known.text);
  return texts::OtherOsReason(e, std::strerror(e));
}

}  // namespace tarvil
