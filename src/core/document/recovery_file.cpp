/*
 * Turns a RecoveryCopy into the bytes of a recovery file and back, and builds and checks the names
 * of recovery and lock files. FormatRecoveryFile writes the magic line, then file, encoding,
 * lineend and time lines, an empty line, and the text as UTF-8. ParseRecoveryFile reads the same
 * layout, taking the header keys in any order and ignoring unknown ones. RecoveryIdOf gives back
 * the id that RecoveryFileName was built from when that id holds only digits, lowercase letters
 * and '-'.
 */
#include "document/recovery_file.h"

#include <cstddef>

#include "text/utf8.h"

namespace tarvil {
namespace {

constexpr std::string_view kMagic = "TARVIL-RECOVERY 1\n";
constexpr std::string_view kSuffix = ".txt";

// Cp1251 and any other value are written as "cp1251", and the parser reads any unrecognised
// encoding name as Cp1251, so the two agree.
const char* EncodingName(TextEncoding e) {
  switch (e) {
    case TextEncoding::Utf8: return "utf8";
    case TextEncoding::Utf8Bom: return "utf8bom";
    default: return "cp1251";
  }
}

const char* LineEndName(LineEnd e) {
  switch (e) {
    case LineEnd::Lf: return "lf";
    case LineEnd::Cr: return "cr";
    default: return "crlf";
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Accepts only 1 to 18 decimal digits with no sign; 18 digits stay below the int64 maximum of
// about 9.2e18, so value * 10 cannot overflow. On false, out is left unchanged.
bool ParseSeconds(std::string_view s, std::int64_t& out) {
  if (s.empty() || s.size() > 18) return false;
  std::int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

std::string FormatRecoveryFile(const RecoveryCopy& copy) {
  std::string out(kMagic);
  // A file name cannot hold '\n' here: a name that does is not kept.
  out += "file=" + (copy.fileName.find('\n') == std::string::npos ? copy.fileName : std::string());
  out += "\nencoding=";
  out += EncodingName(copy.format.encoding);
  out += "\nlineend=";
  out += LineEndName(copy.format.lineEnd);
  // A negative savedAt is written as 0 because ParseSeconds accepts no sign, and the blank line
  // that follows ends the header.
  out += "\ntime=" + std::to_string(copy.savedAt < 0 ? 0 : copy.savedAt) + "\n\n";
  // The text needs no escaping: the parser takes everything after the first empty header line, so
  // any '\n' inside the text is kept.
  out += utf8::FromUtf16(copy.text);
  return out;
}

// Fails when the magic is missing, the header never reaches an empty line, a header line lacks
// '=', the file name or the text is not valid UTF-8, or no valid time line was seen. A repeated
// key overwrites the earlier one, and a later invalid time makes haveTime false.
std::optional<RecoveryCopy> ParseRecoveryFile(std::string_view bytes) {
  if (!StartsWith(bytes, kMagic)) return std::nullopt;
  bytes.remove_prefix(kMagic.size());
  RecoveryCopy copy;
  bool haveTime = false;
  for (;;) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (line.empty()) break;  // the text follows
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "file") {
      if (!utf8::IsValid(value)) return std::nullopt;
      copy.fileName = std::string(value);
    } else if (key == "encoding") {
      copy.format.encoding = value == "utf8"      ? TextEncoding::Utf8
                             : value == "utf8bom" ? TextEncoding::Utf8Bom
                                                  : TextEncoding::Cp1251;
    } else if (key == "lineend") {
      copy.format.lineEnd = value == "lf" ? LineEnd::Lf : value == "cr" ? LineEnd::Cr : LineEnd::CrLf;
    } else if (key == "time") {
      haveTime = ParseSeconds(value, copy.savedAt);
    }
  }
  if (!haveTime || !utf8::IsValid(bytes)) return std::nullopt;
  copy.text = utf8::ToUtf16(bytes);
  return copy;
}

std::string RecoveryFileName(std::string_view id) {
  return std::string(kRecoveryPrefix) + std::string(id) + std::string(kSuffix);
}

std::string RecoveryLockName(std::string_view id) {
  return std::string(kRecoveryPrefix) + std::string(id) + ".lock";
}

// Example: prefix + "12-ab.txt" gives "12-ab"; prefix + ".txt" fails the size test, and an
// uppercase letter or '_' in the id gives an empty result.
std::string RecoveryIdOf(std::string_view fileName) {
  if (!StartsWith(fileName, kRecoveryPrefix) || fileName.size() <= kRecoveryPrefix.size() + kSuffix.size() ||
      fileName.substr(fileName.size() - kSuffix.size()) != kSuffix)
    return {};
  const std::string_view id =
      fileName.substr(kRecoveryPrefix.size(), fileName.size() - kRecoveryPrefix.size() - kSuffix.size());
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-')) return {};
  return std::string(id);
}

}  // namespace tarvil
