/*
 * Keeps the text as a vector of lines and a caret, and changes them as a text window would for
 * each key, paste, command edit, undo or redo. After each change it hands the engine the text and
 * caret and applies the TypingResult that comes back. Every change first goes through remember,
 * which copies all lines for undo and drops what redo held. apply turns the engine's edits and
 * caret into steps of the same kind. The engine always sees the text already changed: press edits
 * before characterTyped, and paste, editLine, undo and redo report TextChangedOtherwise before
 * caretMoved.
 */
#include "typing/text_area_model.h"

#include <algorithm>

namespace tarvil {

std::string TextAreaModel::line(int number) const {
  // A number outside the text gives an empty line instead of indexing outside the vector.
  return number >= 0 && number < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(number)]
                                                                 : std::string();
}

std::string TextAreaModel::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines_[i];
  }
  return out;
}

void TextAreaModel::setText(std::string_view text) {
  // Only '\n' breaks lines here, so a '\r' stays in its line as a character; the text always keeps
  // at least one line, even for empty input.
  lines_.assign(1, std::string());
  for (char c : text) {
    if (c == '\n')
      lines_.emplace_back();
    else
      lines_.back() += c;
  }
  caret_ = {static_cast<int>(lines_.back().size()), static_cast<int>(lines_.size()) - 1};
  // A new text starts a new history, so nothing before it can be undone or redone.
  undo_.clear();
  redo_.clear();
}

void TextAreaModel::remember(std::optional<Caret> caret) {
  // Any new edit makes the undone edits unreachable, even when the limit keeps no undo step at
  // all.
  redo_.clear();
  if (undoLimit_ == 0) return;
  while (undo_.size() >= undoLimit_) undo_.erase(undo_.begin());
  // The oldest snapshots are dropped first, so the history keeps the latest undoLimit_ edits;
  // undoneTo only matters once a snapshot moves to redo_.
  const Caret at = caret.value_or(caret_);
  undo_.push_back({lines_, at, at});
}

void TextAreaModel::press(unsigned char c) {
  if (listFocused_) apply(engine_.TypedInList());
  // A space the engine absorbs never reaches the text, so it makes no undo step either.
  if (c == ' ' && engine_.absorbsSpace(caret_)) return;
  // Backspace at the very start or Delete at the very end changes nothing and must leave no empty
  // undo step; every other character, '\r' included, changes the text.
  const bool changes = (c != 8 && c != 127) || (c == 8 && (caret_.column > 0 || caret_.line > 0)) ||
                       (c == 127 && (caret_.column < static_cast<int>(line(caret_.line).size()) ||
                                     caret_.line + 1 < static_cast<int>(lines_.size())));
  if (changes) remember();
  std::string& line = lines_[static_cast<std::size_t>(caret_.line)];
  const std::size_t at = static_cast<std::size_t>(caret_.column);
  if (c == '\r') {
    std::string rest = line.substr(at);
    line.erase(at);
    lines_.insert(lines_.begin() + caret_.line + 1, std::move(rest));
    caret_ = {0, caret_.line + 1};
  } else if (c == 8) {
    if (at > 0) {
      line.erase(at - 1, 1);
      --caret_.column;
    } else if (caret_.line > 0) {
      std::string& previous = lines_[static_cast<std::size_t>(caret_.line - 1)];
      // The caret goes to the end of the previous line before the join, so the current line is now
      // at caret_.line + 1 and is the one erased: "ab" and "cd" with the caret at the start of
      // "cd" give "abcd" with the caret at 2.
      caret_ = {static_cast<int>(previous.size()), caret_.line - 1};
      previous += line;
      lines_.erase(lines_.begin() + caret_.line + 1);
    }
  } else if (c == 127) {
    if (at < line.size()) {
      line.erase(at, 1);
    } else if (caret_.line + 1 < static_cast<int>(lines_.size())) {
      line += lines_[static_cast<std::size_t>(caret_.line + 1)];
      lines_.erase(lines_.begin() + caret_.line + 1);
    }
  } else {
    line.insert(at, 1, static_cast<char>(c));
    ++caret_.column;
  }
  // The engine gets the character after it is in the text, with the caret already behind it.
  apply(engine_.characterTyped(c, *this, caret_));
}

void TextAreaModel::release(std::uint16_t key) {
  if (!listFocused_) apply(engine_.keyReleasedInText(key, *this, caret_));
}

void TextAreaModel::type(std::string_view characters) {
  for (char c : characters) {
    press(static_cast<unsigned char>(c));
    release();
  }
}

void TextAreaModel::down() {
  const TypingResult result = engine_.DownArrow(*this, caret_);
  apply(result);
  // The caret moves down only when the engine left the arrow alone; it keeps its column, or goes
  // to the end of a shorter line.
  if (!result.consumed && !listFocused_ && caret_.line + 1 < static_cast<int>(lines_.size()))
    moveCaret({std::min(caret_.column, static_cast<int>(line(caret_.line + 1).size())), caret_.line + 1});
}

