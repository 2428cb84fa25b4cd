#pragma once
// The typing rules of dictionary mode as plain steps: a typed character, a key
// press or a key release goes in with the caret; the line edits, the new caret
// and what the word list below the caret must do come out. No widgets: the
// window, the tests and the benchmarks drive the same engine.
//
// Text is code page 1251, one byte per character of the line (a character the
// code page lacks stands as the byte 0x98, which is no letter).

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "typing/prose_context.h"

namespace tarvil {

class DictionaryModeControl;
class DictionarySession;
class LayoutFix;

struct Caret {
  int column = 0;  // characters before the caret in its line
  int line = 0;
  bool operator==(const Caret& o) const { return column == o.column && line == o.line; }
};

// What the engine reads of the text area.
class TypingText {
 public:
  virtual ~TypingText() = default;
  virtual std::string line(int number) const = 0;
  virtual int lineCount() const = 0;
};

// A line's new bytes. Each edit is one step of its own for undo.
struct LineEdit {
  int line = 0;
  std::string text;
  // >= 0: the edit reaches at least to this column, so that its undo leaves
  // the caret there (behind what was typed).
  int through = -1;
};

enum class ListChange {
  kNone,
  kHide,
  kRefill,  // show listLines() from scratch
  kAppend,  // lines past those already shown were appended
};

struct TypingResult {
  std::vector<LineEdit> edits;
  std::optional<Caret> caret;  // where the caret goes after the edits
  ListChange list = ListChange::kNone;
  int selectRow = -1;      // >= 0: that line of the list becomes selected
  bool focusList = false;  // the focus goes into the list
  bool focusText = false;  // the focus goes back to the text
  bool placeList = false;  // the list follows the caret
  bool consumed = false;   // the key is handled; the control must not see it
  bool wordAdded = false;  // the typed word went into the active dictionary
};

class TypingEngine {
 public:
  static constexpr std::size_t kFirstFill = 8;
  static constexpr std::size_t kMoreFill = 21;

  explicit TypingEngine(DictionarySession& session) : session_(session) {}

  // The word at the caret as the list was last made for it (empty once the
  // word has ended or the caret has left it): what the add key adds.
  const std::string& typedWord() const { return typedWord_; }

  // The list as it must be shown.
  const std::vector<std::string>& listLines() const { return lines_; }
  bool listVisible() const { return visible_; }
  // The list holds the note "Можно добавить!", not words.
  bool listIsNote() const { return note_; }
  int listRow() const { return row_; }
  // The list's selection moved by other means (Up, Page Up, a click).
  void setListRow(int row) { row_ = row; }

