// Dictionary mode's transitions as tables: the state before (catalogue, active
// dictionary, mode), what the user does, the step decided and the state after
// the step is carried out.

#include "dictionaries/dictionary_mode_control.h"

#include <gtest/gtest.h>

#include "text/cp1251.h"
#include "typing/text_area_model.h"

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
  list.sort();  // as a loaded word file is
  return list;
}

// A session with `entries` dictionaries ("a", "b", ...), `active` chosen and,
// with `on`, the mode on with its words loaded.
void Prepare(DictionarySession& session, int entries, int active, bool on) {
  for (int i = 0; i < entries; ++i) {
    const std::string name(1, static_cast<char>('a' + i));
    session.addToCatalogue({i, name, "словари\\" + name + ".txt", "0"});
  }
  if (active < 0 || active >= entries) {
    session.Choose({active, {}, {}});
    return;
  }
  const TClovarRecord& record = session.catalogue()[static_cast<std::size_t>(active)];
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
      EXPECT_EQ(decided.entry.FileName, session.catalogue()[static_cast<std::size_t>(c.entry)].FileName);
    }
    if (decided.step == Switch::Load) control.switchedOn(decided.entry, Words({"les"}));
    if (decided.step == Switch::TurnOff) control.turnOff();
    EXPECT_EQ(session.modeOn(), c.onAfter);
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
    EXPECT_EQ(session.activeDictionary().Number, c.activeAfter);
    EXPECT_EQ(session.modeOn(), c.on);
    EXPECT_EQ(session.ClovarWords().size(), !c.on ? 0u : decided.step == Choice::Load ? 3u : 2u);
    // The list the mode let go of is no longer held.
    if (decided.step == Choice::Load) {
      EXPECT_FALSE(session.isLoaded(session.catalogue()[0].FileName));
    }
  }
}

struct AddKeyCase {
  const char* name;
  bool on;
  std::uint16_t configured;  // the add key of the parameters
  std::uint16_t pressed;
  const char* typed;  // UTF-8
  bool taken, added;
  const char* textAfter;  // UTF-8
  const char* inList;     // UTF-8; the word the list holds afterwards, or null
  std::size_t grows;      // words the list gained
  int changes;
};

// The window asks the controller whether a released key is the add key, then
// the engine hands it the typed word; the text gets a space only for a word
// added. The first word of the text is typed with a capital.
TEST(DictionaryModeControl, TheAddKeyAddsTheTypedWordInLowerCaseWhileTheModeIsOn) {
  const AddKeyCase cases[] = {
      {"mode off: not taken", false, kF5, kF5, "Лес", false, false, "Лес", nullptr, 0, 0},
      {"another key", true, kF5, kF6, "Лес", false, false, "Лес", nullptr, 0, 0},
      {"the default key", true, kF5, kF5, "Лес", true, true, "Лес ", "лес", 1, 1},
      {"the key of the parameters", true, kF6, kF6, "Лес", true, true, "Лес ", "лес", 1, 1},
      {"the default key once another is set", true, kF6, kF5, "Лес", false, false, "Лес", nullptr, 0, 0},
      {"capitals go in lower case", true, kF5, kF5, "ЛЕСА", true, true, "ЛЕСА ", "леса", 1, 1},
      {"a word the list has counts as a change", true, kF5, kF5, "dom", true, true, "Dom ", "dom", 0, 1},
      {"nothing typed", true, kF5, kF5, "", true, false, "", nullptr, 0, 0},
  };
  for (const AddKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    DictionarySession session;
    Prepare(session, 1, 0, c.on);
    HotKeys keys;
    keys.add = c.configured;
    ASSERT_TRUE(session.parametersApplied(keys, ""));
    DictionaryModeControl control(session);
    TypingEngine engine(session);
    TextAreaModel area(engine);
    area.type(cp1251::FromUtf8(c.typed));
    const std::size_t before = session.ClovarWords().size();

    const bool taken = control.takesAddKey(c.pressed);
    EXPECT_EQ(taken, c.taken);
    if (taken) {
      EXPECT_EQ(area.addKey(control), c.added);
    }
    if (!c.on) {
      EXPECT_FALSE(area.addKey(control));  // with the mode off there is no list to add to
    }
    EXPECT_EQ(cp1251::ToUtf8(area.text()), c.textAfter);
    EXPECT_EQ(session.ClovarChangeCount(), c.changes);
    EXPECT_EQ(session.ClovarWords().size(), before + c.grows);
    if (c.inList) {
      EXPECT_NE(session.ClovarWords().indexOf(cp1251::FromUtf8(c.inList)), WordList::npos);
    }
  }
}

}  // namespace
}  // namespace tarvil
