#include "typing/typing_engine.h"

#include <algorithm>
#include <utility>

#include "dictionaries/dictionary_mode_control.h"
#include "dictionaries/dictionary_session.h"
#include "text/cp1251.h"
#include "texts/dictionaries.h"
#include "typing/completion.h"
#include "typing/layout_fix.h"
#include "dictionaries/word_list.h"
#include "typing/sign_rules.h"
#include "typing/typography.h"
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
  typedWord_.clear();
}

namespace {

// A text with one of its lines held here, as it is being worked on.
class LineInWork : public TypingText {
 public:
  LineInWork(const TypingText& text, int number, std::string line)
      : text_(text), number_(number), line_(std::move(line)) {}
  std::string line(int number) const override { return number == number_ ? line_ : text_.line(number); }
  int lineCount() const override { return text_.lineCount(); }
  std::string& bytes() { return line_; }

 private:
  const TypingText& text_;
  int number_;
  std::string line_;
};

// The edits of `line` become one, the last text of it: one undo step that gives
// back the line as it was, the caret behind column `typedEnd` of it.
void OneEditFor(TypingResult& out, int line, const std::string& before, int typedEnd) {
  auto first =
      std::find_if(out.edits.begin(), out.edits.end(), [&](const LineEdit& e) { return e.line == line; });
  if (first == out.edits.end()) return;
  std::string last;
  for (const LineEdit& e : out.edits)
    if (e.line == line) last = e.text;
  const std::size_t at = static_cast<std::size_t>(first - out.edits.begin());
  out.edits.erase(std::remove_if(out.edits.begin() + static_cast<std::ptrdiff_t>(at) + 1, out.edits.end(),
                                 [&](const LineEdit& e) { return e.line == line; }),
                  out.edits.end());
  LineEdit& merged = out.edits[at];
  merged.text = std::move(last);
  // The edit reaches past what was typed: its undo leaves the caret there.
  const int after =
      static_cast<int>(before.size()) - std::clamp(typedEnd, 0, static_cast<int>(before.size()));
  merged.through = std::max(static_cast<int>(merged.text.size()) - after, 0);
}

// `c` went into the text with the caret at `before` and left it at `caret`.
bool TypedAt(unsigned char c, Caret caret, Caret before) {
  if (c == '\r') return caret.line == before.line + 1 && caret.column == 0;
  if (caret.line != before.line) return false;
  if (c == 8) return caret.column + 1 == before.column;
  if (c == 127) return caret.column == before.column;
  return caret.column == before.column + 1;
}

}  // namespace

bool TypingEngine::waitingWordGoesOn(unsigned char c, Caret caret) const {
  if (!waiting_ || !layoutFix_ || caret.line != waiting_->from.line) return false;
  if (IsDeletion(c)) return caret.column > waiting_->from.column;
  return layoutFix_->wordGoesOn(c);
}

TypingResult TypingEngine::characterTyped(unsigned char c, const TypingText& text, Caret caret) {
  if (waiting_ && !TypedAt(c, caret, waiting_->end))
    waiting_.reset();  // typed elsewhere: the characters stay as typed
  // Right behind the space the program put (after a word taken from the list,
  // after a sign's rule) such a key is the sign: no word typed in the wrong
  // layout begins there.
  const bool behindProgramSpace = programSpace_ && *programSpace_ == Caret{caret.column - 1, caret.line};
  if (waitingWordGoesOn(c, caret) ||
      (!waiting_ && !behindProgramSpace && layoutFix_ && layoutFix_->keyMayBeLetter(c, text, caret))) {
    // Still a word that may have been typed in the wrong layout: a letter of it.
    if (!waiting_) waiting_ = WaitingWord{{caret.column - 1, caret.line}, caret};
    waiting_->end = caret;
    wordInProgress_ = true;
    typedSinceRefresh_ = true;
    return {};
  }
  const std::optional<LayoutFix::Fixed> fixed =
      layoutFix_ ? layoutFix_->wordEnded(c, text, caret,
                                         [this](const TypingText& t, Caret at) { return capitalAt(t, at); })
                 : std::nullopt;
  if (!fixed && !waiting_) return typedByRules(c, text, caret);
  // The word that ends turns into what the fix and the rules make of it; with
  // nothing waiting, the rules see only the character that ended it.
  Caret from{caret.column - 1, caret.line};
  if (waiting_)
    from = waiting_->from;
  else if (c == '\r')
    from = Caret{static_cast<int>(text.line(caret.line - 1).size()), caret.line - 1};
  waiting_.reset();
  return finishWord(c, text, caret, from, fixed ? std::optional<LineEdit>(fixed->edit) : std::nullopt);
}