  // A character has just gone into the text as typed, the caret behind it (13
  // for Enter, 8 for Backspace, 127 for Delete). Classifies it and applies the
  // rules that belong to it, to it, at once: the first letter of the text, a
  // sign's rule, the capital after a sentence end; Enter takes away a space the
  // program put at the end of the line. So the order of key releases can no
  // longer change the text. A hyphen right behind a letter is part of the word,
  // not a sign.
  TypingResult characterTyped(unsigned char c, const TypingText& text, Caret caret);
  // Whether characterTyped may change the line when `c` is typed now at `caret`
  // (a sign's rule, the capital after a sentence end, the text's first letter).
  // Never false when it will.
  bool mayChangeLine(unsigned char c, const TypingText& text, Caret caret) const;
  // A key goes down in the text area: the configured key into the list, when it
  // is not the Down arrow (that one is taken by DownArrow).
  TypingResult keyPressedInText(std::uint16_t key, const TypingText& text, Caret caret);
  // A key is released in the text area (never an auto-repeat): after typing (a
  // letter, Backspace, Delete) refreshes the list for the word at the caret;
  // after any other key it leaves the list as it is.
  TypingResult keyReleasedInText(std::uint16_t key, const TypingText& text, Caret caret);
  // keyReleasedInText would make the list afresh when `key` is released now (a letter
  // or a deletion was typed since the list was last made), and do nothing else
  // that cannot wait: the window may paint the typed letter first.
  bool refillDue(std::uint16_t key) const;
  // The caret moved (a click, a navigation key, an edit; not a typed character,
  // which characterTyped and keyReleasedInText answer): the list stays only while the
  // letters before the caret are those it was made for. Characters still
  // waiting behind the caret's old place are finished (finishWaiting).
  TypingResult caretMoved(const TypingText& text, Caret caret);
  // Characters that wait for their word's end (a key of a Russian letter that
  // is a sign on the Latin layout) are finished now, as if their word ended
  // there: the layout fix decides, the rules apply. Before the text is saved or
  // taken, and when the caret leaves them; the caret stays where it is unless
  // it stands behind them.
  TypingResult finishWaiting(const TypingText& text, Caret caret);
  // The Down arrow (no modifier) in the text area or the list. Not consumed when
  // the list is not shown for the word at the caret: the caret moves as usual.
  TypingResult DownArrow(const TypingText& text, Caret caret);
  // A key goes down in the list.
  TypingResult keyPressedInList(std::uint16_t key, const TypingText& text);
  // A left click on line `row` of the list.
  TypingResult listClicked(int row, const TypingText& text);
  // The add key: `dictionaryMode` puts the typed word into the active dictionary,
  // a space goes behind it. `added` tells whether a word was there to add.
  TypingResult AddKey(const TypingText& text, Caret caret, DictionaryModeControl& dictionaryMode,
                      bool& added);
  // Alt+1 ... Alt+8: line `row` (0-based) of the list is taken as Enter would
  // take it. Always consumed: with no word to take the keys do nothing.
  TypingResult QuickPick(int row, const TypingText& text, Caret caret);
  // A key that types goes down while the list has the focus: the focus goes
  // back to the text and the key is typed there as usual.
  TypingResult TypedInList();
  // The text changed by other means than typing (paste, cut, undo, drop, a
  // loaded text): the list made for the typed word is stale.
  TypingResult TextChangedOtherwise();
  // Esc in the text area: the list goes away.
  TypingResult Escape();
  // A space typed right behind a space the program itself put there (by a rule
  // or an insertion) is not typed at all.
  bool absorbsSpace(Caret caret);

  void hideList();
  // The list starts from scratch (mode switched, another dictionary).
  void resetList();

  // Russian quotes, dashes and the ellipsis as they are typed, with dictionary
  // mode on or off.
  void setTypography(bool on) { typography_ = on; }
  bool typography() const { return typography_; }

  // Words typed in the wrong keyboard layout are turned when they end, before
  // the rules see the character that ended them (null: never).
  void setLayoutFix(LayoutFix* fix) { layoutFix_ = fix; }
  // Words whose dot ends no sentence («т. е.», «г.»); the user's are added here.
  Abbreviations& abbreviations() { return abbreviations_; }

  // The hot key of the layout fix: the word at the caret (or the last before
  // it) into the other layout, with the capital a letter typed there would get.
  std::optional<LineEdit> turnWord(const TypingText& text, Caret caret);

