#pragma once

#include <string_view>
#include <vector>

namespace tarvil {

// The lines of a text file: CR LF, a lone CR and a lone LF each end a line; a last
// line without a line end is taken; a line end at the very end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace tarvil
