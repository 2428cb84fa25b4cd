#pragma once
// The transitions of dictionary mode, decided without a window: what the switch,
// a dictionary chosen from the menu and the add key lead to, and carrying them
// out on the session. The window asks, loads and writes as a step says, and
// shows the result.

#include <cstdint>
#include <string_view>

#include "dictionaries/dictionary_session.h"

namespace tarvil {

class DictionaryModeControl {
 public:
  explicit DictionaryModeControl(DictionarySession& session) : session_(session) {}

  // The switch ("Включить словарь", "Выключить словарь", its hot key).
  enum class Switch {
    OfferEditor,  // there is no dictionary at all: offer the dictionary editor
    ChooseFirst,  // no dictionary is chosen: the user is asked to choose one
    TurnOff,      // the mode is on: it goes off once the added words are written
    Load,         // the mode is off: `entry` is loaded and the mode goes on
  };
  struct SwitchStep {
    Switch step;
    TActiveClovar entry;
  };
  SwitchStep pressSwitch() const;

  // The dictionary numbered `number` chosen from the menu.
  enum class Choice {
    NotInCatalogue,  // nothing changes but the check mark
    Choose,          // the mode is off: `entry` becomes the active dictionary, unloaded
    Load,            // the mode is on: `entry` is loaded and replaces the active one
  };
  struct ChoiceStep {
    Choice step;
    TActiveClovar entry;
  };
  ChoiceStep choose(int number) const;

  // The add key is taken while the mode is on.
  bool takesAddKey(std::uint16_t virtualKey) const;

  // Carrying the steps out.
  void switchedOn(const TActiveClovar& entry, WordList&& words) {
    session_.SwitchOn(entry, std::move(words));
  }
  void turnOff() { session_.SwitchOff(); }
  void chosen(const TActiveClovar& entry) { session_.Choose(entry); }
  void chosenLoaded(const TActiveClovar& entry, WordList&& words) {
    session_.ChooseLoaded(entry, std::move(words));
  }
  // The typed word into the active dictionary; false when nothing was typed.
  bool addWord(std::string_view typedWord) { return session_.AddWord(typedWord); }

 private:
  const TClovarRecord* entryNumbered(int number) const;

  DictionarySession& session_;
};

}  // namespace tarvil
