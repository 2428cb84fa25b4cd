// How well words typed in the wrong keyboard layout are fixed.
//
//   layout_fix_bench --dictionary WORDFILE --text TEXT.txt [--english LIST] [--share PERCENT] [--seed N]
//
// Types the paragraphs of TEXT (UTF-8 Russian prose) key by key through the
// typing engine with the layout fix on (dictionary mode off; the word file
// stands for the spelling checker's Russian words, LIST for the English words,
// by default Debian's /usr/share/dict/american-english). Runs of one to four
// words, about PERCENT of the words (default 20), are typed with the keys of the
// Latin layout ("привет," as "ghbdtn?"); real Latin words (Debian, dpkg,
// apt-get, addresses, paths, code) are sprinkled in as they are. Afterwards
// every word is compared with what was meant: the share of wrong-layout words
// fixed, and words typed right that were turned anyway, per 10,000 words.

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_list.h"
#include "system/error.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "typing/keyboard_layout.h"
#include "typing/layout_fix.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "word_list_check.h"

using namespace tarvil;

namespace {

// Latin words a Russian text about computers holds, never to be turned.
const char* const kLatinWords[] = {
    "Debian",
    "dpkg",
    "apt-get",
    "apt",
    "sudo",
    "ls",
    "cd",
    "rm",
    "vim",
    "emacs",
    "grep",
    "bash",
    "ssh",
    "git",
    "make",
    "gcc",
    "Linux",
    "GNU/Linux",
    "KDE",
    "GNOME",
    "Xorg",
    "systemd",
    "Qt",
    "GTK",
    "UTF-8",
    "cp1251",
    "https://www.debian.org/",
    "www.debian.org",
    "user@example.org",
    "/etc/apt/sources.list",
    "~/.bashrc",
    "`apt-get`",
    "`ls`",
    "README",
    "deb",
    "PDF",
    "HTML",
    "e-mail",
    "Wi-Fi",
    "USB",
    "root",
    "home",
    "install",
    "update",
    "upgrade",
    "OK",
    "Ubuntu",
    "Firefox",
    "LibreOffice",
    "mc",
    "nano",
    "tar",
    "gz",
    "xz",
    "id",
    "su",
    "df",
    "du",
    "ps",
    "top",
    "kill",
    "man",
    "less",
    "cat",
    "echo",
    "cp",
    "mv",
    "ln",
    "chmod",
    "chown",
    "wget",
    "curl",
};

std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> out;
  std::string paragraph;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (!paragraph.empty()) out.push_back(std::move(paragraph));
      paragraph.clear();
      continue;
    }
    if (!paragraph.empty()) paragraph += ' ';
    paragraph += line;
  }
  if (!paragraph.empty()) out.push_back(std::move(paragraph));
  return out;
}

std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > at) out.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return out;
}

bool HasCyrillic(std::string_view s) {
  for (char c : s)
    if (layout::IsCyrillicLetter(static_cast<unsigned char>(c))) return true;
  return false;
}

