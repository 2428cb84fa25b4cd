#pragma once

#include <string>

namespace tarvil {

// The main window's caption for a document file (UTF-8 path, may be empty).
std::string CaptionFor(const std::string& fileName, bool saved);

}  // namespace tarvil
