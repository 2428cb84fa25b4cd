#pragma once
// The text of tarvil.ini, in the INI form Qt's QSettings reads and writes
// ("[section]" lines, "key=value" lines, values escaped and quoted Qt's way),
// edited a line at a time so that every other line stays as it was. UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvil {

// The raw value of `key` in `[section]`; nullopt when there is none.
std::optional<std::string> IniValue(std::string_view ini, std::string_view section, std::string_view key);
// `ini` with `key` in `[section]` set to the raw `value`, the section and the
// key added at their ends when missing.
std::string WithIniValue(std::string_view ini, std::string_view section, std::string_view key,
                         std::string_view value);

// A list of texts as a raw value, and back. One text is a list of one.
std::string IniStringList(const std::vector<std::string>& items);
std::vector<std::string> ParseIniStringList(std::string_view raw);

}  // namespace tarvil