TypingResult TypingEngine::finishWord(unsigned char c, const TypingText& text, Caret caret, Caret from,
                                      const std::optional<LineEdit>& fixed) {
  std::optional<EditedText> turned;
  if (fixed) turned.emplace(text, *fixed);
  const TypingText& now = turned ? static_cast<const TypingText&>(*turned) : text;
  // Enter has moved the caret to the next line: the word ends its line.
  const bool enter = c == '\r';
  const std::string typed = text.line(from.line);
  std::string line = now.line(from.line);
  const int end = enter ? static_cast<int>(line.size()) : caret.column;
  if (from.column > end || end > static_cast<int>(line.size()))
    return fixed ? typedByRules(c, now, caret) : typedByRules(c, text, caret);
  const std::string waited =
      line.substr(static_cast<std::size_t>(from.column), static_cast<std::size_t>(end - from.column));
  line.erase(static_cast<std::size_t>(from.column), waited.size());
  LineInWork work(now, from.line, std::move(line));
  Caret at = from;
  TypingResult out;
  auto take = [&](TypingResult step) {
    for (LineEdit& edit : step.edits) {
      if (edit.line == from.line)
        work.bytes() = std::move(edit.text);
      else
        out.edits.push_back(std::move(edit));
    }
    if (step.caret) at = *step.caret;
    if (step.list != ListChange::kNone) out.list = step.list;
    out.placeList |= step.placeList;
  };
  for (char ch : waited) {
    const auto k = static_cast<unsigned char>(ch);
    if (k == ' ' && absorbsSpace(at)) continue;  // the rule has put the space there
    work.bytes().insert(static_cast<std::size_t>(at.column), 1, ch);
    ++at.column;
    take(typedByRules(k, work, at));
  }
  if (enter) {
    at = caret;
    take(typedByRules(c, work, caret));
  }
  if (work.bytes() != typed) out.edits.push_back({from.line, work.bytes()});
  OneEditFor(out, from.line, typed, enter ? static_cast<int>(typed.size()) : caret.column);
  out.caret = at;
  return out;
}

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == typography::kNoBreakSpace; }

bool IsQuote(unsigned char c) {
  return c == '"' || c == '\'' || c == typography::kCloseQuote || c == typography::kCloseInnerQuote ||
         c == 0x94 /* ” */;
}

bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::string> TypingEngine::signGluedTo(unsigned char c, const TypingText& text,
                                                     Caret caret) const {
  if (!signChange_ || IsBlank(c) || c == '\r' || IsDeletion(c) || !session_.modeOn()) return std::nullopt;
  const SignChange& change = *signChange_;
  if (!(caret == Caret{change.after.column + 1, change.after.line})) return std::nullopt;
  std::string expected = change.changed;
  if (change.after.column > static_cast<int>(expected.size()) || change.typedColumn < 1 ||
      change.typedColumn > static_cast<int>(change.typed.size()))
    return std::nullopt;
  expected.insert(static_cast<std::size_t>(change.after.column), 1, static_cast<char>(c));
  if (text.line(caret.line) != expected) return std::nullopt;
  const auto signAt = static_cast<std::size_t>(change.typedColumn - 1);
  std::size_t end = signAt;
  while (end > 0 && IsBlank(static_cast<unsigned char>(change.typed[end - 1]))) --end;
  const unsigned char before = end > 0 ? static_cast<unsigned char>(change.typed[end - 1]) : ' ';
  if (RuleStaysBefore(change.action, before, end < signAt, static_cast<unsigned char>(change.typed[signAt]),
                      c))
    return std::nullopt;
  std::string glued = change.typed;
  glued.insert(static_cast<std::size_t>(change.typedColumn), 1, static_cast<char>(c));
  return glued;
}

TypingResult TypingEngine::typedByRules(unsigned char c, const TypingText& text, Caret caret) {
  const std::optional<std::string> glued = signGluedTo(c, text, caret);
  const std::optional<SignChange> change = std::exchange(signChange_, std::nullopt);
  SignAction sign = SignAction::kNone;
  // A sign's change that turns out to stand between two parts of one thing
  // (1,5  т.е  C++) goes: the line is as typed, and the rules see `c` there.
  const std::string typedLine = glued ? *glued : text.line(caret.line);
  const Caret at = glued ? Caret{change->typedColumn + 1, caret.line} : caret;
  if (glued) {
    if (change->capital) capitalNext_ = false;
    programSpace_.reset();
  }
  LineInWork work(text, caret.line, typedLine);
  TypingResult out = withTypography(c, work, at, rulesFor(c, work, at, sign));
  if (glued) {
    out.edits.insert(out.edits.begin(), LineEdit{caret.line, typedLine});
    if (!out.caret) out.caret = at;
  }
  // A sign whose rule changed the line waits for the next character.
  if (sign != SignAction::kNone) {
    const auto last = std::find_if(out.edits.rbegin(), out.edits.rend(),
                                   [&](const LineEdit& e) { return e.line == caret.line; });
    if (last != out.edits.rend() && last->text != typedLine)
      signChange_ = SignChange{out.caret.value_or(at), last->text, typedLine, at.column, sign, capitalNext_};
  }
  if (glued) OneEditFor(out, caret.line, text.line(caret.line), caret.column);
  return out;
}

