#include "typing/typing_engine.h"

#include <algorithm>

#include "dictionaries/dictionary_session.h"
#include "text/cp1251.h"
#include "typing/completion.h"
#include "dictionaries/word_list.h"
#include "typing/sign_rules.h"
#include "suggest/suggestions.h"

namespace tarvil {
namespace {

constexpr std::uint16_t kDownArrow = 40;

bool IsDeletion(unsigned char c) { return c == 8 || c == 127; }

// The line may have become shorter since the caret was kept (an undo while the
// list had the focus).
Caret Within(const TypingText& text, Caret caret) {
  caret.column = std::clamp(caret.column, 0, static_cast<int>(text.line(caret.line).size()));
  return caret;
}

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
  programSpace_.reset();
  std::string line = text.line(caret.line);
  bool wordJustEnded = false;
  if (c == ' ' || c == '\r') {
    if (smart() && WordInProgress) {
      if (c == ' ') {
        wordEnded(line, caret.column - 1);
        wordJustEnded = true;
      } else if (caret.line > 0) {
        const std::string previous = text.line(caret.line - 1);
        wordEnded(previous, static_cast<int>(previous.size()));
      }
    }
    if (c == '\r') previousWord_.clear();  // next words do not cross a line break
    TypedWord.clear();
    WordInProgress = false;
    GluedSign = false;  // the glued word has ended
    hideList();
    out.list = ListChange::kHide;
  } else if (const std::uint8_t action = SignAction(session_.SignGroups, c); action < 6) {
    if (smart() && WordInProgress) wordEnded(line, caret.column - 1);
    if (action != 2 && action != 0) previousWord_.clear();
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
    if (caret.column > 0 && static_cast<std::size_t>(caret.column) <= line.size() &&
        line[static_cast<std::size_t>(caret.column - 1)] == ' ')
      programSpace_ = caret;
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
  if (wordJustEnded) showNextWords(caret, out);
  return out;
}

bool TypingEngine::mayChangeLine(unsigned char c, bool textEmpty) const {
  if (!session_.ClovarMode) return false;
  if (textEmpty) return true;
  return c != ' ' && c != '\r' && (CapitalizeNext || SignAction(session_.SignGroups, c) < 6);
}

bool TypingEngine::smart() const { return session_.SmartSuggestions; }


void TypingEngine::wordEnded(std::string_view line, int column) {
  wordCounted(WordAtCaret(line, std::max(column, 0)));
}

void TypingEngine::wordCounted(std::string_view typed) {
  std::string word = CountedSpelling(typed);
  if (word.empty()) return;
  session_.suggestions.learn(word, previousWord_);
  previousWord_ = std::move(word);
}

std::optional<std::string_view> TypingEngine::offered(std::string_view candidate) const {
  const WordList& words = session_.ClovarWords();
  const std::size_t at = words.indexOf(candidate);
  if (at != WordList::npos) return words[at];  // as the dictionary spells it
  if (session_.suggestions.userCount(candidate) > 0) return candidate;
  return std::nullopt;  // counted in the base list only
}

void TypingEngine::showNextWords(Caret caret, TypingResult& out) {
  if (previousWord_.empty()) return;
  const WordList& words = session_.ClovarWords();
  session_.suggestions.next(previousWord_, kFirstFill, scratch_);
  lines_.clear();
  for (std::string_view candidate : scratch_) {
    const std::optional<std::string_view> spelled = offered(candidate);
    if (!spelled) continue;
    std::string shown(*spelled);
    if (CapitalizeNext && !shown.empty())
      shown[0] = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(shown[0])));
    lines_.push_back(std::move(shown));
  }
  if (lines_.empty()) return;
  visible_ = true;
  nextWords_ = true;
  note_ = false;
  scoredDone_ = true;
  NextWordIndex = words.size();  // nothing to page on to
  row_ = -1;
  TypedWord.clear();
  InsertCaret = caret;
  listWord_ = caret;
  listFile_ = session_.ActiveClovar.FileName;
  out.list = ListChange::kRefill;
  out.placeList = true;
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
  nextWords_ = false;
  lines_.clear();
  out.list = ListChange::kRefill;
  NextWordIndex = FindCandidates(session_.ClovarWords(), TypedWord);
  if (smart()) {
    if (NextWordIndex == kNoMatch) NextWordIndex = session_.ClovarWords().size();
    scoredDone_ = false;
    listed_.clear();
    fillSmart(kFirstFill);
    note_ = lines_.empty();
  } else {
    note_ = NextWordIndex == kNoMatch;
    if (!note_) fill(kFirstFill);
  }
  if (note_) {
    NextWordIndex = 0;
    lines_.push_back(cp1251::FromUtf8(kCanAddUtf8));
  }
  return out;
}

