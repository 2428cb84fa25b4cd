#include "text/text_counts.h"

namespace tarvil {
namespace {

enum class Kind { kLineBreak, kSpace, kWordBreak, kLetter, kOther };

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0x0B || c == 0x0C || c == 0x00A0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Letters and digits of any script; what is not one of them is punctuation or a sign.
bool IsLetterOrDigit(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
  if (c < 0xC0)
    return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA ||
           (c >= 0xBC && c <= 0xBE);
  if (c == 0xD7 || c == 0xF7) return false;  // × ÷
  if (c < 0x2000) return true;               // Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic…
  if (c < 0x2C00) return c == 0x2116 ? false : (c >= 0x2070 && c <= 0x209F) || (c >= 0x2150 && c <= 0x218F);
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
  if (c >= 0xFE10 && c <= 0xFE6F) return false;  // vertical and small forms
  if (c >= 0xFF00 && c <= 0xFF0F) return false;  // full-width signs
  if (c == 0xFEFF || c == 0xFFFD) return false;
  return true;  // other scripts; surrogates (emoji and rare letters) count as letters too
}

Kind KindOf(char16_t c) {
  if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029) return Kind::kLineBreak;
  if (IsSpace(c)) return Kind::kSpace;
  if (c == 0x2014 || c == 0x2013) return Kind::kWordBreak;  // — –
  return IsLetterOrDigit(c) ? Kind::kLetter : Kind::kOther;
}

}  // namespace

TextCounts CountText(std::u16string_view text) {
  TextCounts counts;
  bool inToken = false, tokenHasLetter = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The second half of a surrogate pair belongs to the first.
    if (c >= 0xDC00 && c <= 0xDFFF && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF) continue;
    const Kind kind = KindOf(c);
    if (kind != Kind::kLineBreak) ++counts.characters;
    if (kind != Kind::kLineBreak && kind != Kind::kSpace) ++counts.nonSpace;
    if (kind == Kind::kLetter || kind == Kind::kOther) {
      inToken = true;
      tokenHasLetter = tokenHasLetter || kind == Kind::kLetter;
      continue;
    }
    if (inToken && tokenHasLetter) ++counts.words;
    inToken = tokenHasLetter = false;
  }
  if (inToken && tokenHasLetter) ++counts.words;
  return counts;
}

}  // namespace tarvil
