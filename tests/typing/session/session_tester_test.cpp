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
      // A letter typed behind «= » showed the sign glued to it: the rule's
      // spaces on both sides of it went again.
      {"д=Н", "edit-outside-word"},
      // Undo after a redo puts the caret where the undo had put it, wherever
      // it went in between; a hyphen's second part with no word is the note.
      {"м {Y}{0}{P}{Y}", "undo-caret"},
      {"з-ы", "list-not-for-word"},
      // Next words «се» and «сё» both offered as «сё»; a click that finished
      // what waited, undone, puts the caret where the click came from.
      {"{S}се а {a}д ", "list-duplicate"},
      {"{F}{F}{M}з{F}{M} {1} .{9}{Y}", "undo-caret"},
      // A redo with nothing to make again leaves the program's space its own.
      {"={P}|", "edit-outside-word"},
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

// The phrase steps' kinds, each typed once on a line of its own with a new
// user's settings (typography and the layout fix on): typed exactly, each comes
// back exactly. Until kPhraseSteps is on, the ones that do not yet are listed.
TEST(SessionTester, PhrasesComeBackAsTyped) {
  const SessionData* data = Data();
  if (!data) TARVIL_NOT_TESTED("the forms dictionary " TARVIL_SHARED_DATA "/ru-forms-cp1251.txt is missing");
  const char* const phrases[] = {
      "Вот 1,5 Вот",
      "Вот 3.14 Вот",
      "Вот 10:30 Вот",
      "Вот 1 000 Вот",
      "Вот 1.2. Вот",
      "Вот 1990-2000 Вот",
      "Вот 40-50 лет Вот",
      "Вот в 1990-х Вот",
      "Вот -5 градусов Вот",
      "Вот +7 (912) 345-67-89 Вот",
      "Вот т. е. так Вот",
      "Вот т.е. так Вот",
      "Вот и т. д. Вот",
      "Вот в 2023 г. мы Вот",
      "Вот 100 руб. за день Вот",
      "Вот в 300 г. до н. э. город Вот",
      "Вот К. Мелихан Вот",
      "Вот https://example.ru/otchet-2024 Вот",
      "Вот www.ya.ru Вот",
      "Вот anna.petrova@mail.ru Вот",
      "Вот ~/docs/a-b.txt Вот",
      "Вот C++ Вот",
      "Вот C/C++ Вот",
      "Вот Ctrl+C Вот",
      "Вот git commit -m fix Вот",
      "Вот слово(а) Вот",
      "Вот UNIX®-системах Вот",
      "Вот Ну... ладно Вот",
      "Вот Он крикнул: \"Стой!\" и побежал. Вот",
      "-- Ларошфуко Вот",
      "- Кто там? Вот",
  };
  // One session, one line each.
  std::string script = "{T}{F}Мама";
  for (const char* phrase : phrases) script += std::string("{G") + phrase + "}";
  std::string failing;
  for (const Fault& fault : Replay(*data, ParseScript(script))) {
    if (fault.invariant != "typed-exactly") continue;
    if (kPhraseSteps)
      ADD_FAILURE() << fault.detail;
    else
      failing += "  " + fault.detail + "\n";
  }
  if (!failing.empty())
    std::fprintf(stderr, "Phrases that do not come back as typed yet (kPhraseSteps is off):\n%s",
                 failing.c_str());
}

// A phrase that cannot come back as typed is caught: the text's first letter
// becomes a capital, and a phrase typed after the first letter does not.
TEST(SessionTester, PhraseStepsCatchAChange) {
  const SessionData* data = Data();
  if (!data) TARVIL_NOT_TESTED("the forms dictionary " TARVIL_SHARED_DATA "/ru-forms-cp1251.txt is missing");
  struct Case {
    const char* script;
    bool caught;
  } cases[] = {
      {"{(}мама мыла раму{)}", true},
      {"{Gмама мыла раму}", true},  // the first letter of the text, on the second line
      {"Мама{J}|{(}мыла раму{)}", false},
      {"Мама{GВот мама мыла раму. Вот}", false},
      {"{)}Мама{(}", false},  // no phrase open at {)}
  };
  for (const Case& c : cases) {
    bool caught = false;
    for (const Fault& fault : Replay(*data, ParseScript(c.script))) {
      if (fault.invariant == "typed-exactly")
        caught = true;
      else
        ADD_FAILURE() << c.script << ": " << fault.invariant << ": " << fault.detail;
    }
    EXPECT_EQ(caught, c.caught) << c.script;
  }
}

// The script is what the tester prints and replays: it reads back as written.
TEST(SessionTester, ScriptsReadBackAsWritten) {
  const std::string script =
      "ну (при{D}{E}|{K}{L}{Vдва, три\n}{a}{Y}{C}{M}{S}{O}{N}{W}{<}{>}{H}{J}{3}{R}{(}т. е.{)}{GВот 1,5 Вот}";
  EXPECT_EQ(FormatScript(ParseScript(script)), script);
  EXPECT_EQ(TableRow(ParseScript("\"а\t{Vб\n}"), "x"), "{\"\\\"а\\t{Vб\\n}\", \"x\"},");
}
