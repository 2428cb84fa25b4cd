// How much of a correct text comes back as it was typed.
//
//   typing_fidelity --dictionary WORDFILE [--english LIST] [--show N] [--changes N]
//                   [--target PERCENT] TEXT.txt...
//
// Types every line of each TEXT (UTF-8) key by key through the typing engine
// as the window types it for a new user: dictionary mode on with WORDFILE, the
// sign groups of a new configP.ini, Russian typography and the layout fix on
// (WORDFILE stands for the spelling checker's Russian words, LIST for the
// English ones, by default Debian's /usr/share/dict/american-english). Each
// character goes into the text and then to the engine, and its key comes up; a
// space the engine absorbs is not typed; Enter ends each line. Smart suggestions
// stay off: only the text counts. A character code page 1251 lacks is typed as
// 0x98, as the window does; such lines are counted with the others and their
// number is printed.
//
// Each line is then compared with the one typed, the conversions the rules are
// meant to make folded back on both sides (tests/support/typed_text_folding.h).
// Prints for each text the share of lines that came back as typed with ok or
// OVER against the target (99.5 % unless given), the first lines that did not
// (--show, 20 unless given) and the changes most of them show, each once with
// the number of lines that show it (--changes, 20 unless given): the work list
// of the rules. Exits 1 when a text misses the target.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/word_list.h"
#include "system/error.h"
#include "system/file_io.h"
#include "typing/layout_fix.h"
#include "typing_fidelity.h"

using namespace tarvil;

int main(int argc, char** argv) {
  std::string dictionaryPath, englishPath = EnglishWords::kDebianList;
  std::vector<std::string> texts;
  std::size_t show = 20, changes = 20;
  double target = 99.5;
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag.substr(0, 2) != "--") {
      texts.emplace_back(flag);
      continue;
    }
    if (i + 1 >= argc) {
      usage = true;
      break;
    }
    const std::string value = argv[++i];
    if (flag == "--dictionary")
      dictionaryPath = value;
    else if (flag == "--english")
      englishPath = value;
    else if (flag == "--show")
      show = std::stoul(value);
    else if (flag == "--changes")
      changes = std::stoul(value);
    else if (flag == "--target")
      target = std::stod(value);
    else
      usage = true;
  }
  if (usage || dictionaryPath.empty() || texts.empty()) {
    std::fprintf(stderr,
                 "usage: typing_fidelity --dictionary WORDFILE [--english LIST] [--show N] "
                 "[--changes N] [--target PERCENT] TEXT.txt...\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bool met = true;
  try {
    WordList forms;
    forms.loadFromBytes(ReadFile(dictionaryPath));
    forms.sort();
    EnglishWords::ListFile = englishPath;
    EnglishWords english;
    if (!english.load()) throw Error("no English word list", englishPath, 0);
    std::printf("dictionary %zu words, English %zu words\n", forms.size(), english.size());
    for (const std::string& path : texts) {
      const test::FidelityResult result = test::TypeText(ReadFile(path), forms, english);
      const std::string name = path.substr(path.find_last_of('/') + 1);
      std::printf("%s", test::FidelityReport(name, result, show, changes, target).c_str());
      met &= test::FidelityMet(result, target);
    }
  } catch (const Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return met ? 0 : 1;
}
