#pragma once
// A correct text typed key by key through the typing engine as the window
// types it, and each line compared with what came back (typed_text_folding.h).
// The benchmark typing_fidelity runs it on whole texts; the tests on a fixture.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/word_list.h"
#include "typing/layout_fix.h"

namespace tarvil::test {

struct FidelitySettings {
  // Dictionary mode on with the forms list and the sign groups of a new
  // configP.ini; off, no rule touches the text.
  bool dictionaryMode = true;
  bool typography = true;
  bool layoutFix = true;  // the forms list stands for the spelling checker's Russian words
};

struct DifferingLine {
  std::size_t number = 0;  // 1-based, in the text
  std::string typed;       // code page 1251
  std::string result;
};

struct FidelityResult {
  std::size_t lines = 0;
  std::size_t identical = 0;  // after folding
  // Lines holding characters the code page lacks: typed as 0x98, as the
  // window types them, and compared as the others.
  std::size_t withoutCode = 0;
  std::size_t linesCameBack = 0;  // lines of the text area afterwards (one more: the last Enter's)
  std::vector<DifferingLine> differing;
  double seconds = 0;
  double share() const { return lines ? 100.0 * double(identical) / double(lines) : 100.0; }
};

// Types `utf8Text` line by line, Enter at each line's end. `forms` sorted;
// `english` the layout fix's English words.
FidelityResult TypeText(std::string_view utf8Text, const WordList& forms, EnglishWords& english,
                        const FidelitySettings& settings = {});

// What changed in a differing line, folded: the words from its first
// difference to its last, typed and as they came ("«т. е.» → «т. Е.»", UTF-8).
std::string ChangeOf(const DifferingLine& line);

// The figure line "lines as typed, NAME: ... (target >= T%) ok|OVER", the first
// `show` differing lines and the `changes` changes most lines show (UTF-8).
std::string FidelityReport(const std::string& name, const FidelityResult& result, std::size_t show,
                           std::size_t changes, double target);
bool FidelityMet(const FidelityResult& result, double target);

}  // namespace tarvil::test
