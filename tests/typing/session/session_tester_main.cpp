// The long run of random typing sessions:
//   session_tester --steps 1000000 --seed 1 [--session 20000] [--phrases on|off]
//   session_tester --shrink SEED STEPS INVARIANT [--phrases on]   (the fewest steps of one session)
//   session_tester --replay SCRIPT                 (the text after each step)
// Each session starts from a fresh program folder; session i uses seed + i.
// --phrases on types numbers, ranges, addresses, abbreviations and quotations
// that must come back as typed (on or off as kPhraseSteps says by default).
// Prints every invariant that failed, how often, and the fewest steps that show
// it as a case-table row. Exits 1 when a fault outside the known list was found.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "known_faults.h"
#include "session_tester.h"

using namespace tarvil::test;

int main(int argc, char** argv) {
  std::size_t steps = 100000, perSession = 20000;
  std::uint64_t seed = 1;
  bool phrases = kPhraseSteps;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--steps"))
      steps = std::strtoull(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--seed"))
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--session"))
      perSession = std::strtoull(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--phrases"))
      phrases = !std::strcmp(argv[i + 1], "on");
  }
  const SessionData* data = SessionData::instance();
  if (!data) {
    std::fprintf(stderr, "The forms dictionary is missing: %s/ru-forms-cp1251.txt\n", TARVIL_SHARED_DATA);
    return 2;
  }
  if (argc == 3 && !std::strcmp(argv[1], "--replay")) {
    // The text after every step of a script, and the faults.
    Session session(*data);
    for (const Step& step : ParseScript(argv[2])) {
      session.run(step);
      std::printf("%-8s «%s»\n", FormatScript({step}).c_str(), session.textUtf8().c_str());
    }
    for (const Fault& f : session.faults())
      std::printf("step %zu: %s: %s\n", f.step, f.invariant.c_str(), f.detail.c_str());
    return 0;
  }
  if ((argc == 5 || argc == 7) && !std::strcmp(argv[1], "--shrink")) {
    const SessionRun run =
        RunRandom(*data, std::strtoull(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10),
                  /*goOn=*/true, phrases);
    std::printf("%s\n", TableRow(Shrink(*data, run.steps, argv[4], 400), argv[4]).c_str());
    return 0;
  }
  struct Seen {
    std::size_t count = 0;
    std::uint64_t seed = 0;
    std::size_t step = 0;
    std::string detail;
    std::vector<std::string> more;  // a few other details, to tell kinds of one fault apart
  };
  std::map<std::string, Seen> seen;
  const auto start = std::chrono::steady_clock::now();
  std::size_t done = 0;
  for (std::uint64_t i = 0; done < steps; ++i) {
    const std::size_t count = std::min(perSession, steps - done);
    const SessionRun run = RunRandom(*data, seed + i, count, /*goOn=*/true, phrases);
    for (const Fault& f : run.faults) {
      Seen& s = seen[f.invariant];
      if (s.count++ == 0) {
        s.seed = seed + i;
        s.step = f.step;
        s.detail = f.detail;
      } else if (s.more.size() < 4 && f.detail != s.detail &&
                 std::find(s.more.begin(), s.more.end(), f.detail) == s.more.end()) {
        s.more.push_back(f.detail);
      }
    }
    done += count;
    std::fprintf(stderr, "\r%zu steps", done);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("\n%zu steps in %.1f s (%.0f steps/s), seeds %llu.., %zu steps a session, phrases %s\n", done,
              seconds, done / seconds, static_cast<unsigned long long>(seed), perSession,
              phrases ? "on" : "off");
  bool unknown = false;
  for (const auto& [invariant, s] : seen) {
    const bool known = IsKnownFault(invariant);
    unknown |= !known;
    std::printf("%s %-28s %8zu times; first: seed %llu step %zu: %s\n", known ? "known" : "NEW  ",
                invariant.c_str(), s.count, static_cast<unsigned long long>(s.seed), s.step,
                s.detail.c_str());
    for (const std::string& detail : s.more) std::printf("      also: %s\n", detail.c_str());
  }
  std::printf("\nThe fewest steps that show each:\n");
  std::fflush(stdout);
  for (const auto& [invariant, s] : seen) {
    const bool known = IsKnownFault(invariant);
    const SessionRun again = RunRandom(*data, s.seed, s.step, /*goOn=*/true, phrases);
    const std::vector<Step> shortest = Shrink(*data, again.steps, invariant, known ? 40 : 150);
    std::printf("  %s\n", TableRow(shortest, invariant).c_str());
    std::fflush(stdout);
  }
  if (seen.empty()) std::printf("no faults\n");
  return unknown ? 1 : 0;
}
