/*
 * Builds a fresh typing stack for each call (dictionary session, engine, spelling check, layout
 * fix, text area model) and presses a UTF-8 text into it key by key, each line encoded to code
 * page 1251 and ended with Enter. It then compares every typed line with the area's line of the
 * same index after folding the conversions the rules make. ChangeOf cuts the differing words out
 * of a line, and FidelityReport prints the counts, the first differing lines and the changes
 * grouped by how many lines show them.
 */
#include "typing_fidelity.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "dictionaries/dictionary_session.h"
#include "settings/param_table.h"
#include "text/cp1251.h"
#include "text/utf8.h"
#include "typed_text_folding.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "word_list_check.h"

namespace tarvil::test {

namespace {

constexpr unsigned char kEnter = 13;
// The byte each character code page 1251 lacks becomes in the encoded line, as the window types
// such characters.
constexpr char kWithoutCode = '\x98';

// Splits on '\n' and drops one trailing '\r', so CRLF text gives the same lines; a final newline
// adds no empty line, but an empty line inside is kept. Example: "a\r\nb\n" gives {"a", "b"}, and
// an empty text gives none.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    at = end + 1;
  }
  return out;
}

}  // namespace

FidelityResult TypeText(std::string_view utf8Text, const WordList& forms, EnglishWords& english,
                        const FidelitySettings& settings) {
  const auto start = std::chrono::steady_clock::now();
  DictionarySession session;
  session.parametersApplied(HotKeys{}, DefaultParamTable()[kDeistvia].Value);
  // The sign groups come from the parameter table's default; the session gets its own copy of the
  // forms list, and only in dictionary mode.
  if (settings.dictionaryMode) session.SwitchOn({0, "forms", "forms.txt"}, WordList(forms));
  TypingEngine engine(session);
  engine.setTypography(settings.typography);
  // WordListCheck keeps a reference to `forms`, so the caller's list must live through the whole
  // call.
  WordListCheck spelling(forms);
  RussianWords russian(session, &spelling);
  LayoutFix fix(russian, english);
  fix.setEnabled(settings.layoutFix);
  engine.setLayoutFix(&fix);
  TextAreaModel area(engine);
  area.setUndoLimit(0);

  FidelityResult result;
  std::vector<std::string> typed;
  for (std::string_view utf8Line : LinesOf(utf8Text)) {
    std::size_t unmappable = 0;
    // A line with any character lacking a code counts once in withoutCode, however many such
    // characters it holds.
    std::string line = cp1251::Encode(utf8::ToUtf16(utf8Line), &unmappable, kWithoutCode);
    if (unmappable > 0) ++result.withoutCode;
    for (char c : line) {
      area.press(static_cast<unsigned char>(c));  // a space the engine absorbs is not typed
      area.release();
    }
    // The last Enter leaves one empty line after the text, which is why the report expects lines +
    // 1 lines back.
    area.press(kEnter);
    area.release(kEnter);
    typed.push_back(std::move(line));
  }
  result.lines = typed.size();
  result.linesCameBack = static_cast<std::size_t>(area.lineCount());
  // Lines are paired by index and only the typed ones are compared, so the trailing empty line is
  // never checked.
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const std::string came = area.line(static_cast<int>(i));
    if (SameAfterFolding(typed[i], came))
      ++result.identical;
    else
      result.differing.push_back({i + 1, typed[i], came});
  }
  // The time covers building the session and engine as well as the typing.
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

// Trims the common prefix and the common suffix (the suffix never overlapping the prefix), then
// widens the span in the typed line to whole words. Example: a = "т. е. так", b = "т. Е. так":
// same = 3, sameEnd = 5, from stays 3, to moves from 4 to 5, rest = 4, giving «е.» → «Е.».
std::string ChangeOf(const DifferingLine& line) {
  const std::string a = FoldedConversions(line.typed), b = FoldedConversions(line.result);
  std::size_t same = 0;
  while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
  std::size_t sameEnd = 0;
  while (sameEnd < a.size() - same && sameEnd < b.size() - same &&
         a[a.size() - 1 - sameEnd] == b[b.size() - 1 - sameEnd])
    ++sameEnd;
  std::size_t from = same;
  while (from > 0 && a[from - 1] != ' ') --from;
  std::size_t to = a.size() - sameEnd;
  while (to < a.size() && a[to] != ' ') ++to;
  const std::size_t rest = a.size() - to;  // the same in both
  // The result's part starts at the same place and stops `rest` bytes before its end, so lines of
  // different lengths line up.
  return "«" + cp1251::ToUtf8(a.substr(from, to - from)) + "» → «" +
         cp1251::ToUtf8(b.substr(from, b.size() - rest - from)) + "»";
}

// share() and target are both percentages.
bool FidelityMet(const FidelityResult& result, double target) { return result.share() >= target; }

std::string FidelityReport(const std::string& name, const FidelityResult& result, std::size_t show,
                           std::size_t changes, double target) {
  std::string out;
  char buffer[512];
  // The note appears when the area's line count is not lines + 1.
  std::snprintf(
      buffer, sizeof buffer,
      "%s: %zu lines typed in %.1f s (%zu with characters code page 1251 lacks, typed as 0x98)%s\n",
      name.c_str(), result.lines, result.seconds, result.withoutCode,
      result.linesCameBack == result.lines + 1 ? "" : "; the text came back with another line count");
  out += buffer;
  std::snprintf(buffer, sizeof buffer, "lines as typed, %s: %zu of %zu, %.2f%% (target >= %.1f%%) %s\n",
                name.c_str(), result.identical, result.lines, result.share(), target,
                FidelityMet(result, target) ? "ok" : "OVER");
  out += buffer;
  for (std::size_t i = 0; i < result.differing.size() && i < show; ++i) {
    const DifferingLine& d = result.differing[i];
    out += "  line " + std::to_string(d.number) + "\n    typed: " + cp1251::ToUtf8(d.typed) +
           "\n    came:  " + cp1251::ToUtf8(d.result) + "\n";
  }
  if (result.differing.size() > show)
    out += "  ... and " + std::to_string(result.differing.size() - show) +
           (result.differing.size() - show == 1 ? " more line\n" : " more lines\n");
  if (changes == 0 || result.differing.empty()) return out;
  struct Seen {
    std::size_t lines = 0;
    std::size_t first = 0;
  };
  // The map keeps the change texts ordered, and stable_sort by falling count keeps that order
  // among equal counts, so the listing comes out the same each run.
  std::map<std::string, Seen> seen;
  for (const DifferingLine& d : result.differing) {
    Seen& s = seen[ChangeOf(d)];
    // Differing lines are in text order, so the first one seen in a group is its earliest line.
    if (s.lines++ == 0) s.first = d.number;
  }
  std::vector<std::pair<std::string, Seen>> ranked(seen.begin(), seen.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.second.lines > y.second.lines; });
  out += "  the changes most lines show (" + std::to_string(ranked.size()) + " different):\n";
  for (std::size_t i = 0; i < ranked.size() && i < changes; ++i)
    out += "  " + std::to_string(ranked[i].second.lines) +
           (ranked[i].second.lines == 1 ? " line" : " lines") + ", first line " +
           std::to_string(ranked[i].second.first) + ": " + ranked[i].first + "\n";
  return out;
}

}  // namespace tarvil::test
