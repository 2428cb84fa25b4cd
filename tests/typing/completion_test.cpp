/*
 * Tests the completion helpers on code page 1251 bytes. Each case is written in UTF-8, turned into
 * 1251 by W before the call, and turned back by U before comparing. The cases follow one
 * completion: the word before the caret is taken, a sorted WordList is searched, candidates are
 * listed in the typed case, and the chosen word is put into the line.
 */
#include "typing/completion.h"

#include <gtest/gtest.h>

#include "text/cp1251.h"

using namespace tarvil;

namespace {

std::string W(const char* utf8) { return cp1251::FromUtf8(utf8); }
std::string U(std::string_view cp) { return cp1251::ToUtf8(cp); }

// The list is sorted after loading, so the index FindCandidates returns is read as the first match
// in sorted order; here "мама" is at 0 and "привет" at 1.
WordList Dictionary(const char* utf8Lines) {
  WordList list;
  list.loadFromBytes(W(utf8Lines));
  list.sort();
  return list;
}

}  // namespace

// Columns count characters from the line's start, one 1251 byte each. A hyphen counts only behind
// a letter, so in "да -ни" only "ни" is returned.
TEST(Completion, WordAtCaret) {
  struct Case {
    const char* line;
    int column;
    const char* word;
  } cases[] = {
      {"при", 3, "при"},
      {"(при,", 4, "при"},  // the letters only: the bracket is not part of the word
      {"\tПри", 4, "При"},
      {"мама при", 8, "при"},
      {"мама приве мир", 8, "при"},  // caret inside a word: the
                                     // letters in front of it
      {"двтри", 2, "дв"},
      {"кто-ни", 6, "кто-ни"},  // a hyphen behind a letter joins the word
      {"кто-", 4, "кто-"},
      {"да -ни", 6, "ни"},
      {"мама (при, мир", 9, "при"},
      {"мама ", 5, ""},
      {"a1b2 c", 6, "c"},
  };
  for (const auto& c : cases) EXPECT_EQ(U(WordAtCaret(W(c.line), c.column)), c.word) << c.line;
}

TEST(Completion, LatinAndCyrillicInOneWord) {
  EXPECT_TRUE(MixesLatinAndCyrillic(W("Привc")));
  EXPECT_TRUE(MixesLatinAndCyrillic(W("cтол")));
  EXPECT_FALSE(MixesLatinAndCyrillic(W("Привет")));
  EXPECT_FALSE(MixesLatinAndCyrillic(W("spring")));
  EXPECT_FALSE(MixesLatinAndCyrillic(W("кто-то1")));
}

TEST(Completion, ColumnsAndLetters) {
  EXPECT_EQ(U(LettersOnly(W("(при-вет1,"))), "привет");
  EXPECT_EQ(ListAnchorLength(W("мама при"), 8), 7);
  EXPECT_EQ(ListAnchorLength(W("при"), 3), 3);
}

// A typed first capital capitalises the word. Further typed capitals carry over letter by letter,
// so "ПРИ" gives "ПРИвет". Lower-case typing keeps the word's own capitals, as in "Париж".
TEST(Completion, TypedCaseIsCarriedOver) {
  struct Case {
    const char* typed;
    const char* word;
    const char* shown;
  } cases[] = {{"При", "привет", "Привет"},
               {"ПРИ", "привет", "ПРИвет"},
               {"при", "Париж", "Париж"},
               {"Ёл", "ёлка", "ёлка"},  // Ё is not a capital for this
               {"Sp", "spring", "Spring"}};
  for (const auto& c : cases) EXPECT_EQ(U(ApplyTypedCase(W(c.typed), W(c.word))), c.shown) << c.typed;
}