 private:
  // characterTyped without the layout fix: a sign's change given back when `c`
  // shows the sign was glued to it, then the rules and typography for `c`.
  TypingResult typedByRules(unsigned char c, const TypingText& text, Caret caret);
  // The rules for `c` alone; `sign` := the rule of the sign `c` is, if any.
  TypingResult rulesFor(unsigned char c, const TypingText& text, Caret caret, SignAction& sign);
  // `c`, typed right behind the change a sign's rule made, shows that the sign
  // was glued to what follows: the line as typed, with `c` in it.
  std::optional<std::string> signGluedTo(unsigned char c, const TypingText& text, Caret caret) const;
  // What a finished word turns into: the layout fix (when `fixed`), then the
  // rules and typography for each character from `from` to the word's end (the
  // characters that waited, or the one that ended the word) as if typed now;
  // one edit of the word's line, so that one undo gives back what was typed.
  // `c` ended the word.
  TypingResult finishWord(unsigned char c, const TypingText& text, Caret caret, Caret from,
                          const std::optional<LineEdit>& fixed);
  // The character typed at `caret` goes on with the word whose characters wait.
  bool waitingWordGoesOn(unsigned char c, Caret caret) const;
  TypingResult insertSelected(const TypingText& text);
  // `out` of a key press with Russian typography applied to `c`, typed in front
  // of `caret`: one edit with the rules' own for the same line.
  TypingResult withTypography(unsigned char c, const TypingText& text, Caret caret, TypingResult out);
  void fill(std::size_t count);
  void chooseLookup();
  void fillSmart(std::size_t count);
  // The word that has just ended in front of `column` counts (smart mode).
  void wordEnded(std::string_view line, int column);
  // A word typed or picked counts, after the previous one.
  void wordCounted(std::string_view word);
  // How a counted word is listed: as the dictionary spells it, as learned, or
  // not at all (a word of the base counts only).
  std::optional<std::string_view> offered(std::string_view candidate) const;
  // Smart mode, after a word and its space: the likeliest next words.
  void showNextWords(Caret caret, TypingResult& out);
  bool smart() const;
  // The list was made for the word at `caret` of `text`, and it is still there.
  bool listBelongsTo(const TypingText& text, Caret caret) const;
  // The letter just typed, in front of `caret`, is the first of the whole text.
  bool firstLetterOfText(const TypingText& text, const std::string& line, Caret caret) const;
  // A letter typed at `at` gets a capital: behind a sign that ends a sentence
  // (dictionary mode on).
  bool capitalAt(const TypingText& text, Caret at) const;
  // Words that differ only in case or in ё/е are listed once: the ё spelling,
  // with the fewest capitals.
  std::string_view nextDistinctWord();

  DictionarySession& session_;
  std::string typedWord_;
  bool wordInProgress_ = false;    // a letter or deletion typed since the last space or sign
  Caret chosenWordAt_;             // where a word taken from the list goes
  bool capitalNext_ = false;       // the next letter typed gets a capital
  std::size_t nextWordIndex_ = 0;  // the next dictionary word to append to the list
  std::vector<std::string> lines_;
  bool visible_ = false;
  bool note_ = false;
  bool typedSinceRefresh_ = false;
  Caret listWord_;                     // line and first column of the word the list is for
  int listEnd_ = 0;                    // the caret's column when the list was made
  Caret typedWordAt_;                  // line and first column of typedWord_
  std::string listFile_;               // the word file of the dictionary the list came from
  bool nextWords_ = false;             // the list offers next words, before any letter
  std::optional<Caret> programSpace_;  // the caret right behind a space the program put
  // Where a word began that was typed in front of letters already there
  // («дв» before «три»): a word taken from the list replaces the typed letters
  // only. A word edited inside is replaced whole.
  std::optional<Caret> wordTypedInFront_;
  std::string previousWord_;  // the last word typed or picked, for the next words
  // What the list looks up: typedWord_, or for a hyphenated word no dictionary
  // word continues («из-з»), its last part after `listPrefix_` («из-»).
  std::string listPrefix_;
  std::string lookupWord_;
  bool scoredDone_ = false;          // smart: every ranked word is listed
  std::vector<std::string> listed_;  // smart: words listed so far, lower case
  std::vector<std::string_view> scratch_;
  int row_ = -1;
  LayoutFix* layoutFix_ = nullptr;
  bool typography_ = false;
  Abbreviations abbreviations_;
  // The last sign whose rule (or typography) changed its line, while nothing
  // has been typed behind the change: the next character decides whether it
  // stays.
  struct SignChange {
    Caret after;          // the caret behind the change
    std::string changed;  // the line after it
    std::string typed;    // the line as typed, the sign in it
    int typedColumn = 0;  // the caret behind the sign as typed
    SignAction action = SignAction::kNone;
    bool capital = false;  // the change asked for a capital next
  };
  std::optional<SignChange> signChange_;
  // A word typed in the Latin layout with a key of a Russian letter that is
  // punctuation there (",sk" for «был»): its characters from that key on wait
  // for the word's end before the rules see them.
  struct WaitingWord {
    Caret from;  // the first character that waits
    Caret end;   // the caret behind the last one
  };
  std::optional<WaitingWord> waiting_;
};

}  // namespace tarvil