void TextAreaModel::moveCaret(Caret to) {
  listFocused_ = false;
  const Caret from = caret_;
  caret_.line = std::clamp(to.line, 0, static_cast<int>(lines_.size()) - 1);
  caret_.column = std::clamp(to.column, 0, static_cast<int>(line(caret_.line).size()));
  const TypingResult result = engine_.caretMoved(*this, caret_);
  // What waited behind the old place may be finished in the caret's line: the
  // caret keeps its place in the text, as the window's does over an edit made
  // elsewhere (a caret in the changed part goes behind the new text).
  const std::string before = line(caret_.line);
  apply(result, from);  // undone, the caret goes back to where the move began
  const std::string after = line(caret_.line);
  // When the engine placed the caret itself, or changed nothing in the caret's line, the clamped
  // caret stands.
  if (result.caret || before == after) return;
  // head is the prefix the line shares before and after the engine's edits, and tail the shared
  // suffix not reaching into it. For "ab cd" becoming "ab, cd", head is 2 and tail 3, so a caret
  // at 4 moves to 5 and a caret at 1 stays.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const auto column = static_cast<std::size_t>(caret_.column);
  if (column < head) return;
  caret_.column = static_cast<int>(column >= before.size() - tail ? column + after.size() - before.size()
                                                                  : after.size() - tail);
}

void TextAreaModel::listKey(std::uint16_t key) {
  if (listFocused_) apply(engine_.keyPressedInList(key, *this));
}

bool TextAreaModel::addKey(DictionaryModeControl& dictionaryMode) {
  bool added = false;
  apply(engine_.AddKey(*this, caret_, dictionaryMode, added));
  return added;
}

bool TextAreaModel::quickPick(int row) {
  const TypingResult result = engine_.QuickPick(row, *this, caret_);
  apply(result);
  return result.consumed;
}

void TextAreaModel::escape() { apply(engine_.Escape()); }

void TextAreaModel::paste(std::string_view text) {
  if (text.empty()) return;
  remember();
  std::string& line = lines_[static_cast<std::size_t>(caret_.line)];
  std::string rest = line.substr(static_cast<std::size_t>(caret_.column));
  line.erase(static_cast<std::size_t>(caret_.column));
  int at = caret_.line;
  for (char c : text) {
    if (c == '\n') {
      lines_.insert(lines_.begin() + ++at, std::string());
    } else {
      lines_[static_cast<std::size_t>(at)] += c;
    }
  }
  caret_ = {static_cast<int>(lines_[static_cast<std::size_t>(at)].size()), at};
  // The part of the line that stood behind the caret goes behind the last pasted line, with the
  // caret between them.
  lines_[static_cast<std::size_t>(at)] += rest;
  apply(engine_.TextChangedOtherwise());
  apply(engine_.caretMoved(*this, caret_));
}

void TextAreaModel::editLine(const LineEdit& edit) {
  if (edit.line < 0 || edit.line >= static_cast<int>(lines_.size())) {
    ++outOfRange_;
    return;
  }
  std::string& line = lines_[static_cast<std::size_t>(edit.line)];
  // An edit that leaves the line as it is makes no undo step and tells the engine nothing.
  if (line == edit.text) return;
  remember();
  line = edit.text;
  // The edit may shorten the caret's line, so the column is cut to the new length; the caret's
  // line stays.
  caret_.column = std::min(caret_.column, static_cast<int>(this->line(caret_.line).size()));
  apply(engine_.TextChangedOtherwise());
  apply(engine_.caretMoved(*this, caret_));
}

bool TextAreaModel::undo() {
  if (undo_.empty()) return false;
  // The redo snapshot keeps the caret from before this undo, and as undoneTo the caret this undo
  // restores.
  redo_.push_back({std::move(lines_), caret_, undo_.back().caret});
  lines_ = std::move(undo_.back().lines);
  caret_ = undo_.back().caret;
  undo_.pop_back();
  apply(engine_.TextChangedOtherwise());
  apply(engine_.caretMoved(*this, caret_));
  return true;
}

bool TextAreaModel::redo() {
  if (redo_.empty()) return false;
  // The undo snapshot takes undoneTo as its caret, so undoing this redo puts the caret back where
  // the earlier undo left it, not where it stands now.
  undo_.push_back({std::move(lines_), redo_.back().undoneTo, redo_.back().undoneTo});
  lines_ = std::move(redo_.back().lines);
  caret_ = redo_.back().caret;
  redo_.pop_back();
  apply(engine_.TextChangedOtherwise());
  apply(engine_.caretMoved(*this, caret_));
  return true;
}

void TextAreaModel::apply(const TypingResult& result, std::optional<Caret> undoCaret) {
  for (const LineEdit& edit : result.edits) {
    if (edit.line < 0 || edit.line >= static_cast<int>(lines_.size())) {
      ++outOfRange_;
      continue;
    }
    std::string& line = lines_[static_cast<std::size_t>(edit.line)];
    if (line == edit.text) continue;
    // Each edit that changes its line is its own undo step, recorded before the edit is made, so
    // one engine result may add several steps.
    remember(undoCaret);
    line = edit.text;
  }
  if (result.caret) {
    // A caret outside the text is counted and then still clamped into it.
    if (result.caret->line < 0 || result.caret->line >= static_cast<int>(lines_.size()) ||
        result.caret->column < 0 || result.caret->column > static_cast<int>(line(result.caret->line).size()))
      ++outOfRange_;
    caret_.line = std::clamp(result.caret->line, 0, static_cast<int>(lines_.size()) - 1);
    caret_.column = std::clamp(result.caret->column, 0, static_cast<int>(line(caret_.line).size()));
  }
  if (result.focusList) listFocused_ = true;
  // Clearing wins over focusList: a result asking for both, or a hidden list, leaves the focus in
  // the text.
  if (result.focusText || !engine_.listVisible()) listFocused_ = false;
}

}  // namespace tarvil
