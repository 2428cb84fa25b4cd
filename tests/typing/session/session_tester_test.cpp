// Random typing sessions with the real-size forms dictionary: after every step
// the typed letters are in the text, the program's own edits stay at the caret,
// undo gives back the text and the caret, the list is for the word at the
// caret, and no word file or learned-counts file loses lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "known_faults.h"
#include "not_tested.h"
#include "session_tester.h"

using namespace tarvil::test;

namespace {

const SessionData* Data() {
  const SessionData* data = SessionData::instance();
  if (!data && RunningInCi()) ADD_FAILURE() << "the forms dictionary is missing: " TARVIL_SHARED_DATA;
  return data;
}

}  // namespace

TEST(SessionTester, RandomSessionsKeepTheUsersWork) {
  const SessionData* data = Data();
  if (!data) TARVIL_NOT_TESTED("the forms dictionary " TARVIL_SHARED_DATA "/ru-forms-cp1251.txt is missing");
  std::fprintf(stderr, "Known faults passed over in this run (tests/typing/session/known_faults.h):\n");
  for (std::string_view known : kKnownFaults)
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(known.size()), known.data());
  for (std::string_view reported : kReportedFaults)
    std::fprintf(stderr, "  %.*s (reported)\n", static_cast<int>(reported.size()), reported.data());

  constexpr std::uint64_t kSeeds = 5;
  constexpr std::size_t kSteps = 1500;
  std::map<std::string, int> known;
  std::map<std::string, bool> reported;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const SessionRun run = RunRandom(*data, seed, kSteps, /*goOn=*/true);
    for (const Fault& fault : run.faults) {
      if (IsKnownFault(fault.invariant)) {
        ++known[fault.invariant];
        continue;
      }
      if (reported[fault.invariant]) continue;
      reported[fault.invariant] = true;
      const std::vector<Step> shortest = Shrink(*data, run.steps, fault.invariant, 150);
      ADD_FAILURE() << "seed " << seed << ", step " << fault.step << ": " << fault.invariant << ": "
                    << fault.detail << "\n  as a case: " << TableRow(shortest, fault.invariant);
    }
  }
  for (const auto& [invariant, count] : known)
    std::fprintf(stderr, "  known fault seen %d times: %s\n", count, invariant.c_str());
}

// Sessions that once went wrong, as the tester printed them: none of them may
// show its fault again.
TEST(SessionTester, SessionsThatWentWrongBefore) {
  const SessionData* data = Data();
  if (!data) TARVIL_NOT_TESTED("the forms dictionary " TARVIL_SHARED_DATA "/ru-forms-cp1251.txt is missing");
  struct Case {
    const char* script;
    const char* invariant;
  } cases[] = {
      {"мама{Y}", "undo-text"},
      // Esc in the list after an undo had shortened the line put the caret past its end.
      {"ур{D}{Y}{X}", "caret-out-of-range"},
      {"ур{D}{Y}{E}", "caret-out-of-range"},
      // The add key took the word the caret had left, or one undone.
      {"ся{Y}{A}", "add-key-stale-word"},
      // The list for «вносы» stayed with the caret moved back to «внос».
      {"сто'вносы{8}", "list-not-for-word"},
      // Taken wrongly for faults by the checks: keys typed with the list
      // focused go to the text; Enter takes away the program's space at the
      // line's end, also one a sign's rule stepped over or kept past Alt+8.
      {"е{D}{K}", "letters-removed"},
      {"о {K}{D}  ", "double-space"},
      {"!|", "edit-outside-word"},
      {" {<}:|", "edit-outside-word"},
      {"]{h}|", "edit-outside-word"},
      {"нумизматически{h}|", "edit-outside-word"},  // Alt+8 took a word past the matches
      {"{C} {Vгравируй крышная }{C}{C}{C}{9} ль{a}|",
       "edit-outside-word"},  // Alt+1 took the word that stood there
      // A next word taken in front of a word took that word's letters too.
      {"ирующую{6} {S}н н {a}", "pick-replaced-after-caret"},
      // A caret move finishes what the layout fix held back: no edit unasked for.
      {"{F}bvf.obt-{7}", "text-changed-unasked"},
  };
  for (const Case& c : cases) {
    for (const Fault& fault : Replay(*data, ParseScript(c.script)))
      EXPECT_NE(fault.invariant, c.invariant) << c.script << ": " << fault.detail;
  }
}

// The script is what the tester prints and replays: it reads back as written.
TEST(SessionTester, ScriptsReadBackAsWritten) {
  const std::string script = "ну (при{D}{E}|{K}{L}{Vдва, три\n}{a}{Y}{C}{M}{S}{O}{N}{W}{<}{>}{H}{J}{3}{R}";
  EXPECT_EQ(FormatScript(ParseScript(script)), script);
  EXPECT_EQ(TableRow(ParseScript("\"а\t{Vб\n}"), "x"), "{\"\\\"а\\t{Vб\\n}\", \"x\"},");
}
