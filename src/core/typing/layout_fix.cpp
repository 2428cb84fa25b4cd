#include "typing/layout_fix.h"

#include <algorithm>
#include <cctype>

#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_list.h"
#include "system/error.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "typing/keyboard_layout.h"

namespace tarvil {

using layout::IsCyrillicLetter;
using layout::IsLatinLetter;

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char At(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Letters of one alphabet, with hyphens or apostrophes only between letters.
template <typename IsLetterOf>
bool IsWordOf(std::string_view word, IsLetterOf isLetter, bool apostrophes) {
  if (word.empty() || !isLetter(At(word, 0)) || !isLetter(At(word, word.size() - 1))) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = At(word, i);
    if (isLetter(c)) continue;
    if ((c != '-' && !(apostrophes && c == '\'')) || !isLetter(At(word, i + 1))) return false;
  }
  return true;
}

bool IsRussianWord(std::string_view w) { return IsWordOf(w, IsCyrillicLetter, false); }
bool IsEnglishWord(std::string_view w) { return IsWordOf(w, IsLatinLetter, true); }

// All small letters, a capital first, or all capitals: how people write.
bool CaseKept(std::string_view word) {
  bool first = true, firstUpper = false, restUpper = false, restLower = false;
  for (char ch : word) {
    const auto c = static_cast<unsigned char>(ch);
    if (!cp1251::IsLetter(c)) continue;
    const bool upper = cp1251::ToLower(c) != c;
    if (first)
      firstUpper = upper;
    else if (upper)
      restUpper = true;
    else
      restLower = true;
    first = false;
  }
  return !(restUpper && restLower) && !(restUpper && !firstUpper);
}

// An address, a path, an option, a number, code: not a word typed in the
// wrong layout, whatever its keys make.
bool LooksLikeCode(std::string_view token) {
  if (std::any_of(token.begin(), token.end(), [](char c) {
        return IsDigit(static_cast<unsigned char>(c)) || c == '\\' || c == '_' || c == '=';
      }))
    return true;
  if (token.find("://") != std::string_view::npos || token.substr(0, 4) == "www.") return true;
  if (token.front() == '-' || token.front() == '`' || token.front() == '$' || token.front() == '/' ||
      token.substr(0, 2) == "~/")
    return true;
  if (std::count(token.begin(), token.end(), '`') > 1) return true;
  for (std::size_t i = 0; i + 1 < token.size(); ++i) {
    const unsigned char c = At(token, i);
    // «name@host», «dir/file»: '/' and '@' end a word only at its end.
    if ((c == '/' || c == '@') && i > 0 && cp1251::IsLetter(At(token, i - 1)) &&
        cp1251::IsLetter(At(token, i + 1)))
      return true;
  }
  return false;
}

// Inside `code` on its line: an odd number of backquotes before `column`.
bool InBackquotes(std::string_view line, std::size_t column) {
  return std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(column), '`') % 2 == 1;
}

// A character left over around the word: punctuation on the other layout
// becomes that punctuation (the key was pressed for it: '/' is the Russian
// '.', '?' the Russian ','); a key that is a letter there stays as typed
// («ghbdtn,» is «привет,», not «приветб»).
template <typename Turn, typename IsLetterOf>
std::string AroundWord(std::string_view chars, Turn turn, IsLetterOf isLetter) {
  std::string out(chars);
  for (char& ch : out) {
    const unsigned char turned = turn(static_cast<unsigned char>(ch));
    if (!isLetter(turned)) ch = static_cast<char>(turned);
  }
  return out;
}

std::string Lower(std::string_view s) { return cp1251::Lower(s); }

// Words of one or two letters are mostly abbreviations in a list of word forms
// («св», «кв»), and their keys are commands and units ("cd", "rd"): of the short
// ones only the words every text has are turned.
bool CommonShortWord(std::string_view lower) {
  static const std::unordered_set<std::string> kWords = [] {
    std::unordered_set<std::string> words;
    const std::string list = cp1251::FromUtf8(
        "а б в ж и к о с у я ах ба бы в во вы да до ее её ей ем же за из им их ко ли мы на не ни "
        "но ну об он от ох по со та те то ту ты уж");
    std::size_t at = 0;
    while (at < list.size()) {
      std::size_t end = list.find(' ', at);
      if (end == std::string::npos) end = list.size();
      words.insert(list.substr(at, end - at));
      at = end + 1;
    }
    return words;
  }();
  return lower.size() > 2 || kWords.count(std::string(lower)) > 0;
}

