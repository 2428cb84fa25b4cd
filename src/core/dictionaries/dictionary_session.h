#pragma once
// Everything dictionary mode and the dictionary editor share: the catalogue, the
// active dictionary, the mode, the hot keys, the sign groups and the loaded word
// lists. One list per word file lives here, whoever uses it, so that a word added
// with the add key and a word added in the editor are both searched at once and
// both written by every write of that file.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/catalog.h"
#include "dictionaries/word_list.h"
#include "settings/key_table.h"
#include "suggest/suggestions.h"
#include "typing/sign_rules.h"

namespace tarvil {

struct TActiveClovar {
  std::int32_t Number = 0;
  std::string Name;      // code page 1251
  std::string FileName;  // relative to the program folder, as the catalogue stores it
};

// The dictionary hot keys as Windows virtual-key codes; until the parameters are
// read they are the default table's keys.
struct HotKeys {
  std::uint16_t intoList = 40;  // into the word list (Down)
  std::uint16_t back = 27;      // back to the text (Esc)
  std::uint16_t add = 116;      // add the typed word (F5)
  std::uint16_t onOff = 119;    // dictionary mode on/off (F8)
  std::uint16_t select = 13;    // take the selected word (Enter)

  std::array<std::uint16_t, 5> all() const { return {intoList, back, add, onOff, select}; }
  // A key whose name is not in the key table has the code 0.
  bool allSet() const { return intoList && back && add && onOff && select; }
};

class DictionarySession {
 public:
  // Who holds a loaded list; a list nobody holds is let go.
  enum Holder : unsigned { kMode = 1, kEditor = 2 };

  // --- The catalogue ----------------------------------------------------------
  const std::vector<TClovarRecord>& catalogue() const { return catalogue_; }
  // The catalogue as read from its file or as changed by a step that works on a
  // whole catalogue (the ready dictionary's offer).
  void catalogueReplaced(std::vector<TClovarRecord> entries) { catalogue_ = std::move(entries); }
  void addToCatalogue(const TClovarRecord& entry) { catalogue_.push_back(entry); }
  // The entry at `position` leaves the catalogue; the others are numbered anew.
  void removeFromCatalogue(int position);
  // The entry at `position` becomes the one loaded at start; the others lose the mark.
  void markStartEntry(int position);
  // The active dictionary takes the number its file has in the catalogue now;
  // -1 when the file left it. Returns that number.
  std::int32_t followCatalogue();

  // --- Parameters -------------------------------------------------------------
  const HotKeys& hotKeys() const { return hotKeys_; }
  const SignGroupTable& signGroups() const { return signGroups_; }
  // The parameters' hot keys and sign groups (the `Deistvia` value) take effect
  // together. The sign groups are taken only when every key is set: false then.
  bool parametersApplied(const HotKeys& keys, std::string_view signGroups);
  // The code of a key named as in the parameters, by the key table (read once).
  std::uint16_t keyCode(const ProgramFolder& folder, std::string_view name);
  // The switch's key name as the parameters give it at start ("F8").
  const std::string& switchKeyName() const { return switchKeyName_; }
  void setSwitchKeyName(std::string name) { switchKeyName_ = std::move(name); }

  // --- Smart suggestions: ranked by counts, learned from the user, next word predicted.
  bool smartSuggestionsOn() const { return smartSuggestions_; }
  void setSmartSuggestions(bool on) { smartSuggestions_ = on; }
  Suggestions& suggestions() { return suggestions_; }
  const Suggestions& suggestions() const { return suggestions_; }
  // Counts loaded off the window's thread replace those in use.
  void suggestionsLoaded(Suggestions&& counts) { suggestions_ = std::move(counts); }

  // --- Dictionary mode --------------------------------------------------------
  bool modeOn() const { return modeOn_; }
  // The dictionary that is loaded when the mode goes on, or is loaded while it is on.
  const TActiveClovar& activeDictionary() const { return active_; }
  // The active dictionary's words while the mode is on; an empty list otherwise.
  const WordList& ClovarWords() const;
  // Words added with the add key to the active dictionary and not yet written.
  std::int32_t ClovarChangeCount() const;

  // --- Word lists -------------------------------------------------------------
  // The list of `fileName` when it is loaded, else null.
  WordList* loaded(const std::string& fileName);
  bool isLoaded(const std::string& fileName) const { return find(fileName) != nullptr; }
  // Takes a list just loaded from `fileName` for `holder`. When the file is
  // loaded already, the list in memory (with its unwritten words) is kept and
  // `words` is dropped. Returns the list held.
  WordList& adopt(const std::string& fileName, WordList&& words, Holder holder);
  // `holder` lets go of the list; it stays in memory while someone else holds it.
  void release(const std::string& fileName, Holder holder);
  // Words changed in memory and not yet written, by the add key and by the editor.
  std::int32_t unwritten(const std::string& fileName) const;
  std::int32_t editorChanges(const std::string& fileName) const;
  // Rises whenever the words of `fileName` change; lets a view know it is stale.
  std::uint64_t generation(const std::string& fileName) const;
  // Writes every word of the loaded list to its file, keeping the words the file
  // gained meanwhile (SaveWordFile), and marks it written. Throws Error.
  void WriteWords(const ProgramFolder& folder, const std::string& fileName);

  // --- Switching the mode -----------------------------------------------------
  // At start, before any list is loaded: the mode is on (its dictionary is
  // loaded next) or off.
  void setModeBeforeLoading(bool on);
  // Mode on with `entry` and its words.
  void SwitchOn(const TActiveClovar& entry, WordList&& words);
  // Mode off; the caller writes the added words first (WriteActiveIfChanged).
  void SwitchOff();
  // `entry` becomes the active dictionary while the mode is off; nothing is loaded.
  void Choose(const TActiveClovar& entry);
  // `entry` becomes the active dictionary with its words while the mode is on.
  void ChooseLoaded(const TActiveClovar& entry, WordList&& words);
  // Mode off and no active dictionary (the editor's OK before a new choice).
  void Reset();
  // The add key: `typedWord` in lower case into the active list. False when
  // nothing was typed. A word already there counts as a change, as it always has.
  bool AddWord(std::string_view typedWord);
  // True when the active dictionary has nothing unwritten afterwards. Throws Error.
  void WriteActiveIfChanged(const ProgramFolder& folder);
  bool activeHasUnwritten() const;

  // --- The dictionary editor --------------------------------------------------
  // Puts `word` into the list of `fileName`, replacing `replaced` when it is not
  // empty. False when an equal word is there already (nothing changes).
  bool EditorPut(const std::string& fileName, std::string_view word, std::string_view replaced);
  // Takes back the editor's unwritten changes of `fileName`, newest first.
  void EditorDiscard(const std::string& fileName);

 private:
  struct Edit {
    std::string added;
    std::string removed;
  };
  struct Loaded {
    std::unique_ptr<WordList> words;
    unsigned holders = 0;
    std::int32_t modeChanges = 0;
    std::vector<Edit> editorEdits;
    std::uint64_t generation = 0;
  };
  Loaded* find(const std::string& fileName);
  const Loaded* find(const std::string& fileName) const;

  std::vector<TClovarRecord> catalogue_;
  TActiveClovar active_;
  bool modeOn_ = false;
  HotKeys hotKeys_;
  std::vector<TKV> keyTable_;
  std::string switchKeyName_;
  SignGroupTable signGroups_;
  bool smartSuggestions_ = false;
  Suggestions suggestions_;
  std::map<std::string, Loaded> lists_;
};

}  // namespace tarvil
