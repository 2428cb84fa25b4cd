// Dictionary mode's transitions as a table: the state before (catalogue, active
// dictionary, mode), what the user does, the step decided and the state after
// the step is carried out.

#include "dictionaries/dictionary_mode_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvil {
namespace {

using Switch = DictionaryModeControl::Switch;
using Choice = DictionaryModeControl::Choice;

constexpr std::uint16_t kF5 = 116;
constexpr std::uint16_t kF6 = 117;

WordList Words(std::vector<std::string> words) {
  WordList list;
  for (const std::string& word : words) list.add(word);
  return list;
}

// A session with `entries` dictionaries ("a", "b", ...), `active` chosen and,
// with `on`, the mode on with its words loaded.
void Prepare(DictionarySession& session, int entries, int active, bool on) {
  for (int i = 0; i < entries; ++i) {
    const std::string name(1, static_cast<char>('a' + i));
    session.ClovarCatalog.push_back({i, name, "словари\\" + name + ".txt", "0"});
  }
  if (active < 0 || active >= entries) {
    session.ActiveClovar.Number = active;
    return;
  }
  const TClovarRecord& record = session.ClovarCatalog[static_cast<std::size_t>(active)];
  const TActiveClovar entry{record.Number, record.Name, record.FileName};
  if (on)
    session.SwitchOn(entry, Words({"dom", "dym"}));
  else
    session.Choose(entry);
}

struct SwitchCase {
  const char* name;
  int entries, active;
  bool on;
  Switch step;
  int entry;  // the entry the step names, -1 for none
  bool onAfter;
};

TEST(DictionaryModeControl, TheSwitchDecidesByTheCatalogueTheChoiceAndTheMode) {
  const SwitchCase cases[] = {
      {"no dictionaries", 0, -1, false, Switch::OfferEditor, -1, false},
      {"none chosen", 2, -1, false, Switch::ChooseFirst, -1, false},
      {"chosen entry gone from the catalogue", 2, 5, false, Switch::ChooseFirst, -1, false},
      {"off with a dictionary chosen", 3, 1, false, Switch::Load, 1, true},
      {"on", 2, 0, true, Switch::TurnOff, 0, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    DictionarySession session;
    Prepare(session, c.entries, c.active, c.on);
    DictionaryModeControl control(session);
    const auto decided = control.pressSwitch();
    EXPECT_EQ(decided.step, c.step);
    if (c.entry >= 0) {
      EXPECT_EQ(decided.entry.Number, c.entry);
      EXPECT_EQ(decided.entry.FileName, session.ClovarCatalog[static_cast<std::size_t>(c.entry)].FileName);
    }
    if (decided.step == Switch::Load) control.switchedOn(decided.entry, Words({"les"}));
    if (decided.step == Switch::TurnOff) control.turnOff();
    EXPECT_EQ(session.ClovarMode, c.onAfter);
    EXPECT_EQ(session.ClovarWords().size(), c.onAfter ? 1u : 0u);
  }
}

struct ChoiceCase {
  const char* name;
  int active;
  bool on;
  int chosen;
  Choice step;
  int activeAfter;
};

TEST(DictionaryModeControl, AChoiceLoadsOnlyWhileTheModeIsOn) {
  const ChoiceCase cases[] = {
      {"off: chosen, nothing loaded", 0, false, 1, Choice::Choose, 1},
      {"on: the new one loaded", 0, true, 2, Choice::Load, 2},
      {"not in the catalogue", 0, true, 7, Choice::NotInCatalogue, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    DictionarySession session;
    Prepare(session, 3, c.active, c.on);
    DictionaryModeControl control(session);
    const auto decided = control.choose(c.chosen);
    EXPECT_EQ(decided.step, c.step);
    if (decided.step == Choice::Choose) control.chosen(decided.entry);
    if (decided.step == Choice::Load) control.chosenLoaded(decided.entry, Words({"les", "lug", "len"}));
    EXPECT_EQ(session.ActiveClovar.Number, c.activeAfter);
    EXPECT_EQ(session.ClovarMode, c.on);
    EXPECT_EQ(session.ClovarWords().size(), !c.on ? 0u : decided.step == Choice::Load ? 3u : 2u);
    // The list the mode let go of is no longer held.
    if (decided.step == Choice::Load) {
      EXPECT_FALSE(session.isLoaded(session.ClovarCatalog[0].FileName));
    }
  }
}

TEST(DictionaryModeControl, TheAddKeyIsTakenWhileTheModeIsOnAndAddsTheTypedWordInLowerCase) {
  DictionarySession off;
  Prepare(off, 1, 0, false);
  DictionaryModeControl offControl(off);
  EXPECT_FALSE(offControl.takesAddKey(kF5));
  EXPECT_FALSE(offControl.addWord("\xCB\xE5\xF1"));  // "Лес": no list to add to

  DictionarySession on;
  Prepare(on, 1, 0, true);
  DictionaryModeControl control(on);
  EXPECT_FALSE(control.takesAddKey(kF6));
  ASSERT_TRUE(control.takesAddKey(kF5));
  EXPECT_FALSE(control.addWord(""));  // nothing typed: nothing added
  EXPECT_TRUE(control.addWord("\xCB\xE5\xF1"));
  EXPECT_NE(on.ClovarWords().indexOf("\xEB\xE5\xF1"), WordList::npos);
  EXPECT_EQ(on.ClovarChangeCount(), 1);
}

}  // namespace
}  // namespace tarvil