bool HasRussianVowel(std::string_view word) {
  static const std::string kVowels = cp1251::FromUtf8("аеёиоуыэюяАЕЁИОУЫЭЮЯ");
  return word.find_first_of(kVowels) != std::string_view::npos;
}

bool AllCapitals(std::string_view word) {
  return std::none_of(word.begin(), word.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return cp1251::IsLetter(c) && cp1251::ToUpper(c) != c;
  });
}

std::size_t Letters(std::string_view word) {
  return static_cast<std::size_t>(std::count_if(
      word.begin(), word.end(), [](char c) { return cp1251::IsLetter(static_cast<unsigned char>(c)); }));
}

// Two-letter English words worth turning; others of two letters are mostly
// names and abbreviations («Ру» would be "He").
bool CommonShortEnglish(std::string_view word) {
  static const std::unordered_set<std::string> kWords = {"am", "an", "as", "at", "be", "by", "do", "go", "he",
                                                         "if", "in", "is", "it", "me", "my", "no", "of", "oh",
                                                         "ok", "on", "or", "so", "to", "up", "us", "we"};
  return word.size() > 2 || kWords.count(std::string(word)) > 0;
}

// The second parts of hyphenated words, words of their own nowhere else.
bool Particle(std::string_view lower) {
  static const std::unordered_set<std::string> kParticles = [] {
    std::unordered_set<std::string> words;
    for (const char* w : {"то", "либо", "нибудь", "таки", "ка", "де", "с"}) words.insert(cp1251::FromUtf8(w));
    return words;
  }();
  return kParticles.count(std::string(lower)) > 0;
}

}  // namespace

// --- EnglishWords ------------------------------------------------------------

std::string EnglishWords::ListFile;

bool EnglishWords::load() {
  const std::string path = ListFile.empty() ? kDebianList : ListFile;
  if (!FileExists(path)) return false;
  try {
    loadText(ReadFile(path, 64u << 20));
  } catch (const Error&) {
    return false;
  }
  return available();
}

void EnglishWords::loadText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
    if (!IsEnglishWord(word)) continue;  // «élan» and the like: no keys of the two layouts
    if (word.size() == 1 && word != "a" && word != "I") continue;
    const std::string lower = Lower(word);
    (lower == word ? lower_ : named_).insert(lower);
  }
}

bool EnglishWords::knows(std::string_view word) {
  const std::string lower = Lower(word);
  if (lower_.count(lower)) return true;
  return !word.empty() && named_.count(lower) && cp1251::ToLower(At(word, 0)) != At(word, 0);
}

// --- RussianWords ------------------------------------------------------------

bool RussianWords::available() const {
  return !session_.ClovarWords().empty() || (more_ && more_->available());
}

bool RussianWords::knows(std::string_view word) {
  const WordList& words = session_.ClovarWords();
  if (!words.empty() && words.indexOf(word) != WordList::npos) return true;
  if (!more_ || !more_->available()) return false;
  // A name is known with its capital, any other word in small letters too.
  return more_->knows(word) || more_->knows(Lower(word));
}

// --- LayoutFix ---------------------------------------------------------------

bool LayoutFix::mayFixAfter(unsigned char c) const {
  if (!enabled_) return false;
  if (c == ' ' || c == '\t' || c == '\r') return true;
  return c >= 32 && c != 127 && c != 0x98 && !cp1251::IsLetter(c) && !IsDigit(c) && c != '-';
}

namespace {

// The keys of Russian letters that type punctuation on the Latin layout; the
// backquote and the tilde («ё») stay what they are: code and paths.
// The nearest word with letters in front of `start` («a > b»: «a») is one of
// Latin letters only.
bool LatinWordBefore(std::string_view line, std::size_t start) {
  for (std::size_t end = start; end > 0;) {
    while (end > 0 && IsBlank(At(line, end - 1))) --end;
    std::size_t from = end;
    while (from > 0 && !IsBlank(At(line, from - 1))) --from;
    const std::string_view word = line.substr(from, end - from);
    if (std::any_of(word.begin(), word.end(),
                    [](char c) { return cp1251::IsLetter(static_cast<unsigned char>(c)); }))
      return std::none_of(word.begin(), word.end(),
                          [](char c) { return IsCyrillicLetter(static_cast<unsigned char>(c)); });
    end = from;
  }
  return false;
}

bool PunctuationOfLetterKey(unsigned char c) {
  return !cp1251::IsLetter(c) && c != '`' && c != '~' && IsCyrillicLetter(layout::ToRussianKey(c));
}

}  // namespace