TEST(Completion, SearchFindsEveryWordBeginningWithTheLetters) {
  const WordList list = Dictionary("мама\nпривет\nпример\nприрода\nстрока\nтема\nутро\nфраза\nцвет\nчас\n");
  struct Case {
    const char* typed;
    const char* first;  // nullptr: no match
  } cases[] = {{"при", "привет"}, {"При", "привет"}, {"ма", "мама"},    {"м", "мама"},    {"прир", "природа"},
               {"ч", "час"},      {"я", nullptr},    {"чаша", nullptr}, {"абв", nullptr}, {"(пр", "привет"}};
  for (const auto& c : cases) {
    const std::size_t at = FindCandidates(list, W(c.typed));
    if (!c.first) {
      EXPECT_EQ(at, kNoMatch) << c.typed;
    } else {
      ASSERT_NE(at, kNoMatch) << c.typed;
      EXPECT_EQ(U(list[at]), c.first) << c.typed;
    }
  }
  EXPECT_EQ(FindCandidates(list, W("ма")), 0u);  // the first word is a match like any other

  // "При" first matches "привет" at index 1. Eight lines are asked for, and each gets the typed
  // capital, words past the matches included; next moves from 1 to 9.
  std::size_t next = FindCandidates(list, W("При"));
  std::vector<std::string> lines, shown;
  NextCandidates(list, next, 8, W("При"), lines);
  for (const auto& w : lines) shown.push_back(U(w));
  EXPECT_EQ(shown, (std::vector<std::string>{"Привет", "Пример", "Природа", "Строка", "Тема", "Утро", "Фраза",
                                             "Цвет"}));
  EXPECT_EQ(next, 9u);
  shown.clear();
  // Twenty-one lines are asked for from index 9, but the ten-word list has only "час" left; typed
  // in lower case, it stays so.
  NextCandidates(list, next, 21, W("при"), lines);
  for (const auto& w : lines) shown.push_back(U(w));
  EXPECT_EQ(shown, std::vector<std::string>{"час"});  // the end of the dictionary
}

TEST(Completion, YoAndLatin) {
  const WordList list = Dictionary("ёлка\nелки\nSpring\nspot\nэхо\n");
  EXPECT_EQ(U(list[FindCandidates(list, W("елк"))]), "ёлка");
  EXPECT_EQ(U(list[FindCandidates(list, W("ёлк"))]), "ёлка");
  EXPECT_EQ(U(list[FindCandidates(list, W("ЕЛКИ"))]), "елки");
  EXPECT_EQ(U(list[FindCandidates(list, W("sp"))]), "spot");
  EXPECT_EQ(U(list[FindCandidates(list, W("SPR"))]), "Spring");
}

// In "при мир" at column 3, the chosen "привет" replaces "при" and the caret goes to 7, behind the
// kept space. At a line's end a space is added and the caret goes behind it, as in "(пр" giving
// "(привет " at 8.
TEST(Completion, Insertion) {
  struct Case {
    const char* line;
    int column;
    const char* chosen;
    const char* result;
    int caret;
    // Rows that leave this out keep the letters after the caret. kReplaced drops them; in
    // "рабтали-то, да" the "-то" goes too, while ", да" stays.
    WordRest rest = WordRest::kKept;
  } cases[] = {
      {"при мир", 3, "привет", "привет мир", 7},
      {"(пр", 3, "привет", "(привет ", 8},
      {" (пр", 4, "привет", " (привет ", 9},
      {"мама пр", 7, "Привет", "мама Привет ", 12},
      // Whatever stands before the word stays.
      {"мама «пр", 8, "привет", "мама «привет ", 13},
      {"\tПр", 3, "Привет", "\tПривет ", 8},
      {"2пр", 3, "привет", "2привет ", 8},
      // At the start of a word the letters behind the caret stay, a space between.
      {"двтри", 2, "два", "два три", 4},
      {"кто-н", 5, "кто-нибудь", "кто-нибудь ", 11},
      // The caret inside the word being edited: its letters behind the caret go too.
      {"мы рабтали дома", 6, "работает", "мы работает дома", 12, WordRest::kReplaced},
      {"(Рабтали)", 4, "Работает", "(Работает )", 10, WordRest::kReplaced},
      {"рабтали-то, да", 3, "работали", "работали , да", 9, WordRest::kReplaced},
      {"рабтали2", 3, "работа", "работа 2", 7, WordRest::kReplaced},
  };
  for (const auto& c : cases) {
    const Insertion r = InsertChosenWord(W(c.line), c.column, W(c.chosen), c.rest);
    EXPECT_EQ(U(r.line), c.result) << c.line;
    EXPECT_EQ(r.column, c.caret) << c.line;
  }
}