TypingResult TypingEngine::rulesFor(unsigned char c, const TypingText& text, Caret caret, SignAction& sign) {
  TypingResult out;
  if (!session_.modeOn()) return out;
  const std::optional<Caret> programSpace = std::exchange(programSpace_, std::nullopt);
  std::string line = text.line(caret.line);
  bool wordJustEnded = false;
  const bool joiningHyphen =
      c == '-' && caret.column >= 1 && HyphenJoins(line, static_cast<std::size_t>(caret.column - 1));
  if (c == ' ' || c == '\r') {
    if (smart() && wordInProgress_) {
      if (c == ' ') {
        wordEnded(line, caret.column - 1);
        wordJustEnded = true;
      } else if (caret.line > 0) {
        const std::string previous = text.line(caret.line - 1);
        wordEnded(previous, static_cast<int>(previous.size()));
      }
    }
    if (c == '\r') previousWord_.clear();  // next words do not cross a line break
    typedWord_.clear();
    wordInProgress_ = false;
    hideList();
    out.list = ListChange::kHide;
  } else if (const SignAction action = SignActionOf(session_.signGroups(), c);
             action != SignAction::kNone && !joiningHyphen) {
    if (smart() && wordInProgress_) wordEnded(line, caret.column - 1);
    // Behind a comma the next words still follow the word before it.
    if (action != SignAction::kSpaceAfter) previousWord_.clear();
    sign = action;
    typedWord_.clear();
    wordInProgress_ = false;
    hideList();
    out.list = ListChange::kHide;
  } else if (cp1251::IsLetter(c) || IsDeletion(c) || joiningHyphen) {
    wordInProgress_ = true;
    typedSinceRefresh_ = true;
    const auto at = static_cast<std::size_t>(caret.column);
    if (cp1251::IsLetter(c) && at < line.size() && cp1251::IsLetter(static_cast<unsigned char>(line[at])) &&
        WordSpanAt(line, caret.column).start == caret.column - 1)
      wordTypedInFront_ = Caret{caret.column - 1, caret.line};
  }

  auto edit = [&](std::string changed, Caret at) {
    out.edits.push_back({caret.line, changed});
    line = std::move(changed);
    caret = at;
    out.caret = caret;
  };
  if (c == '\r' && programSpace && caret.column == 0 && programSpace->line == caret.line - 1) {
    // Enter right behind the program's own space: no space is left at the line's end.
    std::string previous = text.line(programSpace->line);
    if (previous.size() == static_cast<std::size_t>(programSpace->column) && !previous.empty() &&
        previous.back() == ' ') {
      previous.pop_back();
      out.edits.push_back({programSpace->line, std::move(previous)});
      out.caret = caret;
    }
  }
  if (cp1251::IsLetter(c) && firstLetterOfText(text, line, caret)) {
    std::string capital = line;
    char& typed = capital[static_cast<std::size_t>(caret.column - 1)];
    typed = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(typed)));
    if (capital != line) edit(std::move(capital), caret);
  }
  if (sign != SignAction::kNone) {
    // The sign is the character just typed, in front of the caret.
    int column = caret.column;
    bool gluedToSign = false;  // the rule alone glues the next word to the sign
    const auto signIndex = static_cast<std::size_t>(std::max(caret.column - 1, 0));
    std::string tidied = ApplySignRuleAt(line, signIndex, sign, column, capitalNext_, gluedToSign);
    // No capital behind an abbreviation, an initial or an ellipsis.
    if (capitalNext_ && !EndsSentence(line, signIndex, abbreviations_)) capitalNext_ = false;
    if (tidied != line)
      edit(std::move(tidied), {column, caret.line});
    else if (column != caret.column)
      out.caret = caret = Caret{column, caret.line};
    if (caret.column > 0 && static_cast<std::size_t>(caret.column) <= line.size() &&
        line[static_cast<std::size_t>(caret.column - 1)] == ' ')
      programSpace_ = caret;
  } else if (capitalNext_ && IsQuote(c) && caret.column >= 2 &&
             static_cast<std::size_t>(caret.column) <= line.size() &&
             SignActionOf(session_.signGroups(),
                          static_cast<unsigned char>(line[static_cast<std::size_t>(caret.column - 2)])) ==
                 SignAction::kSentenceEnd) {
    // A quote right behind «!» closes the quotation; what follows it goes on
    // with the sentence the quotation stands in («"Стой!" и побежал»).
    capitalNext_ = false;
  } else if (capitalNext_ && wordInProgress_ && !joiningHyphen) {
    // The capital goes to the character just typed, whatever is released when;
    // a Latin word behind a sign is no new sentence (a file name, a command).
    if (caret.column > 0 && caret.column <= static_cast<int>(line.size()) && !IsLatinLetter(c)) {
      std::string capital = line;
      char& typed = capital[static_cast<std::size_t>(caret.column - 1)];
      typed = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(typed)));
      if (capital != line) edit(std::move(capital), caret);
    }
    capitalNext_ = false;
  }
  if (wordJustEnded) showNextWords(caret, out);
  // A letter or a deletion makes the list afresh when its key comes up; any
  // other character leaves the caret behind no word the list was made for.
  if (!cp1251::IsLetter(c) && !IsDeletion(c) && !joiningHyphen) {
    typedWord_.clear();
    if (visible_ && !listBelongsTo(text, caret)) {
      hideList();
      out.list = ListChange::kHide;
    }
  }
  return withTypography(c, text, caret, std::move(out));
}

