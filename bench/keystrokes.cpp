// How many key strokes the word list saves an ideal typist.
//
//   keystrokes --dictionary WORDFILE --text TEXT.txt [--learn EARLIER.txt] [--base COUNTS]
//
// Replays the words of TEXT (UTF-8; a word is a run of Cyrillic letters, a
// sentence one line) through the typing engine, once as the plain list (Down
// and Enter only, nothing learned) and once with smart suggestions. For every
// word the typist takes the cheapest way: the word in full and its space; or a
// beginning, then the word from the list shown at that moment (k+1 Down and
// Enter for line k, or one Alt+digit chord in smart mode); or, in smart mode, a
// next word from the list shown before any letter. Line breaks between
// sentences are not counted. Last line: "seed S% smart M%".

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_list.h"
#include "system/error.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"

using namespace tarvil;

namespace {

bool IsCyrillic(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

// Sentences of code-page-1251 words.
std::vector<std::vector<std::string>> SentencesOf(std::string_view text) {
  std::vector<std::vector<std::string>> out(1);
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!IsCyrillic(c)) {
      const bool end = c == '.' || c == '!' || c == '?' || c == '%' ||
                       (c == '\n' && i + 1 < text.size() && text[i + 1] == '\n');
      if (end && !out.back().empty()) out.emplace_back();
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsCyrillic(static_cast<unsigned char>(text[i]))) ++i;
    out.back().emplace_back(text.substr(start, i - start));
  }
  if (out.back().empty()) out.pop_back();
  return out;
}

struct Tally {
  std::size_t words = 0, full = 0, spent = 0, picks = 0, nextPicks = 0, chords = 0;
  bool textMatches = true;
};

int RowOf(const TypingEngine& engine, const std::string& word) {
  if (!engine.listVisible() || engine.listIsNote()) return -1;
  const std::string lower = cp1251::Lower(word);
  const auto& lines = engine.listLines();
  for (std::size_t r = 0; r < lines.size(); ++r)
    if (cp1251::Lower(lines[r]) == lower) return static_cast<int>(r);
  return -1;
}

Tally Replay(const WordList& dictionary, const std::string& base, const std::string& earlier,
             const std::vector<std::vector<std::string>>& sentences, bool smart) {
  DictionarySession session;
  WordList words = dictionary;
  session.SwitchOn({0, "d", "d.txt"}, std::move(words));
  session.SmartSuggestions = smart;
  if (smart) {
    session.suggestions.loadBase(base);
    if (!earlier.empty()) {
      const auto start = std::chrono::steady_clock::now();
      session.suggestions.learnText(earlier);
      std::printf("learned %.1f MB of earlier text in %.2f s\n", double(earlier.size()) / (1 << 20),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  TypingEngine engine(session);
  TextAreaModel area(engine);
  Tally tally;
  std::string expected;
  for (const auto& sentence : sentences) {
    for (const std::string& word : sentence) {
      const std::size_t full = word.size() + 1;
      tally.words++;
      tally.full += full;
      expected += cp1251::Lower(word) + ' ';
      if (smart) {
        const int row = RowOf(engine, word);
        if (row >= 0 && row < 8 && engine.TypedWord.empty()) {
          area.quickPick(row);
          tally.spent += 1;
          tally.nextPicks++;
          continue;
        }
      }
      const std::size_t minPick = smart ? 1 : 2;
      std::size_t best = full, bestPrefix = word.size();
      int bestRow = -1;
      std::size_t typed = 0;
      while (typed < word.size() && typed + 1 + minPick < best) {
        area.press(static_cast<unsigned char>(word[typed++]));
        area.release();
        const int row = RowOf(engine, word);
        if (row < 0) continue;
        const std::size_t pick = smart && row < 8 ? 1 : static_cast<std::size_t>(row) + 2;
        if (typed + pick < best) {
          best = typed + pick;
          bestPrefix = typed;
          bestRow = row;
        }
      }
      tally.spent += best;
      if (bestRow < 0) {
        while (typed < word.size()) {
          area.press(static_cast<unsigned char>(word[typed++]));
          area.release();
        }
        area.press(' ');
        area.release();
        continue;
      }
      for (; typed > bestPrefix; --typed) {
        area.press(8);
        area.release();
      }
      tally.picks++;
      if (smart && bestRow < 8) {
        tally.chords++;
        area.quickPick(bestRow);
      } else {
        for (int i = 0; i <= bestRow; ++i) area.down();
        area.listKey(13);
      }
    }
    area.press('\r');
    area.release();
    expected += '\n';
  }
  std::string text = cp1251::Lower(area.text());
  std::string cleaned;  // the program's own trailing spaces before a line break aside
  for (char c : text) {
    if (c == '\n') {
      while (!cleaned.empty() && cleaned.back() == ' ') cleaned.pop_back();
      cleaned += ' ';
    }
    cleaned += c;
  }
  tally.textMatches = cleaned == expected;
  return tally;
}

double Saved(const Tally& t) { return t.full ? 100.0 * (double(t.full) - double(t.spent)) / double(t.full) : 0; }

void Report(const char* name, const Tally& t, double seconds) {
  std::printf("%s: %zu words, %zu key strokes in full, %zu spent (%.1f%% saved); %zu taken from the list "
              "after letters (%zu with Alt+digit), %zu as next words; text as meant: %s; %.1f s\n",
              name, t.words, t.full, t.spent, Saved(t), t.picks, t.chords, t.nextPicks,
              t.textMatches ? "yes" : "NO", seconds);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dictionaryPath, textPath, learnPath, basePath = TARVIL_BASE_COUNTS;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--dictionary") dictionaryPath = argv[i + 1];
    else if (flag == "--text") textPath = argv[i + 1];
    else if (flag == "--learn") learnPath = argv[i + 1];
    else if (flag == "--base") basePath = argv[i + 1];
    else dictionaryPath.clear();
  }
  if (dictionaryPath.empty() || textPath.empty() || argc % 2 == 0) {
    std::fprintf(stderr, "usage: keystrokes --dictionary WORDFILE --text TEXT.txt [--learn EARLIER.txt] [--base COUNTS]\n");
    return 2;
  }
  try {
    WordList dictionary;
    dictionary.loadFromBytes(ReadFile(dictionaryPath));
    dictionary.sort();
    const std::string base = ReadFile(basePath);
    const std::string earlier = learnPath.empty() ? std::string() : cp1251::FromUtf8(ReadFile(learnPath));
    const auto sentences = SentencesOf(cp1251::FromUtf8(ReadFile(textPath)));
    std::printf("dictionary %zu words, base counts %s, text %s%s%s\n", dictionary.size(), basePath.c_str(),
                textPath.c_str(), learnPath.empty() ? "" : ", learned first from ", learnPath.c_str());
    double percent[2];
    for (bool smart : {false, true}) {
      const auto start = std::chrono::steady_clock::now();
      const Tally t = Replay(dictionary, base, earlier, sentences, smart);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      Report(smart ? "smart" : "seed", t, seconds);
      percent[smart] = Saved(t);
    }
    std::printf("seed %.1f%% smart %.1f%%\n", percent[0], percent[1]);
    // Without earlier text the counts alone must save a third or so; after
    // learning from text of the same kind, more.
    const double target = learnPath.empty() ? 30.0 : 40.0;
    std::printf("key strokes saved by smart suggestions%s %.1f%% (target >= %.0f%%) %s; seed list %.1f%%\n",
                learnPath.empty() ? "" : ", after learning earlier text", percent[1], target,
                percent[1] >= target ? "ok" : "OVER", percent[0]);
  } catch (const Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
