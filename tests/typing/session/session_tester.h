#pragma once
// Random typing sessions against the real-size forms dictionary: what a user
// does (letters, signs, spaces, deletions, the list's keys, the add key, undo, redo,
// caret moves, paste, another dictionary, the mode, smart suggestions and
// typography on and off, the dictionary editor's OK and Cancel) driven through the typing engine
// and the text-area model, with the user's text and files checked after every
// step. A session is a script, so a fault found at random replays exactly and
// shrinks to the few steps that show it.
//
// Script: characters are typed as they stand (UTF-8), "|" is Enter typed in the
// text, and in braces: {D} Down, {E} Enter in the list, {X} Esc in the list,
// {Z} Esc in the text, {A} the add key, {U} Up, {0}..{9} a click before that
// character of the caret's line, {a}..{h} Alt+1 ... Alt+8 (as the engine tests
// write them), and {K} Backspace, {L} Delete, {Y} undo of the last action, {P} its redo,
// {<} {>} caret left and right, {H} {J} Home and End, {Vтекст} paste of "текст",
// {C} the other dictionary chosen, {M} dictionary mode off or on, {S} smart
// suggestions off or on, {W} the learned counts written, {O} the dictionary
// editor puts a word in, saves and OKs, {N} it puts a word in and is cancelled,
// {T} Russian typography off or on, {F} the layout fix off or on, {Q} the
// layout fix's hot key (Pause), {(} and {)} around text that must come back as
// it was typed, {Gтекст} "текст" typed that way on a line of its own (End,
// Enter, {(}, its keys, {)}: the phrase steps, with numbers, ranges, addresses,
// abbreviations, quotations).

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dictionaries/word_list.h"
#include "known_faults.h"

namespace tarvil::test {

struct Step {
  char kind = 't';   // 't': the character `text` typed; otherwise the letter in braces
  std::string text;  // code page 1251: the character typed, the pasted text or the phrase
};

std::vector<Step> ParseScript(const std::string& utf8);
std::string FormatScript(const std::vector<Step>& steps);  // UTF-8
// The steps as a row for a case table: {"script", "invariant"},
std::string TableRow(const std::vector<Step>& steps, const std::string& invariant);

// The forms dictionary, read once per process.
class SessionData {
 public:
  // Null when the file is missing (the caller fails or skips loudly).
  static const SessionData* instance();
  const std::string& path() const { return path_; }
  const WordList& forms() const { return forms_; }
  const std::string& secondBytes() const { return second_; }

 private:
  std::string path_;
  WordList forms_;      // sorted, ready for typing
  std::string second_;  // a second, small dictionary's file
};

struct Fault {
  std::string invariant;
  std::string detail;  // UTF-8
  std::size_t step = 0;
};

class Session {
 public:
  // `phrases`: nextStep also types numbers, ranges, addresses, abbreviations
  // and quotations between {(} and {)}, each to come back as typed.
  explicit Session(const SessionData& data, bool phrases = kPhraseSteps);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs the step and checks the invariants; faults found are added to faults().
  void run(const Step& step);
  const std::vector<Fault>& faults() const;
  // The next step a user might take here.
  Step nextStep(std::mt19937_64& random);
  std::string textUtf8() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

struct SessionRun {
  std::vector<Step> steps;
  std::vector<Fault> faults;
};
// `count` random steps from `seed`; stops at the first fault that is not known
// unless `goOn`.
SessionRun RunRandom(const SessionData& data, std::uint64_t seed, std::size_t count, bool goOn = false,
                     bool phrases = kPhraseSteps);
// One of the phrases those steps type (code page 1251), made up anew from
// `random`: digits at random, words of `forms`. `lineStart`: it must stand at
// the start of its line ("-- Автор", "- Кто там?").
std::string RandomPhrase(std::mt19937_64& random, const WordList& forms, bool& lineStart);
// The faults a script gives.
std::vector<Fault> Replay(const SessionData& data, const std::vector<Step>& steps);
// The fewest steps of `steps` that still give `invariant` (at most `tries` replays).
std::vector<Step> Shrink(const SessionData& data, std::vector<Step> steps, const std::string& invariant,
                         int tries = 300);

}  // namespace tarvil::test
