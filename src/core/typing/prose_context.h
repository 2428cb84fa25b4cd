#pragma once
// Where the typing rules may act: a sign in a sentence, or a sign inside
// something that is not a sentence — a number (1,5  3.14  10:30), a range
// (1990-2000), an address (www.ya.ru), a key combination (Ctrl+C), a glued
// form (слово(а), т.е.) — or the dot of an abbreviation (т. е., г., руб.)
// and of an ellipsis, behind which no sentence starts. Code page 1251.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "typing/sign_rules.h"

namespace tarvil {

// The user's abbreviations, one a line, in the program folder.
inline constexpr const char* kAbbreviationsFile = "сокращения.txt";

// Words written with a dot that ends no sentence: «т. е.», «г.», «руб.», and
// the ones a user adds. Kept in lower case without the dot.
class Abbreviations {
 public:
  Abbreviations();
  // `word` with or without its dot, any case.
  void add(std::string_view word);
  // The user's list: one abbreviation a line (blank lines and lines starting
  // with '#' are skipped).
  void addLines(std::string_view lines);
  // `word` (no dot, any case) is written with a dot that ends no sentence.
  bool has(std::string_view word) const;

 private:
  std::unordered_set<std::string> words_;
};

// The dot, "!" or "?" at `sign` of `line` ends a sentence, so the next letter
// is a capital: not the dot of an abbreviation, of an initial («К. Мелихан»),
// of a dotted short form («т.е.», «н.э.») or of an ellipsis («...», «?..»).
bool EndsSentence(std::string_view line, std::size_t sign, const Abbreviations& abbreviations);

// A sign's rule has changed the spaces around it and `next` (no blank) is typed
// right behind the change. True when the change stays, false when the sign was
// part of something glued together as typed, which gets its characters back:
// «1,5», «т.е», «C++», «-m», «слово(а)», «ya.ru», a quote that closes behind
// «!». `before` is the character typed in front of the sign (' ' at the line's
// start), `spaceBefore` whether a blank stood between them.
bool RuleStaysBefore(SignAction action, unsigned char before, bool spaceBefore, unsigned char sign,
                     unsigned char next);

// A sign of a spaced rule (a dash, "(") gets a space in front of it only
// behind the end of a word: a letter, a digit, a closing bracket or quote; not
// at a line's start, behind a blank or behind another sign («--», «+=»).
bool TakesSpaceBefore(unsigned char before);
// A letter, a digit, a closing bracket or quote: a blank between it and a sign
// that belongs to it is a slip («слово ,»), not a blank among symbols («$ :»).
bool EndsWord(unsigned char c);
// Signs of mathematics and code («+», «=», «<», «>»): the blanks typed in front
// of them are the writer's, neither added («GTK+», «x=1») nor taken («a > b»).
bool KeepsBlanksBefore(unsigned char sign);

// Nothing but blanks, quotes and opening brackets stand in front of `column`
// of `line`: a dash there is a dialogue or attribution dash, not a sentence's.
bool OnlyOpeningBefore(std::string_view line, std::size_t column);

}  // namespace tarvil