bool LayoutFix::keyMayBeLetter(unsigned char c, const TypingText& text, Caret caret) const {
  if (!enabled_ || !PunctuationOfLetterKey(c) || caret.column < 1 || caret.line < 0 ||
      caret.line >= text.lineCount())
    return false;
  const std::string line = text.line(caret.line);
  const auto at = static_cast<std::size_t>(caret.column - 1);
  if (at >= line.size() || At(line, at) != c) return false;
  std::size_t start = at;
  while (start > 0 && !IsBlank(At(line, start - 1))) --start;
  if (InBackquotes(line, start)) return false;
  const std::string_view before = std::string_view(line).substr(start, at - start);
  if (before.empty()) return true;
  // Behind Latin letters only (and keys of Russian letters): never inside an
  // address, a path, a number or a word of Russian letters.
  if (LooksLikeCode(before) || before.find('@') != std::string_view::npos) return false;
  return std::all_of(before.begin(), before.end(), [](char ch) {
    const auto k = static_cast<unsigned char>(ch);
    return IsLatinLetter(k) || PunctuationOfLetterKey(k) || k == '-';
  });
}

bool LayoutFix::wordGoesOn(unsigned char c) const {
  return enabled_ && (IsLatinLetter(c) || PunctuationOfLetterKey(c) || c == '-');
}

bool LayoutFix::russianWord(std::string_view word) {
  if (russian_.knows(word)) return true;
  // «как-то», «пол-литра»: the forms list holds the parts, not the whole.
  if (word.find('-') == std::string_view::npos) return false;
  std::size_t at = 0;
  while (at <= word.size()) {
    std::size_t end = word.find('-', at);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view part = word.substr(at, end - at);
    if (part.empty() || !(Particle(Lower(part)) || russian_.knows(part))) return false;
    at = end + 1;
  }
  return true;
}

std::string LayoutFix::toRussian(std::string_view token, bool checked) {
  // A key of a Russian letter in front of the word belongs to it when the
  // whole makes a word («,sk» is «был»); otherwise it is taken off as the
  // punctuation typed ("ghbdtn" in straight quotes).
  std::size_t lead = 0;
  while (lead < token.size() && !IsLatinLetter(At(token, lead))) ++lead;
  if (std::none_of(token.begin(), token.end(), [](char c) { return IsLatinLetter(c); })) return {};
  std::size_t trail = 0;
  while (!IsLatinLetter(At(token, token.size() - 1 - trail))) ++trail;
  // An English word with a stop or a comma behind it («it.», «key,») is that
  // word and its sign, whatever the keys of the sign make in Russian.
  const auto sentenceSigns = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char ch) {
      return std::string_view(".,;:!?\"'()").find(ch) != std::string_view::npos;
    });
  };
  if (checked && !afterFix_ && (lead > 0 || trail > 0) && sentenceSigns(token.substr(0, lead)) &&
      sentenceSigns(token.substr(token.size() - trail))) {
    const std::string_view core = token.substr(lead, token.size() - lead - trail);
    if (IsEnglishWord(core) && english_.knows(core)) return {};
  }
  // The whole token first («'nj» is «это»), then with fewer characters around.
  for (std::size_t stripped = 0; stripped <= lead + trail; ++stripped) {
    for (std::size_t front = 0; front <= std::min(stripped, lead); ++front) {
      const std::size_t back = stripped - front;
      if (back > trail) continue;
      const std::string_view typed = token.substr(front, token.size() - front - back);
      const std::string word = layout::ToRussianKeys(typed);
      if (!IsRussianWord(word)) continue;
      bool known = false;
      if (checked) {
        if (!CaseKept(word) || kept_.count(Lower(typed))) continue;
        // A real English word stays, whatever its keys make in Russian.
        // Right behind a word typed in the wrong layout it is a Russian word
        // all the same when it is one («vs» is «мы»).
        if (IsEnglishWord(typed) && english_.knows(typed) &&
            !(afterFix_ && Letters(word) >= 2 && russianWord(word)))
          return {};
        // Single capitals and short ones in capitals are names and
        // abbreviations in Latin ("C", "GTK"), unless the word before was
        // typed in the wrong layout too.
        const std::size_t letters = Letters(word);
        if (AllCapitals(word) && (letters == 1 ? !afterFix_ : letters <= 4 && !afterCapitals_)) continue;
        // A single letter behind a Latin word is a name's part or an option
        // («System z», «-type f»), not «я» or «а».
        if (letters == 1 && afterLatin_ && !afterFix_) continue;
        if (!CommonShortWord(Lower(word))) continue;
        known = russianWord(word);
        // Right behind a word typed in the wrong layout, a name the
        // dictionaries lack is taken too when it reads as Russian (not a
        // command: "wget", "sudo" stay).
        if (!known && afterFix_ && letters >= 3 && !AllCapitals(word) && IsLatinLetter(At(typed, 0)) &&
            std::isupper(At(typed, 0)) && IsEnglishWord(typed) && typed.find('-') == std::string_view::npos &&
            HasRussianVowel(word))
          known = true;
      } else {
        known = russianWord(word);
      }
      if (!known) continue;
      return AroundWord(token.substr(0, front), layout::ToRussianKey, IsCyrillicLetter) + word +
             AroundWord(token.substr(token.size() - back), layout::ToRussianKey, IsCyrillicLetter);
    }
  }
  return {};
}

