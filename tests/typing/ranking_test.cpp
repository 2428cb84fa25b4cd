// Smart suggestions ranked through the typing engine: slips typed once, the
// shipped base counts against the real dictionary, and learning that must never
// push the writer's current text down.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "dictionaries/dictionary_session.h"
#include "not_tested.h"
#include "shared_data.h"
#include "system/file_io.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "typing/sign_rules.h"
#include "typing/text_area_model.h"
#include "typing/typing_engine.h"
#include "session_words.h"

using namespace tarvil;

namespace {

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
std::string U(const std::string& cp1251) { return cp1251::ToUtf8(cp1251); }

struct RankedTypist {
  DictionarySession session;
  TypingEngine engine{session};
  TextAreaModel area{engine};

  RankedTypist(WordList words, const std::string& base) {
    words.sort();
    session.SwitchOn({0, "r", "r.txt"}, std::move(words));
    test::UseDefaultSignGroups(session);
    session.setSmartSuggestions(true);
    session.suggestions().loadBase(base);
  }
  void type(const std::string& utf8) {
    for (char c : W(utf8)) area.type(std::string(1, c == '|' ? '\r' : c));
  }
  std::vector<std::string> list() const {
    std::vector<std::string> out;
    if (engine.listVisible() && !engine.listIsNote())
      for (const std::string& line : engine.listLines()) out.push_back(U(line));
    return out;
  }
};

WordList Words(const std::string& utf8) {
  WordList words;
  words.loadFromBytes(W(utf8));
  return words;
}

// `word` among the first `within` lines, case aside (a capital may start the text).
bool Holds(const std::vector<std::string>& list, const std::string& word, std::size_t within = 8) {
  for (std::size_t i = 0; i < list.size() && i < within; ++i)
    if (cp1251::Lower(W(list[i])) == cp1251::Lower(W(word))) return true;
  return false;
}

}  // namespace

TEST(Ranking, ASlipTypedOnceIsNotOfferedTwiceIs) {
  RankedTypist t(Words("учитель\nучитывать\n"), W("учитель\t50\nучитывать\t5\n"));
  t.type("учитедь учит");
  EXPECT_EQ(t.list(), (std::vector<std::string>{"учитель", "учитывать"}));  // the slip is not there
  t.type(" учитедь учит");
  const auto list = t.list();
  EXPECT_TRUE(Holds(list, "учитедь"));  // typed twice: the user's own word
  EXPECT_TRUE(Holds(list, "учитель", 1));
}

TEST(Ranking, LearnedTextNeverBuriesTheWordsOfTheTextAtHand) {
  // Earlier texts of another kind are learned; the base counts still decide
  // between words the current text has not used yet, and a word the current
  // text uses comes first at once.
  const std::string base = W("файл\t100\nфраза\t10\nформат\t40\n");
  RankedTypist t(Words("файл\nфраза\nформат\nформа\n"), base);
  std::string earlier;
  for (int i = 0; i < 30; ++i) earlier += W("Фраза за фразой. ");
  t.session.suggestions().learnText(earlier);
  t.type("ф");
  EXPECT_TRUE(Holds(t.list(), "файл", 1));
  t.type("орма форма ф");
  EXPECT_TRUE(Holds(t.list(), "форма", 1));
}

// The shipped base counts with the real dictionary.
class RealBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string forms = test::FormsListPath();
    if (forms.empty()) return;
    words_ = new WordList;
    words_->loadFromBytes(ReadFile(forms));
    words_->sort();
    base_ = new std::string(ReadFile(TARVIL_BASE_COUNTS));
  }
  static void TearDownTestSuite() {
    delete words_;
    delete base_;
    words_ = nullptr;
    base_ = nullptr;
  }
  void SetUp() override {
    if (!words_) TARVIL_NOT_TESTED("the real-size word list " + test::FormsListExpected());
  }
  static WordList* words_;
  static std::string* base_;
};
WordList* RealBase::words_ = nullptr;
std::string* RealBase::base_ = nullptr;

TEST_F(RealBase, CountsOnlyWordsTheDictionaryHoldsInLowerCase) {
  std::size_t words = 0;
  for (std::string_view line : SplitLines(*base_)) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string_view::npos);
    const std::string_view name = line.substr(0, tab);
    for (std::size_t from = 0; from <= name.size();) {
      const std::size_t space = std::min(name.find(' ', from), name.size());
      const std::string word(name.substr(from, space - from));
      ASSERT_EQ(word, cp1251::Lower(word)) << U(word);
      ASSERT_NE(words_->indexOf(word), WordList::npos) << U(word);
      from = space + 1;
      ++words;
    }
  }
  EXPECT_GT(words, 100000u);
}

TEST_F(RealBase, ListsSeenRankedFromManualsBefore) {
  struct Case {
    const char* typed;
    const char* wanted;  // among the first `within`, or empty
    std::size_t within;
    const char* unwanted;  // not among the first `notWithin`, or empty
    std::size_t notWithin;
  } cases[] = {
      {"е", "его", 3, "Евгений", 8},
      {"прив", "", 0, "привязки", 1},
      {"привет. Привет. прив", "привет", 1, "", 0},  // the user's own word at once
      {"в ", "", 0, "параметры", 8},
      {"в ", "", 0, "окне", 8},
      {"учитедь учит", "учитель", 1, "учитедь", 8},
  };
  for (const Case& c : cases) {
    RankedTypist t(*words_, *base_);
    t.type(c.typed);
    const auto list = t.list();
    std::string shown;
    for (const std::string& w : list) shown += w + ", ";
    if (*c.wanted) {
      EXPECT_TRUE(Holds(list, c.wanted, c.within)) << c.typed << ": " << shown;
    }
    if (*c.unwanted) {
      EXPECT_FALSE(Holds(list, c.unwanted, c.notWithin)) << c.typed << ": " << shown;
    }
  }
}

// The base counts may count a word's «е» spelling above its «ё» one; the list
// shows the word once, as the dictionary spells it with «ё», and that goes
// into the text.
TEST_F(RealBase, AWordWithYoIsListedAndTakenWithIt) {
  struct Case {
    const char* typed;
    const char* word;
    const char* text;  // once the word is taken
  } cases[] = {
      {"и твое", "твоё", "И твоё "},
      {"мы ждем", "ждём", "Мы ждём "},
      {"но ещ", "ещё", "Но ещё "},
  };
  for (const Case& c : cases) {
    RankedTypist t(*words_, *base_);
    t.type(c.typed);
    const auto list = t.list();
    std::string shown;
    for (const std::string& w : list) shown += w + ", ";
    const auto at = std::find(list.begin(), list.end(), std::string(c.word));
    ASSERT_NE(at, list.end()) << c.typed << ": " << shown;
    EXPECT_TRUE(t.area.quickPick(static_cast<int>(at - list.begin())));
    EXPECT_EQ(U(t.area.text()), c.text) << shown;
  }
}