TypingResult TypingEngine::withTypography(unsigned char c, const TypingText& text, Caret caret,
                                          TypingResult out) {
  if (!typography_ || !TypographyMayChange(c)) return out;
  if (out.caret) caret = *out.caret;
  const bool ruleEdited = !out.edits.empty() && out.edits.back().line == caret.line;
  const std::string line = ruleEdited ? out.edits.back().text : text.line(caret.line);
  std::optional<TypographyChange> change = RussianTypography(line, caret.column, c);
  if (!change) return out;
  if (ruleEdited)
    out.edits.back().text = std::move(change->line);
  else
    out.edits.push_back({caret.line, std::move(change->line)});
  out.edits.back().through = caret.column;
  const Caret moved{change->column, caret.line};
  if (programSpace_ && *programSpace_ == caret) programSpace_ = moved;
  out.caret = moved;
  return out;
}

namespace {

// The byte the window gives a character code page 1251 lacks (a Chinese one, say).
constexpr unsigned char kWithoutCode = 0x98;

bool HoldsWordCharacter(std::string_view part) {
  return std::any_of(part.begin(), part.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return cp1251::IsLetter(c) || (c >= '0' && c <= '9') || c == kWithoutCode;
  });
}

// Nothing but blanks, Tabs, quotes and brackets stand in the text outside
// [from, to) of line `at`.
bool OnlyBlanksBesides(const TypingText& text, const std::string& line, int at, std::size_t from,
                       std::size_t to) {
  const std::string_view whole(line);
  if (from > whole.size() || HoldsWordCharacter(whole.substr(0, from)) ||
      HoldsWordCharacter(whole.substr(std::min(to, whole.size()))))
    return false;
  for (int before = at - 1; before >= 0; --before)
    if (HoldsWordCharacter(text.line(before))) return false;
  for (int after = at + 1; after < text.lineCount(); ++after)
    if (HoldsWordCharacter(text.line(after))) return false;
  return true;
}

}  // namespace

bool TypingEngine::firstLetterOfText(const TypingText& text, const std::string& line, Caret caret) const {
  if (caret.column < 1) return false;
  const auto typed = static_cast<std::size_t>(caret.column - 1);
  // Behind a dialogue dash the writer decides.
  return OnlyOpeningBefore(line, typed) && OnlyBlanksBesides(text, line, caret.line, typed, typed + 1);
}

bool TypingEngine::capitalAt(const TypingText& text, Caret at) const {
  if (!session_.modeOn() || at.line < 0 || at.line >= text.lineCount()) return false;
  const std::string line = text.line(at.line);
  int column = std::min(at.column, static_cast<int>(line.size()));
  while (column > 0 && (line[static_cast<std::size_t>(column - 1)] == ' ' ||
                        line[static_cast<std::size_t>(column - 1)] == '\t'))
    --column;
  return column > 0 && column < at.column &&
         SignActionOf(session_.signGroups(),
                      static_cast<unsigned char>(line[static_cast<std::size_t>(column - 1)])) ==
             SignAction::kSentenceEnd;
}

std::optional<LineEdit> TypingEngine::turnWord(const TypingText& text, Caret caret) {
  if (!layoutFix_) return std::nullopt;
  return layoutFix_->turnWordAt(text, caret,
                                [this](const TypingText& t, Caret at) { return capitalAt(t, at); });
}

bool TypingEngine::mayChangeLine(unsigned char c, const TypingText& text, Caret caret) const {
  if (waiting_) return true;
  if (typography_ && TypographyMayChange(c)) return true;
  if (layoutFix_ && layoutFix_->mayFixAfter(c)) return true;
  if (!session_.modeOn() || c == ' ' || c == '\r') return false;
  if (capitalNext_ || SignActionOf(session_.signGroups(), c) != SignAction::kNone) return true;
  if (!cp1251::IsLetter(c) || caret.column < 0) return false;
  const auto at = static_cast<std::size_t>(caret.column);
  return OnlyBlanksBesides(text, text.line(caret.line), caret.line, at, at);
}

