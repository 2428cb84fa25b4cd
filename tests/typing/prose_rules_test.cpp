// What the typing rules leave alone: numbers, ranges, addresses, key
// combinations, abbreviations, ellipses and quotations typed correctly key by
// key come back as typed (quotes, dashes and «…» as Russian typography writes
// them), with dictionary mode, typography and the layout fix all on, the real
// word forms and Debian's English words; and what the rules still mend in prose.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionaries/dictionary_session.h"
#include "dictionaries/word_list.h"
#include "fix_word_lists.h"
#include "session_words.h"
#include "shared_data.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "typing/layout_fix.h"
#include "typing/prose_context.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "word_list_check.h"

using namespace tarvil;

namespace {

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& bytes) { return cp1251::ToUtf8(bytes); }

// A new user's settings after «Да»: dictionary mode with the sign groups of a
// new configP.ini, typography and the layout fix.
struct Writer {
  DictionarySession session;
  TypingEngine engine{session};
  TextAreaModel area{engine};
  test::WordListCheck forms{*test::Forms()};
  RussianWords russian{session, &forms};
  LayoutFix fix{russian, *test::English()};

  Writer() {
    test::UseWords(session, "мир\nпривет\nбыл\nдома\nслово\n");
    test::UseDefaultSignGroups(session);
    engine.setTypography(true);
    fix.setEnabled(true);
    engine.setLayoutFix(&fix);
  }
  // Characters as they stand, "|" Enter, as the window hands them over: a space
  // right behind the program's own is not typed.
  void type(const std::string& utf8) {
    for (char c : W(utf8)) {
      if (c == ' ' && engine.absorbsSpace(area.caret())) continue;
      area.type(std::string(1, c == '|' ? '\r' : c));
    }
  }
  // The text, lines joined by '\n', without the space the rules leave at the end.
  std::string text() const {
    std::string out = U(area.text());
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
};

struct Case {
  const char* typed;
  const char* text;  // "" when it comes back as typed
};

template <std::size_t N>
void Check(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    Writer writer;
    writer.type(c.typed);
    std::string expected = *c.text ? c.text : c.typed;
    for (char& ch : expected)
      if (ch == '|') ch = '\n';
    EXPECT_EQ(writer.text(), expected) << "typed: " << c.typed;
  }
}

}  // namespace

TEST(ProseRules, WhatIsNoSentenceComesBackAsTyped) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      // Numbers with separators, section numbers.
      {"Цена 1,5 рубля и 3.14 в 10:30, да", ""},
      {"Протокол HTTP 1.1 и 1 000 рублей", ""},
      {"1.2. Что такое", ""},
      {"Глава 3.1.4 и 01.02.2023 г. мы", ""},
      // Ranges, minus signs, phone numbers.
      {"Годы 1990-2000, 40-50 лет, в 1990-х годах", ""},
      {"Было -5 градусов", ""},
      {"Звоните +7 (912) 345-67-89 днём", ""},
      // Addresses, paths, file names.
      {"Сайт https://example.ru/otchet-2024 и www.ya.ru открыт", ""},
      {"Пишите anna.petrova@mail.ru сегодня, сайт президент.рф открыт", ""},
      {"Файл ~/docs/a-b.txt и readme.md лежат", ""},
      // Key combinations, code, glued signs.
      {"Язык C++ и C/C++, клавиши Ctrl+C и a+b", ""},
      {"Команда git commit -m fix и ls --all", ""},
      {"Слово(а) и UNIX®-системах, (пере)сборка", ""},
      {"Пакеты GTK+ и GPL-2+, a > b, x=1, $ : > out и A ?= B", ""},
      {"Смайлики :-) и :) и ;-) и :( и :-D хороши", ""},
      {"Файлы .deb и .changes, путь ../x.deb и каталог .config", ""},
      // The layout fix leaves an English word with its sign, and a letter
      // behind a Latin word.
      {"Do not rely on it. Машины IBM System z и find -type f", ""},
  };
  Check(cases);
}

TEST(ProseRules, CapitalsOnlyWhereASentenceStarts) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      // Abbreviations and initials.
      {"Это т.е. слушай", ""},
      {"Это т. е. слушай и т. д. лежат", ""},
      {"Было в 2023 г. мы и по 100 руб. за штуку", ""},
      {"В III веке н.э. В", ""},
      {"До н. э. люди", ""},
      {"Автор -- К. Мелихан", ""},
      {"Книги, журналы и др. лежат", ""},
      // An ellipsis inside a sentence; a capital typed behind it stays.
      {"Он всплывает... кверху брюхом", "Он всплывает… кверху брюхом"},
      {"Ну... ладно. Ну... Ладно", "Ну… ладно. Ну… Ладно"},
      {"Что?.. ничего", ""},
      // A quote behind «!» closes the quotation.
      {"Он крикнул: \"Стой!\" и побежал.", "Он крикнул: «Стой!» и побежал."},
      {"\"Сорок.\"- \"А", "«Сорок.»\u00a0— «А"},
      // Dialogue and attribution dashes at a line's start.
      {"Сказал.|- любил так", ""},
      {"Текст.|-- К. Мелихан", ""},
      // A Latin word behind a sign is no new sentence.
      {"Запустите. make install", ""},
  };
  Check(cases);
}

TEST(ProseRules, ProseIsStillTidied) {
  NEED_WORD_LISTS();
  const Case cases[] = {
      {"мама мыла раму. там", "Мама мыла раму. Там"},
      {"Привет .как дела", "Привет. Как дела"},
      {"Да,нет и да ,нет", "Да, нет и да, нет"},
      {"Ой!Вот как?Да", "Ой! Вот как? Да"},
      {"Ну )да", "Ну) да"},
      {"Да - нет", "Да\u00a0— нет"},
      {"Конец.|начало", "Конец.\nНачало"},
      {"Был я. потом", "Был я. Потом"},
  };
  Check(cases);
}

TEST(ProseRules, AbbreviationsTheUserAdds) {
  Abbreviations abbreviations;
  EXPECT_FALSE(abbreviations.has(W("вкл")));
  abbreviations.addLines(W("# мои\nвкл.\n  Выкл  \n\n"));
  EXPECT_TRUE(abbreviations.has(W("вкл")));
  EXPECT_TRUE(abbreviations.has(W("ВЫКЛ")));
  EXPECT_TRUE(abbreviations.has(W("руб")));
  EXPECT_FALSE(abbreviations.has(W("мои")));
  const std::string line = W("Режим вкл. дальше");
  EXPECT_FALSE(EndsSentence(line, line.find('.'), abbreviations));
  EXPECT_TRUE(EndsSentence(line, line.find('.'), Abbreviations()));
}
