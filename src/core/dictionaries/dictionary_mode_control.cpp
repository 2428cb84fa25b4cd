/*
 * Decides dictionary-mode steps from the session without changing it. pressSwitch and choose look
 * up entries by Number in the catalogue and return what the window should do next, together with
 * the entry it should load or choose.
 */
#include "dictionaries/dictionary_mode_control.h"

namespace tarvil {
namespace {

TActiveClovar EntryOf(const TClovarRecord& record) { return {record.Number, record.Name, record.FileName}; }

}  // namespace

const TClovarRecord* DictionaryModeControl::entryNumbered(int number) const {
  for (const TClovarRecord& entry : session_.catalogue())
    if (entry.Number == number) return &entry;  // numbers are positions: one at most
  return nullptr;
}

// Checks in order: an empty catalogue, then the mode being on, then whether the active
// dictionary's number still names an entry; a number that names none leads to ChooseFirst.
DictionaryModeControl::SwitchStep DictionaryModeControl::pressSwitch() const {
  if (session_.catalogue().empty()) return {Switch::OfferEditor, {}};
  if (session_.modeOn()) return {Switch::TurnOff, session_.activeDictionary()};
  const TClovarRecord* found = entryNumbered(session_.activeDictionary().Number);
  if (!found) return {Switch::ChooseFirst, {}};
  return {Switch::Load, EntryOf(*found)};
}

DictionaryModeControl::ChoiceStep DictionaryModeControl::choose(int number) const {
  const TClovarRecord* found = entryNumbered(number);
  if (!found) return {Choice::NotInCatalogue, {}};
  return {session_.modeOn() ? Choice::Load : Choice::Choose, EntryOf(*found)};
}

bool DictionaryModeControl::takesAddKey(std::uint16_t virtualKey) const {
  return session_.modeOn() && virtualKey == session_.hotKeys().add;
}

}  // namespace tarvil