bool TypingEngine::smart() const { return session_.smartSuggestionsOn(); }

void TypingEngine::wordEnded(std::string_view line, int column) {
  std::string word = WordAtCaret(line, std::max(column, 0));
  while (!word.empty() && word.back() == '-') word.pop_back();  // "кто-" then a space
  wordCounted(word);
}

void TypingEngine::wordCounted(std::string_view typed) {
  std::string word = CountedSpelling(typed);
  if (word.empty()) return;
  session_.suggestions().learn(word, previousWord_);
  previousWord_ = std::move(word);
}

namespace {

bool HasYo(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) {
    return static_cast<unsigned char>(c) == 0xB8 || static_cast<unsigned char>(c) == 0xA8;
  });
}

// The word at `at`, or its spelling with «ё» when the dictionary holds both
// («твоё» and «твое»), as the list shows such words once. Spellings that
// differ in case and ё/е only have one key and stand together in the list.
std::string_view YoSpelling(const WordList& words, std::size_t at) {
  const std::string_view word = words[at];
  if (HasYo(word) || word.find_first_of("\xE5\xC5") == std::string_view::npos) return word;  // no е, Е
  const std::string key = WordKey(word);
  const std::string folded = FoldedCaseAndYo(word);
  auto yoSpelling = [&](std::size_t i) {
    return HasYo(words[i]) && words[i].size() == word.size() && FoldedCaseAndYo(words[i]) == folded;
  };
  constexpr std::size_t kNear = 16;  // spellings of one key are few
  for (std::size_t i = at, seen = 0; i > 0 && seen < kNear && WordKey(words[i - 1]) == key; ++seen)
    if (yoSpelling(--i)) return words[i];
  for (std::size_t i = at + 1, seen = 0; i < words.size() && seen < kNear && WordKey(words[i]) == key;
       ++i, ++seen)
    if (yoSpelling(i)) return words[i];
  return word;
}

}  // namespace

std::optional<std::string_view> TypingEngine::offered(std::string_view candidate) const {
  const WordList& words = session_.ClovarWords();
  const std::size_t at = words.indexOf(candidate);
  if (at != WordList::npos) return YoSpelling(words, at);  // as the dictionary spells it
  if (session_.suggestions().typedOften(candidate)) return candidate;
  return std::nullopt;  // counted in the base list only, or a slip typed once
}

void TypingEngine::showNextWords(Caret caret, TypingResult& out) {
  if (previousWord_.empty()) return;
  const WordList& words = session_.ClovarWords();
  session_.suggestions().next(previousWord_, kFirstFill, scratch_);
  lines_.clear();
  for (std::string_view candidate : scratch_) {
    const std::optional<std::string_view> spelled = offered(candidate);
    if (!spelled) continue;
    std::string shown(*spelled);
    if (capitalNext_ && !shown.empty())
      shown[0] = static_cast<char>(cp1251::ToUpper(static_cast<unsigned char>(shown[0])));
    // «се» and «сё» are both offered as the dictionary's «сё»: listed once.
    if (std::find(lines_.begin(), lines_.end(), shown) == lines_.end()) lines_.push_back(std::move(shown));
  }
  if (lines_.empty()) return;
  visible_ = true;
  nextWords_ = true;
  note_ = false;
  scoredDone_ = true;
  nextWordIndex_ = words.size();  // nothing to page on to
  row_ = -1;
  typedWord_.clear();
  chosenWordAt_ = caret;
  listWord_ = caret;
  listEnd_ = caret.column;
  listFile_ = session_.activeDictionary().FileName;
  out.list = ListChange::kRefill;
  out.placeList = true;
}

TypingResult TypingEngine::keyPressedInText(std::uint16_t key, const TypingText& text, Caret caret) {
  TypingResult out;
  // A configured key other than the Down arrow goes into the list as Down does,
  // without moving the caret.
  if (!session_.modeOn() || session_.hotKeys().intoList == kDownArrow || key != session_.hotKeys().intoList ||
      note_ || !listBelongsTo(text, caret))
    return out;
  chosenWordAt_ = caret;
  out.focusList = true;
  if (!lines_.empty()) out.selectRow = row_ = 0;
  out.consumed = true;
  return out;
}

bool TypingEngine::refillDue(std::uint16_t key) const {
  return session_.modeOn() && key != session_.hotKeys().intoList && wordInProgress_ && typedSinceRefresh_;
}

