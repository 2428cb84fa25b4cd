#include "typing/typing_engine.h"

#include <algorithm>

#include "dictionaries/dictionary_session.h"
#include "text/cp1251.h"
#include "typing/completion.h"
#include "dictionaries/word_list.h"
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
    typedSinceRefresh_ = true;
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
    // The sign is the character just typed, in front of the caret.
    int column = caret.column;
    std::string tidied = ApplySignRuleAt(line, static_cast<std::size_t>(std::max(caret.column - 1, 0)),
                                         PendingAction, column, CapitalizeNext, GluedSign);
    if (tidied != line) edit(std::move(tidied), {column, caret.line});
    else if (column != caret.column) out.caret = caret = Caret{column, caret.line};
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

TypingResult TypingEngine::Memo1KeyDown(std::uint16_t key, const TypingText& text, Caret caret) {
  TypingResult out;
  // A configured key other than the Down arrow goes into the list as Down does,
  // without moving the caret.
  if (!session_.ClovarMode || session_.KeyK == kDownArrow || key != session_.KeyK ||
      !listBelongsTo(text, caret))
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
  // Only typing opens or refreshes the list; navigation keys never do.
  if (!WordInProgress || !typedSinceRefresh_) return out;
  typedSinceRefresh_ = false;

  const std::string line = text.line(caret.line);
  TypedWord = WordAtCaret(line, caret.column);
  if (TypedWord.empty()) {
    hideList();
    out.list = ListChange::kHide;
    return out;
  }
  visible_ = true;
  listWord_ = {WordSpanAt(line, caret.column).start, caret.line};
  listFile_ = session_.ActiveClovar.FileName;

  // A click may take a word without the Down arrow: the word goes where it was typed.
  InsertCaret = caret;
  row_ = -1;
  lines_.clear();
  out.list = ListChange::kRefill;
  NextWordIndex = FindCandidates(session_.ClovarWords(), TypedWord);
  note_ = NextWordIndex == kNoMatch;
  if (note_) {
    NextWordIndex = 0;
    lines_.push_back(cp1251::FromUtf8(kCanAddUtf8));
    return out;
  }
  fill(kFirstFill);
  return out;
}

void TypingEngine::fill(std::size_t count) {
  // Words that differ only in case (ПРИВЕТ, Привет, привет) stand together and
  // are listed once, as the last of them: the one with the fewest capitals.
  const WordList& words = session_.ClovarWords();
  for (std::size_t added = 0; added < count && NextWordIndex < words.size(); ++added) {
    std::string_view word = words[NextWordIndex++];
    while (NextWordIndex < words.size() && EqualFolded(words[NextWordIndex], word))
      word = words[NextWordIndex++];
    lines_.push_back(ApplyTypedCase(TypedWord, word));
  }
}

bool TypingEngine::listBelongsTo(const TypingText& text, Caret caret) const {
  if (!visible_ || caret.line != listWord_.line || !session_.ClovarMode ||
      session_.ActiveClovar.FileName != listFile_)
    return false;
  const std::string line = text.line(caret.line);
  const WordSpan span = WordSpanAt(line, caret.column);
  return span.start == listWord_.column && span.end > span.start;
}

TypingResult TypingEngine::caretMoved(const TypingText& text, Caret caret) {
  TypingResult out;
  if (visible_ && !listBelongsTo(text, caret)) {
    hideList();
    out.list = ListChange::kHide;
  }
  return out;
}

TypingResult TypingEngine::DownArrow(const TypingText& text, Caret caret) {
  TypingResult out;
  if (!visible_) return out;
  if (row_ < 0 && !listBelongsTo(text, caret)) {
    hideList();
    out.list = ListChange::kHide;
    return out;
  }
  out.consumed = true;
  if (row_ < 0) {
    InsertCaret = caret;
    out.focusList = true;
  }
  const int next = row_ < 0 ? 0 : row_ + 1;
  if (next < static_cast<int>(lines_.size())) row_ = next;
  out.selectRow = row_;
  if (row_ >= 0 && row_ == static_cast<int>(lines_.size()) - 2 && !note_) {
    fill(kMoreFill);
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
  const bool belongs = listBelongsTo(text, InsertCaret) &&
                       WordAtCaret(text.line(InsertCaret.line), InsertCaret.column) == TypedWord;
  hideList();
  out.list = ListChange::kHide;
  out.focusText = true;
  out.caret = InsertCaret;
  // The word the list was made for is gone: nothing is replaced.
  if (!belongs) return out;
  if (note_) {
    // The note is not text: it adds the typed word, which stays as typed.
    out.wordAdded = session_.AddWord(TypedWord);
    return out;
  }
  const Insertion result = InsertChosenWord(text.line(InsertCaret.line), InsertCaret.column, chosen);
  out.edits.push_back({InsertCaret.line, result.line});
  TypedWord.clear();
  GluedSign = false;
  WordInProgress = false;
  InsertCaret.column = result.column;
  out.caret = InsertCaret;
  return out;
}

TypingResult TypingEngine::AddKey(const TypingText& text, Caret caret, bool& added) {
  TypingResult out;
  added = session_.AddWord(TypedWord);
  if (!added) return out;  // nothing typed: nothing to add
  TypedWord.clear();
  std::string line = text.line(caret.line);
  line.insert(std::min(static_cast<std::size_t>(caret.column), line.size()), 1, ' ');
  out.edits.push_back({caret.line, std::move(line)});
  out.caret = Caret{caret.column + 1, caret.line};
  out.wordAdded = true;
  hideList();
  out.list = ListChange::kHide;
  return out;
}

}  // namespace tarvil
