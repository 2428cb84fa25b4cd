#include "dictionaries/dictionary_mode_control.h"

namespace tarvil {
namespace {

TActiveClovar EntryOf(const TClovarRecord& record) { return {record.Number, record.Name, record.FileName}; }

}  // namespace

const TClovarRecord* DictionaryModeControl::entryNumbered(int number) const {
  for (const TClovarRecord& entry : session_.ClovarCatalog)
    if (entry.Number == number) return &entry;  // numbers are positions: one at most
  return nullptr;
}

DictionaryModeControl::SwitchStep DictionaryModeControl::pressSwitch() const {
  if (session_.ClovarCatalog.empty()) return {Switch::OfferEditor, {}};
  if (session_.ClovarMode) return {Switch::TurnOff, session_.ActiveClovar};
  const TClovarRecord* found = entryNumbered(session_.ActiveClovar.Number);
  if (!found) return {Switch::ChooseFirst, {}};
  return {Switch::Load, EntryOf(*found)};
}

DictionaryModeControl::ChoiceStep DictionaryModeControl::choose(int number) const {
  const TClovarRecord* found = entryNumbered(number);
  if (!found) return {Choice::NotInCatalogue, {}};
  return {session_.ClovarMode ? Choice::Load : Choice::Choose, EntryOf(*found)};
}

bool DictionaryModeControl::takesAddKey(std::uint16_t virtualKey) const {
  return session_.ClovarMode && virtualKey == session_.KeyAdd;
}

}  // namespace tarvil