TypingResult TypingEngine::keyReleasedInText(std::uint16_t key, const TypingText& text, Caret caret) {
  TypingResult out;
  if (key == session_.hotKeys().intoList && visible_ && !note_) {
    chosenWordAt_ = caret;
    out.focusList = true;
  }
  if (!session_.modeOn()) return out;
  out.placeList = true;
  // Only typing opens or refreshes the list; navigation keys never do.
  if (!wordInProgress_ || !typedSinceRefresh_) return out;
  typedSinceRefresh_ = false;

  const std::string line = text.line(caret.line);
  typedWord_ = WordAtCaret(line, caret.column);
  if (typedWord_.empty()) {
    hideList();
    out.list = ListChange::kHide;
    return out;
  }
  visible_ = true;
  listWord_ = {WordSpanAt(line, caret.column).start, caret.line};
  listEnd_ = caret.column;
  typedWordAt_ = listWord_;
  listFile_ = session_.activeDictionary().FileName;

  // A click may take a word without the Down arrow: the word goes where it was typed.
  chosenWordAt_ = caret;
  row_ = -1;
  nextWords_ = false;
  lines_.clear();
  out.list = ListChange::kRefill;
  chooseLookup();
  if (lookupWord_.empty()) {  // «кто-» with no word going on: nothing to offer yet
    hideList();
    out.list = ListChange::kHide;
    return out;
  }
  if (smart()) {
    if (nextWordIndex_ == kNoMatch) nextWordIndex_ = session_.ClovarWords().size();
    scoredDone_ = false;
    listed_.clear();
    fillSmart(kFirstFill);
    note_ = lines_.empty();
  } else {
    note_ = nextWordIndex_ == kNoMatch;
    if (!note_) fill(kFirstFill);
  }
  if (note_) {
    nextWordIndex_ = 0;
    lines_.push_back(cp1251::FromUtf8(texts::kCanAdd));
  }
  return out;
}

void TypingEngine::chooseLookup() {
  const WordList& words = session_.ClovarWords();
  listPrefix_.clear();
  lookupWord_ = typedWord_;
  nextWordIndex_ = FindCandidates(words, typedWord_);
  const std::size_t hyphen = typedWord_.rfind('-');
  if (hyphen == std::string::npos) return;
  // The search key has letters only, so «из-з» also finds «иззубрен»; taking it
  // would drop the hyphen. A word that keeps the typed hyphens is taken whole,
  // otherwise the part after the last hyphen is completed on its own.
  const std::string typed = FoldedCaseAndYo(typedWord_);
  const std::string key = WordKey(typedWord_);
  for (std::size_t i = nextWordIndex_, seen = 0; i != kNoMatch && i < words.size() && seen < 64;
       ++i, ++seen) {
    if (WordKey(words[i]).compare(0, key.size(), key) != 0) break;
    if (FoldedCaseAndYo(words[i]).compare(0, typed.size(), typed) == 0) return;
  }
  listPrefix_ = typedWord_.substr(0, hyphen + 1);
  lookupWord_ = typedWord_.substr(hyphen + 1);
  nextWordIndex_ = lookupWord_.empty() ? kNoMatch : FindCandidates(words, lookupWord_);
}

void TypingEngine::fillSmart(std::size_t count) {
  // The words that begin with the typed letters, best first by their counts;
  // then the rest of them in the list's order.
  const WordList& words = session_.ClovarWords();
  const Suggestions& counts = session_.suggestions();
  const std::size_t target = lines_.size() + count;
  auto listed = [this](std::string_view word) {
    const std::string folded = FoldedCaseAndYo(word);
    if (std::find(listed_.begin(), listed_.end(), folded) != listed_.end()) return true;
    listed_.push_back(folded);
    return false;
  };
  if (!scoredDone_) {
    // One walk down the counts per fill; words no dictionary holds and the user
    // never typed, and words listed already, are passed over on the way.
    const std::size_t wanted = target - lines_.size();
    counts.best(
        lookupWord_, wanted,
        [&](std::string_view candidate) {
          const std::optional<std::string_view> spelled = offered(candidate);
          if (!spelled || listed(*spelled)) return false;
          lines_.push_back(listPrefix_ + ApplyTypedCase(lookupWord_, *spelled));
          return true;
        },
        scratch_, previousWord_);
    if (scratch_.size() < wanted) scoredDone_ = true;
  }
  const std::string key = WordKey(lookupWord_);
  while (lines_.size() < target && nextWordIndex_ < words.size()) {
    const std::string_view word = words[nextWordIndex_++];
    if (WordKey(word).compare(0, key.size(), key) != 0) {
      nextWordIndex_ = words.size();  // past the words that begin with the letters
      break;
    }
    if (!listed(word)) lines_.push_back(listPrefix_ + ApplyTypedCase(lookupWord_, word));
  }
}

