/*
 * Keeps one shared word list per file in lists_, with a holder mask for mode and editor, counts of
 * unwritten add-key and editor changes, and a generation that rises as the words change. Mode
 * switching adopts and releases lists as kMode, the editor edits them through EditorPut and
 * EditorDiscard, and WriteWords saves a list and clears its unwritten changes. A list is erased
 * only inside release, once no holder and nothing unwritten is left.
 */
#include "dictionaries/dictionary_session.h"

#include "dictionaries/word_files.h"
#include "text/cp1251.h"

namespace tarvil {

DictionarySession::Loaded* DictionarySession::find(const std::string& fileName) {
  const auto it = lists_.find(fileName);
  return it == lists_.end() ? nullptr : &it->second;
}

const DictionarySession::Loaded* DictionarySession::find(const std::string& fileName) const {
  const auto it = lists_.find(fileName);
  return it == lists_.end() ? nullptr : &it->second;
}

void DictionarySession::removeFromCatalogue(int position) { DeleteClovarEntry(catalogue_, position); }

// Sets every flag, "1" at position and "0" elsewhere; a position outside the catalogue leaves all
// at "0".
void DictionarySession::markStartEntry(int position) {
  for (std::size_t p = 0; p < catalogue_.size(); ++p)
    catalogue_[p].StartFlag = static_cast<int>(p) == position ? "1" : "0";
}

// Matches by file name and the first match wins, so after a deletion renumbers the catalogue the
// active number moves along.
std::int32_t DictionarySession::followCatalogue() {
  active_.Number = -1;
  for (const TClovarRecord& entry : catalogue_)
    if (entry.FileName == active_.FileName) {
      active_.Number = entry.Number;
      break;
    }
  return active_.Number;
}

bool DictionarySession::parametersApplied(const HotKeys& keys, std::string_view signGroups) {
  // The keys are stored even when one is unset; only the sign groups wait for a full set.
  hotKeys_ = keys;
  if (!keys.allSet()) return false;
  ParseSignGroups(signGroups, signGroups_);
  return true;
}

std::uint16_t DictionarySession::keyCode(const ProgramFolder& folder, std::string_view name) {
  return KeyCodeByName(folder, name, keyTable_);
}

const WordList& DictionarySession::ClovarWords() const {
  static const WordList kNone;
  // With the mode off, or the active file not loaded, the empty static list is returned.
  const Loaded* active = modeOn_ ? find(active_.FileName) : nullptr;
  return active ? *active->words : kNone;
}

std::int32_t DictionarySession::ClovarChangeCount() const {
  const Loaded* active = modeOn_ ? find(active_.FileName) : nullptr;
  return active ? active->modeChanges : 0;
}

WordList* DictionarySession::loaded(const std::string& fileName) {
  Loaded* list = find(fileName);
  return list ? list->words.get() : nullptr;
}

WordList& DictionarySession::adopt(const std::string& fileName, WordList&& words, Holder holder) {
  Loaded& list = lists_[fileName];
  if (!list.words) list.words = std::make_unique<WordList>(std::move(words));
  list.holders |= holder;
  return *list.words;
}

void DictionarySession::release(const std::string& fileName, Holder holder) {
  Loaded* list = find(fileName);
  if (!list) return;
  list->holders &= ~static_cast<unsigned>(holder);
  // Letting go as kMode forgets the add-key count, and as kEditor forgets the record of editor
  // edits, though the words themselves stay in the list.
  if (holder == kMode) list->modeChanges = 0;
  if (holder == kEditor) list->editorEdits.clear();
  // Unwritten words keep the list in memory until they are written or dropped.
  if (list->holders == 0 && list->modeChanges == 0 && list->editorEdits.empty()) lists_.erase(fileName);
}

std::int32_t DictionarySession::unwritten(const std::string& fileName) const {
  const Loaded* list = find(fileName);
  return list ? list->modeChanges + static_cast<std::int32_t>(list->editorEdits.size()) : 0;
}

std::int32_t DictionarySession::editorChanges(const std::string& fileName) const {
  const Loaded* list = find(fileName);
  return list ? static_cast<std::int32_t>(list->editorEdits.size()) : 0;
}

std::uint64_t DictionarySession::generation(const std::string& fileName) const {
  const Loaded* list = find(fileName);
  return list ? list->generation : 0;
}

void DictionarySession::WriteWords(const ProgramFolder& folder, const std::string& fileName) {
  Loaded* list = find(fileName);
  if (!list) return;
  // Words replaced in the editor are deleted from the file; words another program
  // added to it since it was loaded stay.
  std::vector<std::string> deleted;
  // A removed word is listed for deletion only when the list no longer holds it exactly, so a word
  // replaced and later put back stays in the file.
  for (const Edit& edit : list->editorEdits) {
    if (edit.removed.empty()) continue;
    const std::size_t at = list->words->indexOf(edit.removed);
    if (at == WordList::npos || (*list->words)[at] != edit.removed) deleted.push_back(edit.removed);
  }
  SaveWordFile(folder, *list->words, fileName, deleted);
  // Reached only when SaveWordFile did not throw; otherwise both unwritten counts are kept.
  list->modeChanges = 0;
  list->editorEdits.clear();
}

// Turning on only sets the flag, since nothing is loaded yet; turning off goes through SwitchOff.
void DictionarySession::setModeBeforeLoading(bool on) {
  if (on)
    modeOn_ = true;
  else
    SwitchOff();
}

void DictionarySession::SwitchOn(const TActiveClovar& entry, WordList&& words) {
  // The old list is released before the new one is adopted, so re-selecting the active file keeps
  // its old list only when the editor still holds it or has unwritten edits.
  if (modeOn_) release(active_.FileName, kMode);
  active_ = entry;
  adopt(entry.FileName, std::move(words), kMode);
  modeOn_ = true;
}

void DictionarySession::SwitchOff() {
  if (modeOn_) release(active_.FileName, kMode);
  modeOn_ = false;
}

void DictionarySession::Choose(const TActiveClovar& entry) {
  if (modeOn_) release(active_.FileName, kMode);
  active_ = entry;
}

void DictionarySession::ChooseLoaded(const TActiveClovar& entry, WordList&& words) {
  if (modeOn_) release(active_.FileName, kMode);
  active_ = entry;
  adopt(entry.FileName, std::move(words), kMode);
}

void DictionarySession::Reset() {
  SwitchOff();
  // After SwitchOff, Number -1 marks that no dictionary is active; Name and FileName stay.
  active_.Number = -1;
}

bool DictionarySession::AddWord(std::string_view typedWord) {
  Loaded* active = modeOn_ ? find(active_.FileName) : nullptr;
  if (!active || typedWord.empty()) return false;
  // Words are lowered in code page 1251; generation rises only when add reports a new word, but
  // modeChanges rises on every call.
  if (active->words->add(cp1251::Lower(typedWord)).second) ++active->generation;
  ++active->modeChanges;
  return true;
}

bool DictionarySession::activeHasUnwritten() const { return modeOn_ && unwritten(active_.FileName) > 0; }

void DictionarySession::WriteActiveIfChanged(const ProgramFolder& folder) {
  if (activeHasUnwritten()) WriteWords(folder, active_.FileName);
}

bool DictionarySession::EditorPut(const std::string& fileName, std::string_view word,
                                  std::string_view replaced) {
  Loaded* list = find(fileName);
  if (!list || list->words->indexOf(word) != WordList::npos) return false;
  Edit edit{std::string(word), {}};
  if (!replaced.empty()) {
    // A replaced word that is not in the list is ignored and the edit records no removal, so the
    // call acts as a plain add.
    const std::size_t at = list->words->indexOf(replaced);
    if (at != WordList::npos) {
      edit.removed = std::string((*list->words)[at]);
      list->words->removeAt(at);
    }
  }
  list->words->add(word);
  list->editorEdits.push_back(std::move(edit));
  ++list->generation;
  return true;
}

void DictionarySession::EditorDiscard(const std::string& fileName) {
  Loaded* list = find(fileName);
  if (!list) return;
  // Edits are undone newest first, so A replaced by B and then B by C ends with A again.
  for (auto edit = list->editorEdits.rbegin(); edit != list->editorEdits.rend(); ++edit) {
    const std::size_t at = list->words->indexOf(edit->added);
    if (at != WordList::npos) list->words->removeAt(at);
    if (!edit->removed.empty()) list->words->add(edit->removed);
  }
  if (!list->editorEdits.empty()) ++list->generation;
  list->editorEdits.clear();
}

}  // namespace tarvil