std::string LayoutFix::toLatin(std::string_view token, bool checked) {
  std::size_t lead = 0;
  while (lead < token.size() && !IsCyrillicLetter(At(token, lead))) ++lead;
  if (lead == token.size()) return {};
  std::size_t trail = 0;
  while (!IsCyrillicLetter(At(token, token.size() - 1 - trail))) ++trail;
  for (std::size_t stripped = 0; stripped <= lead + trail; ++stripped) {
    for (std::size_t front = 0; front <= std::min(stripped, lead); ++front) {
      const std::size_t back = stripped - front;
      if (back > trail) continue;
      const std::string_view typed = token.substr(front, token.size() - front - back);
      const std::string word = layout::ToLatinKeys(typed);
      if (!IsEnglishWord(word)) continue;
      if (checked) {
        // One letter is too little to go by («ф» would be "a").
        if (word.size() < 2 || !CaseKept(word) || kept_.count(Lower(typed))) continue;
        if (word.size() == 2 && !CommonShortEnglish(word)) continue;
        if (IsRussianWord(typed) && russian_.knows(typed)) return {};
      }
      if (!english_.knows(word)) continue;
      return AroundWord(token.substr(0, front), layout::ToLatinKey, IsLatinLetter) + word +
             AroundWord(token.substr(token.size() - back), layout::ToLatinKey, IsLatinLetter);
    }
  }
  return {};
}

// «Л.Н.Толстой» typed as "K/Y/Njkcnjq", «Н.» as "Y/": initials, each a
// capital and the Russian full stop's key, then a name.
std::string LayoutFix::initials(std::string_view token) {
  if (layout::LettersOf(token) != layout::Alphabet::kLatin ||
      std::any_of(token.begin(), token.end(), [](char c) { return IsCyrillicLetter(c); }))
    return {};
  const std::string russian = layout::ToRussianKeys(token);
  const auto upper = [](unsigned char c) { return IsCyrillicLetter(c) && cp1251::ToLower(c) != c; };
  const auto lower = [](unsigned char c) { return IsCyrillicLetter(c) && cp1251::ToLower(c) == c; };
  // Initials: a capital (and a small letter: «Дж.») and the full stop's key.
  std::size_t at = 0, initials = 0;
  for (;;) {
    std::size_t next = at;
    if (next < russian.size() && upper(At(russian, next)))
      ++next;
    else
      break;
    if (next < russian.size() && lower(At(russian, next))) ++next;
    if (next >= russian.size() || token[next] != '/') break;
    at = next + 1;
    ++initials;
  }
  if (initials == 0) return {};
  std::size_t end = at;
  while (end < russian.size() && IsCyrillicLetter(At(russian, end))) ++end;
  const std::string_view name = std::string_view(russian).substr(at, end - at);
  if (!name.empty()) {
    const std::string_view typedName = token.substr(at, end - at);
    if (Letters(name) < 2 || !upper(At(name, 0)) || !CaseKept(name) || !HasRussianVowel(name) ||
        (IsEnglishWord(typedName) && english_.knows(typedName)))
      return {};
  }
  if (!russian_.available()) return {};
  return russian.substr(0, end) + AroundWord(token.substr(end), layout::ToRussianKey, IsCyrillicLetter);
}