std::string_view TypingEngine::nextDistinctWord() {
  // Words that differ only in case or ё/е (ЕЩЁ, Ещё, ещё, еще) stand together.
  const WordList& words = session_.ClovarWords();
  auto capitals = [](std::string_view w) {
    return std::count_if(w.begin(), w.end(), [](char c) {
      return cp1251::ToLower(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c);
    });
  };
  auto yo = [](std::string_view w) {
    return std::any_of(w.begin(), w.end(), [](char c) {
      return static_cast<unsigned char>(c) == 0xB8 || static_cast<unsigned char>(c) == 0xA8;
    });
  };
  std::string_view best = words[nextWordIndex_++];
  const std::string folded = FoldedCaseAndYo(best);
  while (nextWordIndex_ < words.size() && words[nextWordIndex_].size() == best.size() &&
         FoldedCaseAndYo(words[nextWordIndex_]) == folded) {
    const std::string_view word = words[nextWordIndex_++];
    if (yo(word) != yo(best) ? yo(word) : capitals(word) <= capitals(best)) best = word;
  }
  return best;
}

void TypingEngine::fill(std::size_t count) {
  const WordList& words = session_.ClovarWords();
  // After a hyphen only the words that go on from its part are offered: the
  // words past them would make no word behind «из-».
  const std::string key = listPrefix_.empty() ? std::string() : WordKey(lookupWord_);
  for (std::size_t added = 0; added < count && nextWordIndex_ < words.size(); ++added) {
    if (!key.empty() && WordKey(words[nextWordIndex_]).compare(0, key.size(), key) != 0) {
      nextWordIndex_ = words.size();
      break;
    }
    lines_.push_back(listPrefix_ + ApplyTypedCase(lookupWord_, nextDistinctWord()));
  }
}

bool TypingEngine::listBelongsTo(const TypingText& text, Caret caret) const {
  if (!visible_ || caret.line != listWord_.line || !session_.modeOn() ||
      session_.activeDictionary().FileName != listFile_)
    return false;
  // The list is for the letters before the caret as they were when it was made:
  // with the caret elsewhere in the word, or behind a word after the next
  // words' space, the letters before it are another word.
  return caret.column == listEnd_ &&
         WordSpanAt(text.line(caret.line), caret.column).start == listWord_.column;
}

TypingResult TypingEngine::finishWaiting(const TypingText& text, Caret caret) {
  if (!waiting_) return {};
  const WaitingWord waited = *waiting_;
  waiting_.reset();
  if (waited.end.line < 0 || waited.end.line >= text.lineCount() || !layoutFix_) return {};
  // Only characters that may still make a word in the wrong layout wait; with
  // anything else there the text has changed since, and stays as it is.
  const std::string line = text.line(waited.end.line);
  if (waited.from.line != waited.end.line || waited.from.column < 0 ||
      waited.from.column >= waited.end.column || waited.end.column > static_cast<int>(line.size()) ||
      !std::all_of(line.begin() + waited.from.column, line.begin() + waited.end.column,
                   [this](char ch) { return layoutFix_->wordGoesOn(static_cast<unsigned char>(ch)); }))
    return {};
  // The fix judges the word as a space behind it would end it.
  const std::optional<LayoutFix::Fixed> fixed =
      layoutFix_->wordEnded(' ', text, Caret{waited.end.column + 1, waited.end.line},
                            [this](const TypingText& t, Caret at) { return capitalAt(t, at); });
  TypingResult out = finishWord(0, text, waited.end, waited.from,
                                fixed ? std::optional<LineEdit>(fixed->edit) : std::nullopt);
  // A caret gone elsewhere keeps its place in the text, and no list is due
  // for the word it left.
  if (!(caret == waited.end)) {
    out.caret.reset();
    typedSinceRefresh_ = false;
  }
  return out;
}

TypingResult TypingEngine::caretMoved(const TypingText& text, Caret caret) {
  TypingResult out;
  if (waiting_ && !(waiting_->end == caret)) out = finishWaiting(text, caret);
  wordTypedInFront_.reset();
  if (signChange_ && !(signChange_->after == caret)) signChange_.reset();
  // Enter right behind the program's space keeps it known, to take it away.
  if (programSpace_ && !(*programSpace_ == caret) && !(caret == Caret{0, programSpace_->line + 1}))
    programSpace_.reset();
  // The add key takes the word the caret is in: a word the caret has left is typed no more.
  if (!typedWord_.empty()) {
    const std::string line = text.line(caret.line);
    if (caret.line != typedWordAt_.line || WordSpanAt(line, caret.column).start != typedWordAt_.column ||
        WordAtCaret(line, caret.column) != typedWord_)
      typedWord_.clear();
  }
  if (visible_ && !listBelongsTo(text, caret)) {
    hideList();
    out.list = ListChange::kHide;
  }
  return out;
}

