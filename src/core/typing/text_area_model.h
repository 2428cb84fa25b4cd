#pragma once
// A text area without widgets: lines of code-page-1251 text and a caret, typed
// into key by key through the typing engine as the window does. Tests and
// benchmarks use it to type whole texts and read the text and the list after
// every key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "typing/typing_engine.h"

namespace tarvil {

class TextAreaModel : public TypingText {
 public:
  explicit TextAreaModel(TypingEngine& engine) : engine_(engine) {}

  std::string line(int number) const override;
  int lineCount() const override { return static_cast<int>(lines_.size()); }

  // The whole text, lines joined by '\n'.
  std::string text() const;
  Caret caret() const { return caret_; }
  void setText(std::string_view text);  // the caret goes to the end

  // A character goes down: into the text ('\r' breaks the line, 8 deletes the
  // character before the caret, 127 the one after it), then to the engine.
  // With the focus in the list, the focus goes back to the text first.
  void press(unsigned char c);
  // A key comes up; `key` is a Windows virtual-key code (0 for a character key).
  void release(std::uint16_t key = 0);
  // press then release, for every character.
  void type(std::string_view characters);
  // The Down arrow: into or through the list, or one line down.
  void down();
  // The caret goes elsewhere (a click, a navigation key).
  void moveCaret(Caret to);
  // A key pressed while the focus is in the list (Enter, Esc).
  void listKey(std::uint16_t key);
  // The add key (pressed and released), once `dictionaryMode` has taken it.
  bool addKey(DictionaryModeControl& dictionaryMode);
  // Alt+1 ... Alt+8: line `row` (0-based) of the list is taken. False when the
  // engine left the key alone (the window then hands it on to the text).
  bool quickPick(int row);
  // Esc in the text area.
  void escape();
  bool listFocused() const { return listFocused_; }

  // Text put in at the caret by other means than typing (paste, drop) as one
  // edit ('\n' breaks the line), the caret behind it: no key goes to the
  // engine, only the change and the caret's move.
  void paste(std::string_view text);
  // A command's edit of one line (the layout fix's hot key): one undo step, the
  // caret stays where it is; the engine hears of it as of a paste.
  void editLine(const LineEdit& edit);
  // Ctrl+Z: the last edit is taken back and the caret goes where it was before
  // it, as the window does after an edit that is not typing. Each typed
  // character and each edit of the engine is one edit. False
  // when there is nothing to take back.
  bool undo();
  // Ctrl+Shift+Z: the last edit taken back is made again, the text and the
  // caret as they were before that undo. Any new edit forgets what was taken
  // back. False when there is nothing to make again.
  bool redo();
  std::size_t undoDepth() const { return undo_.size(); }
  // How many edits undo keeps (1000 unless set). 0 keeps none: a long text
  // typed in one go then costs no copy of the whole text per key.
  void setUndoLimit(std::size_t edits) { undoLimit_ = edits; }
  std::size_t redoDepth() const { return redo_.size(); }
  // Carets and edits the engine gave outside the text (they were clamped).
  int outOfRange() const { return outOfRange_; }

 private:
  struct Snapshot {
    std::vector<std::string> lines;
    Caret caret;
    // Of an edit taken back: where that undo put the caret, which an undo
    // after its redo puts it again, wherever the caret went in between.
    Caret undoneTo;
  };
  static constexpr std::size_t kMaxUndo = 1000;
  // `undoCaret`: where an undo of these edits puts the caret (by default, where it is now).
  void apply(const TypingResult& result, std::optional<Caret> undoCaret = std::nullopt);
  void remember(std::optional<Caret> caret = std::nullopt);

  TypingEngine& engine_;
  std::vector<std::string> lines_{std::string()};
  Caret caret_;
  bool listFocused_ = false;
  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
  std::size_t undoLimit_ = kMaxUndo;
  int outOfRange_ = 0;
};

}  // namespace tarvil
