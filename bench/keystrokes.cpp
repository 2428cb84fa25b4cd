// How many key strokes the word list saves an ideal typist.
//
//   keystrokes --dictionary WORDFILE --literary TEXT.txt [--literary-earlier EARLIER.txt]
//              [--technical TEXT.txt] [--technical-earlier EARLIER.txt] [--base COUNTS] [--no-seed]
//
// Replays the words of each text (UTF-8; a word is a run of Cyrillic letters, a
// sentence one line) through the typing engine: as the plain list (Down and
// Enter only, nothing learned; left out with --no-seed), then with smart
// suggestions cold (the base counts only), after learning the earlier text of
// the same kind, and after learning the earlier text of the other kind. For
// every word the typist takes the cheapest way: the word in full and its space;
// or a beginning, then the word from the list shown at that moment (k+1 Down and
// Enter for line k, or one Alt+digit chord in smart mode); or, in smart mode, a
// next word from the list shown before any letter. Line breaks between
// sentences are not counted. Every figure with a target is printed with ok or
// OVER; the last line: "literary cold C% learned L% (after technical T%);
// technical cold C% learned L% (after literary T%)". The replays are apart from
// one another and run side by side, as many at a time as there are processors
// (--jobs N); their reports come in the order above.

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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

// printf into a string.
void Append(std::string& out, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  out += buffer;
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
             const std::vector<std::vector<std::string>>& sentences, bool smart, std::string& log) {
  DictionarySession session;
  WordList words = dictionary;
  session.SwitchOn({0, "d", "d.txt"}, std::move(words));
  session.setSmartSuggestions(smart);
  if (smart) {
    session.suggestions().loadBase(base);
    if (!earlier.empty()) {
      const auto start = std::chrono::steady_clock::now();
      session.suggestions().learnText(earlier);
      Append(log, "learned %.1f MB of earlier text in %.2f s\n", double(earlier.size()) / (1 << 20),
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  TypingEngine engine(session);
  TextAreaModel area(engine);
  area.setUndoLimit(0);  // nothing is undone here: no copy of the text at each key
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
        if (row >= 0 && row < 8 && engine.typedWord().empty()) {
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

double Saved(const Tally& t) {
  return t.full ? 100.0 * (double(t.full) - double(t.spent)) / double(t.full) : 0;
}

void Report(std::string& log, const char* name, const Tally& t, double seconds) {
  Append(log,
         "%s: %zu words, %zu key strokes in full, %zu spent (%.1f%% saved); %zu taken from the list "
         "after letters (%zu with Alt+digit), %zu as next words; text as meant: %s; %.1f s\n",
         name, t.words, t.full, t.spent, Saved(t), t.picks, t.chords, t.nextPicks,
         t.textMatches ? "yes" : "NO", seconds);
}

struct Text {
  std::string name;  // "literary", "technical"
  std::string path, earlierPath;
  std::vector<std::vector<std::string>> sentences;
  std::string earlier;  // code page 1251
};

// One replay: its report goes to `log`, the percent saved to `saved`.
void Run(const WordList& dictionary, const std::string& base, const std::string& earlier,
         const std::vector<std::vector<std::string>>& sentences, bool smart, const std::string& label,
         std::string& log, double& saved) {
  const auto start = std::chrono::steady_clock::now();
  const Tally t = Replay(dictionary, base, earlier, sentences, smart, log);
  Report(log, label.c_str(), t,
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  saved = Saved(t);
}

// Runs the jobs `jobs` at a time; each one's report is printed, in their order,
// as soon as it and the ones before it are done. False when one failed (its
// error is in its report).
bool RunSideBySide(std::vector<std::function<void(std::string&)>> work, unsigned jobs) {
  bool failed = false;
  std::vector<std::string> logs(work.size());
  std::vector<bool> done(work.size(), false);
  std::mutex mutex;
  std::size_t next = 0, printed = 0;
  auto worker = [&] {
    for (;;) {
      std::size_t mine;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (next == work.size()) return;
        mine = next++;
      }
      std::string log;
      bool ok = true;
      try {
        work[mine](log);
      } catch (const std::exception& e) {
        Append(log, "%s\n", e.what());
        ok = false;
      }
      std::lock_guard<std::mutex> lock(mutex);
      failed = failed || !ok;
      logs[mine] = std::move(log);
      done[mine] = true;
      for (; printed < work.size() && done[printed]; ++printed) std::fputs(logs[printed].c_str(), stdout);
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < jobs && i < work.size(); ++i) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  return !failed;
}

void Figure(const std::string& what, double percent, double target) {
  std::printf("%s %.1f%% (target >= %.0f%%) %s\n", what.c_str(), percent, target,
              percent >= target ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  std::string dictionaryPath, basePath = TARVIL_BASE_COUNTS;
  Text texts[2] = {{"literary", "", "", {}, ""}, {"technical", "", "", {}, ""}};
  bool seed = true, usage = false;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--no-seed") {
      seed = false;
      continue;
    }
    if (i + 1 >= argc) {
      usage = true;
      break;
    }
    const std::string value = argv[++i];
    if (flag == "--dictionary")
      dictionaryPath = value;
    else if (flag == "--literary")
      texts[0].path = value;
    else if (flag == "--literary-earlier")
      texts[0].earlierPath = value;
    else if (flag == "--technical")
      texts[1].path = value;
    else if (flag == "--technical-earlier")
      texts[1].earlierPath = value;
    else if (flag == "--base")
      basePath = value;
    else if (flag == "--jobs")
      jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
    else
      usage = true;
  }
  if (usage || dictionaryPath.empty() || (texts[0].path.empty() && texts[1].path.empty())) {
    std::fprintf(
        stderr,
        "usage: keystrokes --dictionary WORDFILE --literary TEXT.txt [--literary-earlier EARLIER.txt]\n"
        "                  [--technical TEXT.txt] [--technical-earlier EARLIER.txt] [--base COUNTS] "
        "[--no-seed] [--jobs N]\n");
    return 2;
  }
  try {
    WordList dictionary;
    dictionary.loadFromBytes(ReadFile(dictionaryPath));
    dictionary.sort();
    const std::string base = ReadFile(basePath);
    std::printf("dictionary %zu words, base counts %s\n", dictionary.size(), basePath.c_str());
    for (Text& t : texts) {
      if (!t.path.empty()) t.sentences = SentencesOf(cp1251::FromUtf8(ReadFile(t.path)));
      if (!t.earlierPath.empty()) t.earlier = cp1251::FromUtf8(ReadFile(t.earlierPath));
    }
    // Percent saved: cold, after the earlier text of the same kind, after the other kind's.
    double saved[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
    double seedSaved[2] = {-1, -1};
    std::vector<std::function<void(std::string&)>> work;
    for (int k = 0; k < 2; ++k) {
      const Text& t = texts[k];
      const Text& other = texts[1 - k];
      if (t.path.empty()) continue;
      auto replay = [&dictionary, &base, &t](const std::string& earlier, bool smart, std::string label,
                                             double& out) {
        return [&dictionary, &base, &t, &earlier, smart, label, &out](std::string& log) {
          Run(dictionary, base, earlier, t.sentences, smart, label, log, out);
        };
      };
      static const std::string kNothing;
      work.push_back([&t](std::string& log) { Append(log, "%s text %s\n", t.name.c_str(), t.path.c_str()); });
      if (seed) work.push_back(replay(kNothing, false, t.name + ", seed list", seedSaved[k]));
      work.push_back(replay(kNothing, true, t.name + ", smart, cold", saved[k][0]));
      if (!t.earlier.empty())
        work.push_back(replay(t.earlier, true, t.name + ", smart, after learning earlier " + t.name + " text",
                              saved[k][1]));
      if (!other.earlier.empty())
        work.push_back(replay(other.earlier, true, t.name + ", smart, after learning " + other.name + " text",
                              saved[k][2]));
    }
    if (!RunSideBySide(std::move(work), jobs)) return 1;
    const double coldTarget[2] = {50, 60};
    for (int k = 0; k < 2; ++k) {
      if (saved[k][0] < 0) continue;
      const std::string name = texts[k].name;
      Figure("key strokes saved by smart suggestions on held-out " + name + " text, cold", saved[k][0],
             coldTarget[k]);
      if (saved[k][1] >= 0) {
        if (k == 0)
          Figure("key strokes saved on held-out literary text after learning the earlier literary text",
                 saved[k][1], 55);
        Figure("change of the " + name + " figure after learning earlier " + name + " text,",
               saved[k][1] - saved[k][0], 0);
      }
      if (saved[k][2] >= 0)
        Figure("change of the " + name + " figure after learning " + texts[1 - k].name + " text,",
               saved[k][2] - saved[k][0], 0);
    }
    auto percent = [](double p) {
      char out[16];
      std::snprintf(out, sizeof out, "%.1f%%", p);
      return p < 0 ? std::string("-") : std::string(out);
    };
    std::printf(
        "literary cold %s learned %s (after technical %s); technical cold %s learned %s (after literary "
        "%s)\n",
        percent(saved[0][0]).c_str(), percent(saved[0][1]).c_str(), percent(saved[0][2]).c_str(),
        percent(saved[1][0]).c_str(), percent(saved[1][1]).c_str(), percent(saved[1][2]).c_str());
  } catch (const Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
