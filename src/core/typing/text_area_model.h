#pragma once
// A text area without widgets: lines of code-page-1251 text and a caret, typed
// into key by key through the typing engine as the window does. Tests and
// benchmarks use it to type whole texts and read the text and the list after
// every key.

#include <cstdint>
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
  // character before the caret), then to the engine. With the focus in the
  // list, the focus goes back to the text first.
  void press(unsigned char c);
  // Text put in at the caret by other means than typing (paste, drop); '\n'
  // breaks lines.
  void paste(std::string_view text);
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
  // The add key (pressed and released).
  bool addKey();
  // Alt+1 ... Alt+8: line `row` (0-based) of the list is taken.
  void quickPick(int row);
  // Esc in the text area.
  void escape();
  bool listFocused() const { return listFocused_; }

 private:
  void apply(const TypingResult& result);

  TypingEngine& engine_;
  std::vector<std::string> lines_{std::string()};
  Caret caret_;
  bool listFocused_ = false;
};

}  // namespace tarvil
