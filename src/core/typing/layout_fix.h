#pragma once
// Words typed in the wrong keyboard layout: «ghbdtn» meant «привет», «руддщ»
// meant «hello». When a word ends, a word of Latin letters that is no English
// word but whose keys on the Russian layout make a Russian word is turned into
// that word (and the other way round); the hot key turns the word at the caret
// either way. Real Latin words (names, commands, addresses, paths, code in
// backquotes, anything with digits) are left as typed, and so is a word the
// user has turned back with undo.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "typing/typing_engine.h"

namespace tarvil {

class DictionarySession;

// Tells whether a spelling (code page 1251, as typed) is a word of one language.
class WordCheck {
 public:
  virtual ~WordCheck() = default;
  virtual bool available() const = 0;
  virtual bool knows(std::string_view word) = 0;
};

// English words from a plain list, one a line (UTF-8, as Debian's wamerican
// installs /usr/share/dict/american-english). Single letters other than "a"
// and "I" are left out: the list has them as abbreviations, and on the
// Russian layout they are the words «в», «с», «к», «я».
class EnglishWords : public WordCheck {
 public:
  // Where the list is looked for (tests may set a file of their own).
  static std::string ListFile;
  static constexpr const char* kDebianList = "/usr/share/dict/american-english";
  // Reads ListFile; false when it cannot be read (the words are then none).
  bool load();
  // Reads a list given as text.
  void loadText(std::string_view utf8Lines);
  bool available() const override { return !lower_.empty(); }
  // A lower-case entry matches any case; an entry with capitals (a name) only
  // with its first letter capital.
  bool knows(std::string_view word) override;
  std::size_t size() const { return lower_.size() + named_.size(); }

 private:
  std::unordered_set<std::string> lower_;
  std::unordered_set<std::string> named_;  // lower-cased entries written with capitals
};

// Russian words: the active dictionary while dictionary mode is on, then
// whatever else the program knows (the spelling checker), when given.
class RussianWords : public WordCheck {
 public:
  explicit RussianWords(const DictionarySession& session, WordCheck* more = nullptr)
      : session_(session), more_(more) {}
  void setMore(WordCheck* more) { more_ = more; }
  bool available() const override;
  bool knows(std::string_view word) override;

 private:
  const DictionarySession& session_;
  WordCheck* more_;
};

// A text with one of its lines replaced, as it will be after an edit.
class EditedText : public TypingText {
 public:
  EditedText(const TypingText& text, const LineEdit& edit) : text_(text), edit_(edit) {}
  std::string line(int number) const override {
    return number == edit_.line ? edit_.text : text_.line(number);
  }
  int lineCount() const override { return text_.lineCount(); }

 private:
  const TypingText& text_;
  const LineEdit& edit_;
};

class LayoutFix {
 public:
  LayoutFix(WordCheck& russian, WordCheck& english) : russian_(russian), english_(english) {}

  // Words are turned when they end; the hot key works either way.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

  // The character `c`, typed now, may end a word the fix turns.
  bool mayFixAfter(unsigned char c) const;
  // `c`, typed now in front of `caret`, is a key of Russian punctuation on the
  // Latin layout and a Russian letter on the other (',' is «б», '.' «ю»), at the
  // start of a word or behind Latin letters: until the word ends it may be a
  // letter of a word typed in the wrong layout, not the sign.
  bool keyMayBeLetter(unsigned char c, const TypingText& text, Caret caret) const;
  // `c` goes on with such a word: a Latin letter, another such key, a hyphen.
  bool wordGoesOn(unsigned char c) const;

  struct Fixed {
    LineEdit edit;            // the line with the word turned (same length)
    unsigned char typed = 0;  // the character just typed, as it stands now
  };
  // `c` has just gone into the text, the caret behind it (13: Enter broke the
  // line). When it ends a word typed in the wrong layout, the line with the
  // word turned (a capital first where `capitalAt` says so).
  using CapitalAt = std::function<bool(const TypingText& text, Caret wordStart)>;
  std::optional<Fixed> wordEnded(unsigned char c, const TypingText& text, Caret caret,
                                 const CapitalAt& capitalAt = {});
  // The hot key: the word at the caret, or the last one before it on its
  // line, turned into the other layout. Pressed right after a fix (or a turn),
  // it gives back what was typed. A word turned for the first time gets a
  // capital where `capitalAt` says a letter typed at its start would.
  std::optional<LineEdit> turnWordAt(const TypingText& text, Caret caret, const CapitalAt& capitalAt = {});

  // How a word (no blanks) would be fixed when it ends, or empty.
  std::string fixOf(std::string_view token);

 private:
  struct Span {
    int line = 0;
    int column = 0;
    std::string before;  // the text there before the turn
    std::string after;   // and after it
    bool fix = false;    // made when the word ended (not by the hot key)
  };
  void noteUndone(const TypingText& text);
  LineEdit replace(const TypingText& text, int line, int column, std::string_view before, std::string after,
                   bool fix);
  // The word in its target layout, or empty; `checked`: only when the
  // dictionaries agree that it was typed in the wrong layout.
  std::string toRussian(std::string_view token, bool checked);
  std::string toLatin(std::string_view token, bool checked);
  std::string initials(std::string_view token);
  // Known to the dictionaries, or each part of a hyphenated word is.
  bool russianWord(std::string_view word);

  WordCheck& russian_;
  WordCheck& english_;
  bool enabled_ = false;
  bool afterFix_ = false;                 // the word before the one ending was fixed
  bool afterCapitals_ = false;            // and it is in capitals
  bool afterLatin_ = false;               // the word before is a Latin one left as typed
  std::optional<Span> last_;              // the last turn, until the text moves on
  std::unordered_set<std::string> kept_;  // lower case: words the user turned back
};

}  // namespace tarvil
