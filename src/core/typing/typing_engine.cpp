#include "typing/typing_engine.h"

#include "dictionaries/dictionary_session.h"
#include "text/cp1251.h"
#include "typing/completion.h"
#include "typing/sign_rules.h"

namespace tarvil {
namespace {

constexpr std::uint16_t kDownArrow = 40;

bool IsDeletion(unsigned char c) { return c == 8 || c == 127; }

}  // namespace

void TypingEngine::hideList() {
  visible_ = false;
  row_ = -1;
}

void TypingEngine::resetList() {
  hideList();
  lines_.clear();
  note_ = false;
  TypedWord.clear();
}

TypingResult TypingEngine::Memo1KeyPress(unsigned char c, const TypingText& text, Caret caret) {
  TypingResult out;
  if (!session_.ClovarMode) return out;
  if (c == ' ' || c == '\r') {
    TypedWord.clear();
    WordInProgress = false;
    GluedSign = false;  // the glued word has ended
    hideList();
    out.list = ListChange::kHide;
  } else if (const std::uint8_t action = SignAction(session_.SignGroups, c); action < 6) {
    PendingAction = action;
    PendingSign = c;
    TypedWord.clear();
    WordInProgress = false;
    hideList();
    out.list = ListChange::kHide;
  } else if (cp1251::IsLetter(c) || IsDeletion(c)) {
    WordInProgress = true;
  }

  std::string line = text.line(caret.line);
  auto edit = [&](std::string changed, Caret at) {
    out.edits.push_back({caret.line, changed});
    line = std::move(changed);
    caret = at;
    out.caret = caret;
  };
  if (text.holdsOneCharacter() && caret.line == 0) {
    std::string first = cp1251::Upper(line);  // the document's first letter
    if (first != line) edit(std::move(first), caret);
  }
  if (PendingSign != ' ') {
    int column = caret.column;
    std::string tidied = ApplySignRule(line, PendingAction, column, CapitalizeNext, GluedSign);
    if (tidied != line) edit(std::move(tidied), {column, caret.line});
    PendingSign = ' ';
  } else if (CapitalizeNext && WordInProgress) {
    // The capital goes to the character just typed, whatever is released when.
    if (caret.column > 0 && caret.column <= static_cast<int>(line.size())) {
      std::string capital = line;
      char& typed = capital[static_cast<std::size_t>(caret.column - 1)];
      typed = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(typed)));
      if (capital != line) edit(std::move(capital), caret);
    }
    CapitalizeNext = false;
  }
  return out;
}

TypingResult TypingEngine::Memo1KeyDown(std::uint16_t key, Caret caret) {
  TypingResult out;
  // A configured key other than the Down arrow goes into the list as Down does,
  // without moving the caret.
  if (!session_.ClovarMode || session_.KeyK == kDownArrow || key != session_.KeyK || !visible_)
    return out;
  InsertCaret = caret;
  out.focusList = true;
  if (!lines_.empty()) out.selectRow = row_ = 0;
  out.consumed = true;
  return out;
}

TypingResult TypingEngine::Memo1KeyUp(std::uint16_t key, const TypingText& text, Caret caret) {
  TypingResult out;
  if (key == session_.KeyK && visible_) {
    InsertCaret = caret;
    out.focusList = true;
  }
  if (!session_.ClovarMode) return out;
  out.placeList = true;
  if (!WordInProgress) return out;

  visible_ = true;
  TypedWord = WordAtCaret(text.line(caret.line), caret.column);
  if (TypedWord.empty()) {
    hideList();
    out.list = ListChange::kHide;
    return out;
  }
  if (LettersOnly(TypedWord).empty()) return out;

  const WordList& words = session_.ClovarWords();
  const std::size_t first = FindCandidates(words, TypedWord);
  // A click may take a word without the Down arrow: the word goes where it was typed.
  InsertCaret = caret;
  row_ = -1;
  lines_.clear();
  out.list = ListChange::kRefill;
  note_ = first == kNoMatch;
  if (note_) {
    lines_.push_back(cp1251::FromUtf8(kCanAddUtf8));
    return out;
  }
  NextWordIndex = first;
  fill(first, kFirstFill);
  return out;
}

void TypingEngine::fill(std::size_t start, std::size_t count) {
  NextWordIndex = start;
  NextCandidates(session_.ClovarWords(), NextWordIndex, count, TypedWord, scratch_);
  lines_.insert(lines_.end(), scratch_.begin(), scratch_.end());
}

TypingResult TypingEngine::DownArrow(Caret caret) {
  TypingResult out;
  out.consumed = true;
  if (!visible_) return out;
  if (row_ < 0) {
    InsertCaret = caret;
    out.focusList = true;
  }
  const int next = row_ < 0 ? 0 : row_ + 1;
  if (next < static_cast<int>(lines_.size())) row_ = next;
  out.selectRow = row_;
  if (row_ >= 0 && row_ == static_cast<int>(lines_.size()) - 2) {
    fill(NextWordIndex, kMoreFill);
    out.list = ListChange::kAppend;
  }
  return out;
}

TypingResult TypingEngine::ListBox1KeyDown(std::uint16_t key, const TypingText& text) {
  TypingResult out;
  if (key == session_.KeyExit) {
    out.caret = InsertCaret;
    out.focusText = true;
    out.consumed = true;
  } else if (key == session_.KeySelect) {
    if (row_ >= 0) out = insertSelected(text);
    out.consumed = true;
  }
  return out;
}

TypingResult TypingEngine::ListBox1MouseDown(int row, const TypingText& text) {
  if (!visible_ || row < 0 || row >= static_cast<int>(lines_.size())) return {};
  row_ = row;
  return insertSelected(text);
}

TypingResult TypingEngine::insertSelected(const TypingText& text) {
  TypingResult out;
  const std::string chosen = lines_[static_cast<std::size_t>(row_)];
  hideList();
  out.list = ListChange::kHide;
  const Insertion result =
      InsertChosenWord(text.line(InsertCaret.line), InsertCaret.column, TypedWord, chosen, GluedSign);
  out.edits.push_back({InsertCaret.line, result.line});
  TypedWord.clear();
  GluedSign = false;
  WordInProgress = false;
  InsertCaret.column = result.column;
  out.caret = InsertCaret;
  out.focusText = true;
  return out;
}

TypingResult TypingEngine::AddKey(const TypingText& text, Caret caret, bool& added) {
  TypingResult out;
  added = session_.AddWord(TypedWord);
  if (!added) return out;  // nothing typed: nothing to add
  TypedWord.clear();
  out.edits.push_back({caret.line, text.line(caret.line) + ' '});
  out.caret = Caret{caret.column + 1, caret.line};
  hideList();
  out.list = ListChange::kHide;
  return out;
}

}  // namespace tarvil
