/*
 * Finds a phrase in UTF-16 text under the three find options. The constructor folds the needle
 * once. Each search then folds text units one at a time with the same fold and uses the needle's
 * first unit as a quick filter. It confirms the rest with equalAt and, for whole words, checks the
 * neighbours with bounded. next and previous scan forward and backward within limits, and all, the
 * wrapping searches and ReplaceAll are built on them.
 */
#include "text/find_text.h"

#include <algorithm>

namespace tarvil {
namespace {

constexpr auto npos = std::u16string_view::npos;

// Simple lower case of the alphabets a Russian text meets: Latin, Latin-1,
// Greek and Cyrillic. Every mapping keeps the character one unit long.
char16_t LowerCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c < 0xC0) return c;
  // Latin-1 capitals sit 32 below their lower forms; 0xD7, inside the range, is left as it is.
  if (c <= 0xDE) return c == 0xD7 ? c : static_cast<char16_t>(c + 32);
  if (c < 0x100) return c;
  if (c < 0x180) {  // Latin Extended-A: pairs, with a few exceptions
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // An even unit is upper and the next one is its lower form, except in the two oddUpper ranges,
    // where odd is upper: 0x100 gives 0x101, and 0x139 gives 0x13A.
    return (c % 2 == (oddUpper ? 1 : 0)) ? static_cast<char16_t>(c + 1) : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);  // А..Я
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);  // Ѐ..Џ, Ё among them
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
    return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
  // Here the parity flips: odd units are upper.
  if (c >= 0x4C1 && c <= 0x4CE) return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;
  if (c == 0x4C0) return 0x4CF;
  // Units outside these ranges come back unchanged, so when case is ignored they match only
  // themselves.
  return c;
}

bool IsHyphen(char16_t c) { return c == u'-' || c == 0x2010 || c == 0x2011; }

}  // namespace

bool IsWordCharacter(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  if (c >= 0x300 && c <= 0x36F) return true;  // combining marks, the stress mark among them
  if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;
  if (c >= 0x400 && c <= 0x52F) return c < 0x482 || c > 0x489;
  return false;
}

TextFinder::TextFinder(std::u16string_view needle, const FindOptions& options) : options_(options) {
  needle_.reserve(needle.size());
  for (char16_t c : needle) needle_.push_back(fold(c));
}

char16_t TextFinder::fold(char16_t c) const {
  // The ё step runs before case folding, so with matchCase on, Ё matches Е but not е.
  if (options_.yoIsYe) {
    if (c == 0x451)
      c = 0x435;  // ё -> е
    else if (c == 0x401)
      c = 0x415;  // Ё -> Е
  }
  return options_.matchCase ? c : LowerCase(c);
}

bool TextFinder::equalAt(std::u16string_view text, std::size_t start) const {
  // This check keeps the loop from reading past the text.
  if (start > text.size() || text.size() - start < needle_.size()) return false;
  for (std::size_t i = 0; i < needle_.size(); ++i)
    if (fold(text[start + i]) != needle_[i]) return false;
  return true;
}

bool TextFinder::bounded(std::u16string_view text, std::size_t start) const {
  if (!options_.wholeWord) return true;
  const std::size_t end = start + needle_.size();
  if (start > 0) {
    const char16_t before = text[start - 1];
    if (IsWordCharacter(before)) return false;
    // A hyphen joins only when there is a word character on each side. In «что-то», the match «то»
    // at 4 has «о» before the hyphen and «т» at its start, so it is rejected.
    if (IsHyphen(before) && start >= 2 && IsWordCharacter(text[start - 2]) && IsWordCharacter(text[start]))
      return false;  // the hyphen joins the match to the word before it
  }
  if (end < text.size()) {
    const char16_t after = text[end];
    if (IsWordCharacter(after)) return false;
    if (IsHyphen(after) && end + 1 < text.size() && IsWordCharacter(text[end + 1]) &&
        IsWordCharacter(text[end - 1]))
      return false;
  }
  return true;
}

bool TextFinder::matchesAt(std::u16string_view text, std::size_t start, std::size_t length) const {
  // The span must be as long as the needle, and an empty needle never matches.
  return !needle_.empty() && length == needle_.size() && equalAt(text, start) && bounded(text, start);
}

std::optional<TextMatch> TextFinder::next(std::u16string_view text, std::size_t from,
                                          std::size_t before) const {
  const std::size_t n = needle_.size();
  if (n == 0 || n > text.size()) return std::nullopt;
  // Later starts cannot hold the whole needle: with 10 units of text and a needle of 3, last is at
  // most 8, so starts 0 to 7 are tried.
  const std::size_t last = std::min(before == npos ? text.size() : before, text.size() - n + 1);
  const char16_t first = needle_[0];
  for (std::size_t i = from; i < last; ++i)
    if (fold(text[i]) == first && equalAt(text, i) && bounded(text, i)) return TextMatch{i, n};
  return std::nullopt;
}

std::optional<TextMatch> TextFinder::previous(std::u16string_view text, std::size_t until,
                                              std::size_t from) const {
  const std::size_t n = needle_.size();
  until = std::min(until, text.size());
  if (n == 0 || n > until) return std::nullopt;
  const char16_t first = needle_[0];
  // Counts down from until - n to from: with until 10 and n 3, the first start tried is 7, whose
  // match ends exactly at 10.
  for (std::size_t i = until - n + 1; i-- > from;)
    if (fold(text[i]) == first && equalAt(text, i) && bounded(text, i)) return TextMatch{i, n};
  return std::nullopt;
}

std::vector<TextMatch> TextFinder::all(std::u16string_view text, std::size_t from, std::size_t before,
                                       std::size_t limit) const {
  std::vector<TextMatch> found;
  while (found.size() < limit) {
    const auto match = next(text, from, before);
    if (!match) break;
    found.push_back(*match);
    // Going on from the match's end keeps matches apart: «аа» in «аааа» gives starts 0 and 2.
    from = match->end();
  }
  return found;
}

std::optional<TextMatch> TextFinder::nextWrapping(std::u16string_view text, std::size_t from,
                                                  bool* wrapped) const {
  if (wrapped) *wrapped = false;
  if (auto match = next(text, from)) return match;
  // The second pass takes only starts before from, so no start is tried twice.
  auto match = next(text, 0, from);
  if (match && wrapped) *wrapped = true;
  return match;
}

std::optional<TextMatch> TextFinder::previousWrapping(std::u16string_view text, std::size_t until,
                                                      bool* wrapped) const {
  if (wrapped) *wrapped = false;
  if (auto match = previous(text, until)) return match;
  auto match = previous(text, text.size());
  if (match && wrapped) *wrapped = true;
  return match;
}

Replacement ReplaceAll(std::u16string_view text, const TextFinder& finder, std::u16string_view replacement) {
  Replacement out;
  std::size_t copied = 0;
  for (const TextMatch& match : finder.all(text)) {
    out.text.append(text.substr(copied, match.start - copied));
    out.text.append(replacement);
    copied = match.end();
    ++out.count;
  }
  // With no match this copies the whole text, and count stays 0.
  out.text.append(text.substr(copied));
  return out;
}

}  // namespace tarvil