void TypingEngine::fillSmart(std::size_t count) {
  // The words that begin with the typed letters, best first by their counts;
  // then the rest of them in the list's order.
  const WordList& words = session_.ClovarWords();
  const Suggestions& counts = session_.suggestions;
  const std::size_t target = lines_.size() + count;
  auto listed = [this](std::string_view word) {
    const std::string folded = cp1251::Lower(word);
    if (std::find(listed_.begin(), listed_.end(), folded) != listed_.end()) return true;
    listed_.push_back(folded);
    return false;
  };
  if (!scoredDone_) {
    // One walk down the counts per fill; words no dictionary holds and the user
    // never typed, and words listed already, are passed over on the way.
    const std::size_t wanted = target - lines_.size();
    counts.best(TypedWord, wanted,
                [&](std::string_view candidate) {
                  const std::optional<std::string_view> spelled = offered(candidate);
                  if (!spelled || listed(*spelled)) return false;
                  lines_.push_back(ApplyTypedCase(TypedWord, *spelled));
                  return true;
                },
                scratch_);
    if (scratch_.size() < wanted) scoredDone_ = true;
  }
  const std::string key = WordKey(TypedWord);
  while (lines_.size() < target && NextWordIndex < words.size()) {
    const std::string_view word = words[NextWordIndex++];
    if (WordKey(word).compare(0, key.size(), key) != 0) {
      NextWordIndex = words.size();  // past the words that begin with the letters
      break;
    }
    if (!listed(word)) lines_.push_back(ApplyTypedCase(TypedWord, word));
  }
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
  if (nextWords_) return span.start == listWord_.column && caret.column >= listWord_.column;
  return span.start == listWord_.column && span.end > span.start;
}

TypingResult TypingEngine::caretMoved(const TypingText& text, Caret caret) {
  TypingResult out;
  if (programSpace_ && !(*programSpace_ == caret)) programSpace_.reset();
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
  if (row_ >= 0 && row_ == static_cast<int>(lines_.size()) - 2 && !note_ && !nextWords_) {
    if (smart())
      fillSmart(kMoreFill);
    else
      fill(kMoreFill);
    out.list = ListChange::kAppend;
  }
  return out;
}

TypingResult TypingEngine::ListBox1KeyDown(std::uint16_t key, const TypingText& text) {
  TypingResult out;
  if (key == session_.KeyExit) {
    out.caret = InsertCaret = Within(text, InsertCaret);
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
  InsertCaret = Within(text, InsertCaret);
  const std::string chosen = lines_[static_cast<std::size_t>(row_)];
  const std::string line = text.line(InsertCaret.line);
  const bool belongs =
      listBelongsTo(text, InsertCaret) && WordAtCaret(line, InsertCaret.column) == TypedWord;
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
  const Insertion result = InsertChosenWord(line, InsertCaret.column, chosen);
  out.edits.push_back({InsertCaret.line, result.line});
  TypedWord.clear();
  GluedSign = false;
  WordInProgress = false;
  InsertCaret.column = result.column;
  out.caret = InsertCaret;
  if (smart()) {
    wordCounted(chosen);
    programSpace_ = InsertCaret;
    showNextWords(InsertCaret, out);
    if (out.list == ListChange::kRefill) out.focusText = true;
  }
  return out;
}

TypingResult TypingEngine::QuickPick(int row, const TypingText& text, Caret caret) {
  if (!visible_ || row < 0 || row >= static_cast<int>(lines_.size())) return {};
  if (row_ < 0) {
    if (!listBelongsTo(text, caret)) return {};
    InsertCaret = caret;
  }
  row_ = row;
  TypingResult out = insertSelected(text);
  out.consumed = true;
  return out;
}

TypingResult TypingEngine::Escape() {
  TypingResult out;
  if (!visible_) return out;
  hideList();
  out.list = ListChange::kHide;
  out.consumed = true;
  return out;
}

bool TypingEngine::absorbsSpace(Caret caret) {
  if (!session_.ClovarMode || !smart() || !programSpace_ || !(*programSpace_ == caret)) return false;
  programSpace_.reset();
  return true;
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
