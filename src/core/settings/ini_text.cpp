/*
 * Reads and edits INI text line by line, as string_views into the input, without building a parsed
 * model. IniValue and WithIniValue walk the lines while tracking the current section. WithIniValue
 * first finds the line to replace or the place to insert, then rebuilds the text, copying every
 * other line unchanged. IniStringList and ParseIniStringList convert lists using Qt-style escapes,
 * quotes and the '@' prefix.
 */
#include "settings/ini_text.h"

#include <cctype>

namespace tarvil {
namespace {

// '\r' is trimmed only at the end, which drops the CR of CR LF lines after splitting at '\n'.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The section a line opens ("[name]"), or nullopt when it opens none.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trimmed(line);
  // Example: "  [Main] " gives "Main", and "[]" gives an empty name.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

// The key of a "key=value" line, or nullopt.
std::optional<std::string_view> KeyOf(std::string_view line) {
  // A line that starts with ';' or '#' after blanks is a comment, and a line without '=' has no
  // key. A key may be empty, as in "=x".
  const std::string_view trimmed = Trimmed(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trimmed(line.substr(0, equals));
}

// A final '\n' adds no empty line and empty text gives no lines, so a rebuild that ends every line
// with '\n' turns "a" into "a\n".
std::vector<std::string_view> LinesOf(std::string_view ini) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < ini.size()) {
    std::size_t end = ini.find('\n', start);
    if (end == std::string_view::npos) end = ini.size();
    lines.push_back(ini.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Appends the escaped form of text. Control characters become C escapes or \x hex. After \0 or a
// hex escape, a following hex digit is itself hex-escaped so the reader does not take it into the
// previous escape; for example, byte 0x01 followed by 'a' gives \x1\x61.
void EscapeText(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  auto hex = [&out](unsigned char c) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    if (c >= 16) out += digits[c >> 4];
    out += digits[c & 15];
  };
  // ParseIniStringList drops one '@' from a leading "@@", giving back the original text.
  if (!text.empty() && text.front() == '@') out += '@';  // "@..." stands for a value of another type
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    if (escapeNextIfDigit && std::isxdigit(c)) {
      hex(c);
      continue;
    }
    escapeNextIfDigit = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escapeNextIfDigit = true;
        break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"':
      case '\\':
        out += '\\';
        out += ch;
        break;
      default:
        if (c < 0x20) {
          hex(c);
          escapeNextIfDigit = true;
        } else {
          out += ch;
        }
    }
  }
  // Quotes wrap only the part appended by this call. They are added when it holds ';', ',' or '=',
  // or when it begins or ends with a space, which the reader would otherwise split at or trim.
  if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
    out.insert(start, 1, '"');
    out += '"';
  }
}

// Code points below 0x80 take one byte, those below 0x800 two, and the rest three; for example,
// 0x44F gives the bytes 0xD1 0x8F.
void AppendCodePoint(unsigned long cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | ((cp >> 12) & 0x0F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// The first matching key in any block with that section name wins. Lines before any header belong
// to the empty section name.
std::optional<std::string> IniValue(std::string_view ini, std::string_view section, std::string_view key) {
  std::string_view current;
  for (std::string_view line : LinesOf(ini)) {
    if (auto opened = SectionOf(line)) {
      current = *opened;
      continue;
    }
    const auto lineKey = KeyOf(line);
    if (current == section && lineKey && *lineKey == key)
      return std::string(Trimmed(line.substr(line.find('=') + 1)));
  }
  return std::nullopt;
}

std::string WithIniValue(std::string_view ini, std::string_view section, std::string_view key,
                         std::string_view value) {
  const std::vector<std::string_view> lines = LinesOf(ini);
  std::string newLine = std::string(key) + "=" + std::string(value);
  std::string_view current;
  // replace is the section's first line with the key. insertAfter starts at the section header and
  // moves to each later non-blank line, so a new key goes after the last entry rather than after
  // trailing blank lines.
  std::optional<std::size_t> replace, insertAfter;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto opened = SectionOf(lines[i])) {
      current = *opened;
      if (current == section && !insertAfter) insertAfter = i;
      continue;
    }
    if (current != section) continue;
    if (!Trimmed(lines[i]).empty()) insertAfter = i;
    const auto lineKey = KeyOf(lines[i]);
    if (lineKey && *lineKey == key && !replace) replace = i;
  }
  std::string out;
  auto put = [&out](std::string_view line) { out.append(line).append("\n"); };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (replace && i == *replace) {
      put(newLine);
      continue;
    }
    put(lines[i]);
    if (!replace && insertAfter && i == *insertAfter) put(newLine);
  }
  // When neither the section nor the key exists, a blank line separates the new section from
  // non-blank final text, and the header and key are added at the end.
  if (!replace && !insertAfter) {
    if (!out.empty() && !Trimmed(lines.back()).empty()) out += "\n";
    put("[" + std::string(section) + "]");
    put(newLine);
  }
  return out;
}

// An empty list is written as @Invalid(), which ParseIniStringList turns back into no items; items
// are joined by ", ".
std::string IniStringList(const std::vector<std::string>& items) {
  if (items.empty()) return "@Invalid()";
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    EscapeText(items[i], out);
  }
  return out;
}

// A quote toggles quoting, ';' outside quotes starts a comment, and ',' outside quotes ends an
// item and skips the blanks after it. kept drops trailing unquoted blanks; for example, a , "b "
// gives "a" and "b ". Empty text gives one empty item.
std::vector<std::string> ParseIniStringList(std::string_view raw) {
  raw = Trimmed(raw);
  std::vector<std::string> items;
  if (raw == "@Invalid()") return items;
  std::string current;
  std::size_t kept = 0;  // `current` up to here is quoted or not a space
  bool quoted = false;
  auto finish = [&] {
    current.resize(kept);
    if (current.rfind("@@", 0) == 0) current.erase(0, 1);
    items.push_back(current);
    current.clear();
    kept = 0;
  };
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') {
      quoted = !quoted;
      kept = current.size();
      continue;
    }
    if (!quoted && c == ';') break;  // a comment
    if (!quoted && c == ',') {
      finish();
      while (i + 1 < raw.size() && (raw[i + 1] == ' ' || raw[i + 1] == '\t')) ++i;
      continue;
    }
    if (c == '\\' && i + 1 < raw.size()) {
      const char e = raw[++i];
      switch (e) {
        case 'a': current += '\a'; break;
        case 'b': current += '\b'; break;
        case 'f': current += '\f'; break;
        case 'n': current += '\n'; break;
        case 'r': current += '\r'; break;
        case 't': current += '\t'; break;
        case 'v': current += '\v'; break;
        case 'x': {
          unsigned long cp = 0;
          while (i + 1 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])))
            cp = cp * 16 + static_cast<unsigned long>(std::stoi(std::string(1, raw[++i]), nullptr, 16));
          AppendCodePoint(cp, current);
          break;
        }
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
          unsigned long cp = static_cast<unsigned long>(e - '0');
          // An octal escape takes at most three digits in all; for example, \101 gives 'A'.
          for (int n = 0; n < 2 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7'; ++n)
            cp = cp * 8 + static_cast<unsigned long>(raw[++i] - '0');
          AppendCodePoint(cp, current);
          break;
        }
        default: current += e;  // \" \\ \' \? and anything else: the character itself
      }
      kept = current.size();
      continue;
    }
    current += c;
    if (quoted || (c != ' ' && c != '\t')) kept = current.size();
  }
  finish();
  return items;
}

}  // namespace tarvil