TypingResult TypingEngine::DownArrow(const TypingText& text, Caret caret) {
  TypingResult out;
  if (!visible_ || note_) return out;  // the note is no line to go into
  if (row_ < 0 && !listBelongsTo(text, caret)) {
    hideList();
    out.list = ListChange::kHide;
    return out;
  }
  out.consumed = true;
  if (row_ < 0) {
    chosenWordAt_ = caret;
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

TypingResult TypingEngine::keyPressedInList(std::uint16_t key, const TypingText& text) {
  TypingResult out;
  if (key == session_.hotKeys().back) {
    out.caret = chosenWordAt_ = Within(text, chosenWordAt_);
    out.focusText = true;
    out.consumed = true;
  } else if (key == session_.hotKeys().select) {
    if (row_ >= 0) out = insertSelected(text);
    out.consumed = true;
  }
  return out;
}

TypingResult TypingEngine::listClicked(int row, const TypingText& text) {
  if (!visible_ || note_ || row < 0 || row >= static_cast<int>(lines_.size())) return {};
  row_ = row;
  return insertSelected(text);
}

TypingResult TypingEngine::insertSelected(const TypingText& text) {
  TypingResult out;
  if (note_ || row_ < 0 || row_ >= static_cast<int>(lines_.size())) return out;  // nothing to take
  chosenWordAt_ = Within(text, chosenWordAt_);
  const std::string chosen = lines_[static_cast<std::size_t>(row_)];
  const std::string line = text.line(chosenWordAt_.line);
  const bool belongs =
      listBelongsTo(text, chosenWordAt_) && WordAtCaret(line, chosenWordAt_.column) == typedWord_;
  hideList();
  out.list = ListChange::kHide;
  out.focusText = true;
  out.caret = chosenWordAt_;
  // The word the list was made for is gone: nothing is replaced.
  if (!belongs) return out;
  waiting_.reset();  // the word is replaced: nothing of it waits any more
  // No letter typed yet (the next words' list) is a word typed in front too.
  const int typedStart = WordSpanAt(line, chosenWordAt_.column).start;
  const bool typedInFront =
      typedStart == chosenWordAt_.column ||
      (wordTypedInFront_ && *wordTypedInFront_ == Caret{typedStart, chosenWordAt_.line});
  const Insertion result = InsertChosenWord(line, chosenWordAt_.column, chosen,
                                            typedInFront ? WordRest::kKept : WordRest::kReplaced);
  wordTypedInFront_.reset();
  out.edits.push_back({chosenWordAt_.line, result.line});
  typedWord_.clear();
  wordInProgress_ = false;
  chosenWordAt_.column = result.column;
  out.caret = chosenWordAt_;
  programSpace_ = chosenWordAt_;
  if (smart()) {
    wordCounted(chosen);
    showNextWords(chosenWordAt_, out);
    if (out.list == ListChange::kRefill) out.focusText = true;
  }
  return out;
}

TypingResult TypingEngine::QuickPick(int row, const TypingText& text, Caret caret) {
  TypingResult nothing;
  nothing.consumed = true;
  if (!session_.modeOn() || !visible_ || note_ || row < 0 || row >= static_cast<int>(lines_.size()))
    return nothing;
  if (row_ < 0) {
    if (!listBelongsTo(text, caret)) return nothing;
    chosenWordAt_ = caret;
  }
  row_ = row;
  TypingResult out = insertSelected(text);
  out.consumed = true;
  return out;
}

TypingResult TypingEngine::TypedInList() {
  TypingResult out;
  out.focusText = true;
  return out;
}

TypingResult TypingEngine::TextChangedOtherwise() {
  TypingResult out;
  waiting_.reset();
  programSpace_.reset();
  signChange_.reset();
  wordTypedInFront_.reset();
  typedSinceRefresh_ = false;
  typedWord_.clear();  // it may be gone, or another word
  if (visible_) {
    hideList();
    out.list = ListChange::kHide;
  }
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
  if (!session_.modeOn() || !programSpace_ || !(*programSpace_ == caret)) return false;
  programSpace_.reset();
  signChange_.reset();  // a space behind the sign: the rule was right
  return true;
}

TypingResult TypingEngine::AddKey(const TypingText& text, Caret caret, DictionaryModeControl& dictionaryMode,
                                  bool& added) {
  TypingResult out;
  added = dictionaryMode.addWord(typedWord_);
  if (!added) return out;  // nothing typed: nothing to add
  typedWord_.clear();
  waiting_.reset();  // the word is taken as typed
  std::string line = text.line(caret.line);
  line.insert(std::min(static_cast<std::size_t>(caret.column), line.size()), 1, ' ');
  out.edits.push_back({caret.line, std::move(line)});
  out.caret = Caret{caret.column + 1, caret.line};
  programSpace_ = out.caret;
  out.wordAdded = true;
  hideList();
  out.list = ListChange::kHide;
  return out;
}

}  // namespace tarvil