struct Word {
  std::string meant;
  std::string typed;
  bool wrongLayout = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string dictionaryPath, textPath, englishPath = EnglishWords::kDebianList;
  double share = 20;
  unsigned seed = 1;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--verbose") {
      verbose = true;
      continue;
    }
    if (i + 1 >= argc) {
      dictionaryPath.clear();
      break;
    }
    if (flag == "--dictionary")
      dictionaryPath = argv[++i];
    else if (flag == "--text")
      textPath = argv[++i];
    else if (flag == "--english")
      englishPath = argv[++i];
    else if (flag == "--share")
      share = std::stod(argv[++i]);
    else if (flag == "--seed")
      seed = static_cast<unsigned>(std::stoul(argv[++i]));
    else {
      dictionaryPath.clear();
      break;
    }
  }
  if (dictionaryPath.empty() || textPath.empty()) {
    std::fprintf(stderr,
                 "usage: layout_fix_bench --dictionary WORDFILE --text TEXT.txt [--english LIST] "
                 "[--share PERCENT] [--seed N] [--verbose]\n");
    return 2;
  }
  try {
    WordList dictionary;
    dictionary.loadFromBytes(ReadFile(dictionaryPath));
    dictionary.sort();
    EnglishWords::ListFile = englishPath;
    EnglishWords english;
    if (!english.load()) throw Error("no English word list", englishPath, 0);
    const std::vector<std::string> paragraphs = Paragraphs(cp1251::FromUtf8(ReadFile(textPath)));

    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> chance(0, 100);
    std::uniform_int_distribution<std::size_t> runLength(1, 4), latinWord(0, std::size(kLatinWords) - 1);
    const double runStart = share / 2.5;  // runs average 2.5 words

    std::size_t words = 0, wrong = 0, fixed = 0, right = 0, falseTurns = 0, latin = 0;
    for (const std::string& paragraph : paragraphs) {
      std::vector<Word> plan;
      std::size_t run = 0;
      for (std::string& token : Tokens(paragraph)) {
        if (chance(rng) < 3) {  // a real Latin word, as it is
          const std::string word = kLatinWords[latinWord(rng)];
          plan.push_back({word, word, false});
        }
        if (run == 0 && chance(rng) < runStart) run = runLength(rng);
        Word w{token, token, false};
        if (run > 0) {
          --run;
          if (HasCyrillic(token)) {
            w.typed = layout::ToLatinKeys(token);
            w.wrongLayout = true;
          }
        }
        plan.push_back(std::move(w));
      }
      DictionarySession session;
      TypingEngine engine(session);
      TextAreaModel area(engine);
      test::WordListCheck forms(dictionary);
      RussianWords russian(session, &forms);
      LayoutFix fix(russian, english);
      fix.setEnabled(true);
      engine.setLayoutFix(&fix);
      for (const Word& w : plan) area.type(w.typed + " ");
      const std::vector<std::string> result = Tokens(area.text());
      if (result.size() != plan.size()) throw Error("the words typed and the text differ", textPath, 0);
      for (std::size_t i = 0; i < plan.size(); ++i) {
        const Word& w = plan[i];
        ++words;
        bool wrongHere = false;
        if (w.wrongLayout) {
          ++wrong;
          if (result[i] == w.meant)
            ++fixed;
          else
            wrongHere = true;
        } else {
          ++right;
          latin += !HasCyrillic(w.typed);
          if (result[i] != w.typed) {
            ++falseTurns;
            wrongHere = true;
          }
        }
        if (verbose && wrongHere)
          std::printf("  %s: typed «%s», meant «%s», got «%s»\n", w.wrongLayout ? "missed" : "TURNED",
                      cp1251::ToUtf8(w.typed).c_str(), cp1251::ToUtf8(w.meant).c_str(),
                      cp1251::ToUtf8(result[i]).c_str());
      }
    }
    const double fixedShare = wrong ? 100.0 * double(fixed) / double(wrong) : 0;
    const double falsePer10k = right ? 10000.0 * double(falseTurns) / double(right) : 0;
    std::printf(
        "text %s, %zu paragraphs, %zu words: %zu typed in the wrong layout, %zu typed right "
        "(%zu real Latin words); dictionary %zu words, English %zu words\n",
        textPath.c_str(), paragraphs.size(), words, wrong, right, latin, dictionary.size(), english.size());
    std::printf("wrong-layout words fixed %.1f%% (%zu of %zu) (target >= 95%%) %s\n", fixedShare, fixed,
                wrong, fixedShare >= 95 ? "ok" : "OVER");
    std::printf("false conversions per 10000 words %.2f (%zu of %zu) (target <= 1) %s\n", falsePer10k,
                falseTurns, right, falsePer10k <= 1 ? "ok" : "OVER");
  } catch (const Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