std::string LayoutFix::fixOf(std::string_view token) {
  if (token.empty()) return {};
  if (std::string byInitials = initials(token); !byInitials.empty()) return byInitials;
  if (LooksLikeCode(token)) return {};
  const bool latin = std::any_of(token.begin(), token.end(), [](char c) { return IsLatinLetter(c); });
  const bool cyrillic = std::any_of(token.begin(), token.end(), [](char c) { return IsCyrillicLetter(c); });
  if (latin == cyrillic) return {};  // no letters, or both alphabets: not clear what was meant
  if (!russian_.available()) return {};
  if (latin) return toRussian(token, true);
  return english_.available() ? toLatin(token, true) : std::string();
}

void LayoutFix::noteUndone(const TypingText& text) {
  if (!last_ || last_->line >= text.lineCount()) {
    last_.reset();
    return;
  }
  const std::string line = text.line(last_->line);
  // The line may have become shorter than the place of the turn (deleted, undone).
  const auto holds = [&](const std::string& part) {
    return static_cast<std::size_t>(last_->column) <= line.size() &&
           line.compare(static_cast<std::size_t>(last_->column), part.size(), part) == 0;
  };
  if (last_->fix && holds(last_->before)) {
    // Taken back: the user meant what was typed.
    kept_.insert(Lower(last_->before));
    std::string_view word = last_->before;
    while (!word.empty() && !cp1251::IsLetter(At(word, 0))) word.remove_prefix(1);
    while (!word.empty() && !cp1251::IsLetter(At(word, word.size() - 1))) word.remove_suffix(1);
    kept_.insert(Lower(word));
    last_.reset();
  } else if (!holds(last_->after)) {
    last_.reset();
  }
}

LineEdit LayoutFix::replace(const TypingText& text, int line, int column, std::string_view before,
                            std::string after, bool fix) {
  std::string changed = text.line(line);
  changed.replace(static_cast<std::size_t>(column), before.size(), after);
  last_ = Span{line, column, std::string(before), std::move(after), fix};
  return {line, std::move(changed)};
}

namespace {

void CapitalFirst(std::string& word) {
  if (!word.empty() && cp1251::IsLetter(At(word, 0)))
    word[0] = static_cast<char>(cp1251::ToUpper(At(word, 0)));
}

}  // namespace

std::optional<LayoutFix::Fixed> LayoutFix::wordEnded(unsigned char c, const TypingText& text, Caret caret,
                                                     const CapitalAt& capitalAt) {
  if (!mayFixAfter(c)) return std::nullopt;
  noteUndone(text);
  int lineNumber = caret.line;
  if (lineNumber < 0 || lineNumber >= text.lineCount()) return std::nullopt;
  std::string line = text.line(lineNumber);
  int end = caret.column;
  if (c == '\r') {
    if (lineNumber == 0) return std::nullopt;
    line = text.line(--lineNumber);
    end = static_cast<int>(line.size());
  } else if (IsBlank(c)) {
    --end;
  }
  if (end <= 0 || end > static_cast<int>(line.size())) return std::nullopt;
  int start = end;
  while (start > 0 && !IsBlank(At(line, static_cast<std::size_t>(start - 1)))) --start;
  std::string token = line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  if (token.empty() || InBackquotes(line, static_cast<std::size_t>(start))) return std::nullopt;
  // A key that types a letter on the other layout ('б' is on ',') ends no word
  // typed in that layout: the word may go on.
  // Nor does '@' (the Russian '"'): an e-mail address goes on.
  if (c != '\r' && !IsBlank(c) && layout::LettersOf(token) == layout::Alphabet::kLatin &&
      (IsCyrillicLetter(layout::ToRussianKey(c)) || c == '@'))
    return std::nullopt;
  // The word before this one was typed in the wrong layout and fixed.
  afterFix_ = false;
  if (last_ && last_->fix && last_->line == lineNumber) {
    const std::size_t lastEnd = static_cast<std::size_t>(last_->column) + last_->after.size();
    afterFix_ = lastEnd < static_cast<std::size_t>(start) &&
                std::all_of(line.begin() + static_cast<std::ptrdiff_t>(lastEnd), line.begin() + start,
                            [](char ch) { return IsBlank(ch); });
  }
  afterCapitals_ = afterFix_ && Letters(last_->after) >= 2 && AllCapitals(last_->after);
  afterLatin_ = !afterFix_ && LatinWordBefore(line, static_cast<std::size_t>(start));
  // The word was fixed when a key of the Russian punctuation ended it, and
  // typing went on ("cnhfiyj/" then "//@", "B/" then "Itdtktd"): the whole of
  // what was typed is judged again, and given back as typed if it no longer
  // reads as a word in the wrong layout ("I/" then "O").
  std::string typed = token;
  if (last_ && last_->fix && last_->line == lineNumber && last_->column == start &&
      token.size() > last_->after.size() && token.compare(0, last_->after.size(), last_->after) == 0)
    typed = last_->before + token.substr(last_->after.size());
  std::string fixed = fixOf(typed);
  if (fixed.empty()) fixed = typed;
  if (fixed != typed && capitalAt && capitalAt(text, {start, lineNumber})) CapitalFirst(fixed);
  if (fixed == token) return std::nullopt;
  // The word in front, left as typed, was in the wrong layout too when it
  // reads as Russian beside this one («D ljve»: «В доме»); both go in one step.
  int from = start;
  if (!afterFix_ && fixed != typed && layout::LettersOf(typed) == layout::Alphabet::kLatin) {
    int previousEnd = start;
    while (previousEnd > 0 && IsBlank(At(line, static_cast<std::size_t>(previousEnd - 1)))) --previousEnd;
    int previousStart = previousEnd;
    while (previousStart > 0 && !IsBlank(At(line, static_cast<std::size_t>(previousStart - 1))))
      --previousStart;
    const std::string previous = line.substr(static_cast<std::size_t>(previousStart),
                                             static_cast<std::size_t>(previousEnd - previousStart));
    if (previousEnd < start && !previous.empty() && layout::LettersOf(previous) == layout::Alphabet::kLatin &&
        !InBackquotes(line, static_cast<std::size_t>(previousStart))) {
      afterFix_ = true;
      afterCapitals_ = Letters(fixed) >= 2 && AllCapitals(fixed);
      const std::string previousFixed = fixOf(previous);
      afterFix_ = afterCapitals_ = false;
      if (!previousFixed.empty() && previousFixed != previous) {
        from = previousStart;
        const std::string between =
            line.substr(static_cast<std::size_t>(previousEnd), static_cast<std::size_t>(start - previousEnd));
        typed = previous + between + typed;
        fixed = previousFixed + between + fixed;
        token = line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(end - from));
      }
    }
  }
  Fixed out{replace(text, lineNumber, from, token, fixed, true), c};
  last_->before = typed;
  if (lineNumber == caret.line && caret.column >= 1 &&
      static_cast<std::size_t>(caret.column) <= out.edit.text.size())
    out.typed = At(out.edit.text, static_cast<std::size_t>(caret.column - 1));
  return out;
}

std::optional<LineEdit> LayoutFix::turnWordAt(const TypingText& text, Caret caret,
                                              const CapitalAt& capitalAt) {
  if (caret.line < 0 || caret.line >= text.lineCount()) return std::nullopt;
  noteUndone(text);
  const std::string line = text.line(caret.line);
  const std::size_t column =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(caret.column, 0)), 0, line.size());
  // Right after a turn, with the caret at it or behind it: back to what was typed.
  if (last_ && last_->line == caret.line &&
      column >= static_cast<std::size_t>(last_->column) + last_->after.size() &&
      line.compare(static_cast<std::size_t>(last_->column), last_->after.size(), last_->after) == 0 &&
      std::all_of(line.begin() + last_->column + static_cast<std::ptrdiff_t>(last_->after.size()),
                  line.begin() + static_cast<std::ptrdiff_t>(column), [](char c) { return IsBlank(c); })) {
    const Span turn = *last_;
    if (turn.fix) {
      kept_.insert(Lower(turn.before));
    }
    return replace(text, turn.line, turn.column, turn.after, turn.before, false);
  }
  // The word at the caret, or the last one before it.
  std::size_t end = column;
  while (end < line.size() && !IsBlank(At(line, end))) ++end;
  if (end == column)
    while (end > 0 && IsBlank(At(line, end - 1))) --end;
  std::size_t start = end;
  while (start > 0 && !IsBlank(At(line, start - 1))) --start;
  if (start == end) return std::nullopt;
  const std::string token = line.substr(start, end - start);
  std::string turned = layout::LettersOf(token) == layout::Alphabet::kCyrillic ? toLatin(token, false)
                                                                               : toRussian(token, false);
  if (turned.empty()) turned = layout::SwitchLayout(token);
  if (capitalAt && capitalAt(text, {static_cast<int>(start), caret.line})) CapitalFirst(turned);
  if (turned == token) return std::nullopt;
  return replace(text, caret.line, static_cast<int>(start), token, std::move(turned), false);
}

}  // namespace tarvil
