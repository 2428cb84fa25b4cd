// The counts behind smart suggestions: ranking, the learned file and its bound.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "suggest/counts_files.h"
#include "suggest/suggestions.h"
#include "temp_program_dir.h"
#include "system/error.h"
#include "text/cp1251.h"

using namespace tarvil;

namespace {

std::string W(const std::string& utf8) { return cp1251::FromUtf8(utf8); }

std::vector<std::string> Best(const Suggestions& s, const std::string& typed, std::size_t skip = 0,
                              std::size_t count = 8) {
  std::vector<std::string_view> found;
  s.best(W(typed), skip, count, found);
  std::vector<std::string> out;
  for (std::string_view w : found) out.push_back(cp1251::ToUtf8(w));
  return out;
}

}  // namespace

TEST(Suggestions, BestFirstTiesInOrderCaseAndYoFolded) {
  Suggestions s;
  s.loadBase(W("ель\t2\nёлка\t9\nЕлена\t9\nеда\t2\nслон\t100\nплохая строка\nещё\tмного\n"));
  EXPECT_EQ(Best(s, "е"), (std::vector<std::string>{"Елена", "ёлка", "еда", "ель"}));
  EXPECT_EQ(Best(s, "ЁЛК"), (std::vector<std::string>{"ёлка"}));
  EXPECT_EQ(Best(s, "е", 1, 2), (std::vector<std::string>{"ёлка", "еда"}));  // paging on
  EXPECT_TRUE(Best(s, "я").empty());
  // The user's counts outweigh the base counts.
  s.learn(W("ель"), "");
  EXPECT_EQ(Best(s, "е").front(), "ель");
  EXPECT_EQ(s.userCount(W("ЕЛЬ")), 1);
}

TEST(Suggestions, WordsLearnedOneByOneRankAsARebuildRanksThem) {
  // New words wait beside the tree until enough gather: the ranking, ties in
  // the order included, must not depend on where a word waits.
  const std::string base = W("ель\t2\nёлка\t9\nЕлена\t9\nеда\t2\nслон\t100\nсок\t1\n");
  const std::vector<std::pair<std::string, std::string>> typed = {
      {"ёж", ""},  {"ёлка", "ёж"}, {"ева", ""},  {"ель", "ева"},      {"сокол", ""}, {"ёж", "сокол"},
      {"сом", ""}, {"еда", "сом"}, {"енот", ""}, {"ежевика", "енот"}, {"ёж", ""}};
  Suggestions oneByOne;
  oneByOne.loadBase(base);
  for (const auto& [word, previous] : typed) oneByOne.learn(W(word), W(previous));
  Suggestions settled = oneByOne;
  settled.settle();
  for (const char* prefix : {"", "е", "ё", "еж", "с", "со", "сок", "я"})
    for (std::size_t skip : {0, 2})
      EXPECT_EQ(Best(oneByOne, prefix, skip, 5), Best(settled, prefix, skip, 5)) << prefix << " " << skip;
  // Taught text counts as typed text does, only without the lift of the words typed lately.
  Suggestions taught;
  taught.loadBase(base);
  taught.learnText(W("ёж ёлка. Ева ель. сокол ёж. сом еда. Енот ежевика. ёж"));
  for (const auto& [word, previous] : typed)
    EXPECT_EQ(taught.userCount(W(word)), oneByOne.userCount(W(word)));
}

TEST(Suggestions, ThePreviousWordRanksWhatFollows) {
  // Endings agree: «вода» follows «хорошая», so after it «погода» (never seen
  // after it) outranks the more frequent «погибнет»; after «старый» it does not.
  Suggestions s;
  s.loadBase(
      W("погибнет\t30\nпогода\t10\nвода\t10\nидет\t10\nдом\t10\nмир\t10\n"
        "хорошая\t10\nстарый\t10\nсиний\t10\nновый\t10\n"
        "хорошая вода\t1000\nстарый идет\t1000\nсиний дом\t1000\nновый мир\t1000\n"));
  struct Case {
    const char* previous;
    const char* typed;
    std::vector<std::string> best;
  } cases[] = {
      {"", "пог", {"погибнет", "погода"}},
      {"старый", "пог", {"погибнет", "погода"}},
      {"хорошая", "пог", {"погода", "погибнет"}},
      {"Хорошая", "по", {"погода", "погибнет"}},
      {"хорошая", "в", {"вода"}},  // the pair itself
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> found;
    s.best(
        W(c.typed), 8, [](std::string_view) { return true; }, found, W(c.previous));
    std::vector<std::string> got;
    for (std::string_view w : found) got.push_back(cp1251::ToUtf8(w));
    EXPECT_EQ(got, c.best) << c.previous << " " << c.typed;
  }
  // With nothing typed, the followers first, then the words alone.
  std::vector<std::string_view> next;
  s.next(W("старый"), 3, next);
  ASSERT_EQ(next.size(), 3u);
  EXPECT_EQ(cp1251::ToUtf8(next[0]), "идет");
  EXPECT_EQ(cp1251::ToUtf8(next[1]), "погибнет");
  s.next(W("неведомый"), 1, next);
  EXPECT_EQ(next, std::vector<std::string_view>{W("погибнет")});
  // The word just typed is not offered again, unless it was counted behind itself.
  s.next(W("погибнет"), 8, next);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(std::count(next.begin(), next.end(), std::string_view(W("погибнет"))), 0);
  Suggestions twice;
  twice.loadBase(W("очень\t30\nдом\t10\nочень очень\t5\n"));
  twice.next(W("очень"), 1, next);
  EXPECT_EQ(next, std::vector<std::string_view>{W("очень")});
  // A copy ranks as the original does, and keeps doing so once the original changes.
  Suggestions copy = s;
  s.loadBase(W("погибнет\t30\nпогода\t10\n"));
  std::vector<std::string_view> found;
  copy.best(
      W("пог"), 8, [](std::string_view) { return true; }, found, W("хорошая"));
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(cp1251::ToUtf8(found[0]), "погода");
}

TEST(Suggestions, LearnedFileRoundTripAndForget) {
  Suggestions s;
  s.loadBase(W("день\t5\nдобрый\t3\n"));
  s.learnText(W("Добрый день. Добрый вечер!\nЗюзя"));
  const std::string bytes = s.learnedBytes();

  Suggestions t;
  t.loadBase(W("день\t5\nдобрый\t3\n"));
  t.loadLearned(bytes);
  EXPECT_EQ(t.userCount(W("добрый")), 2);
  EXPECT_EQ(t.userCount(W("зюзя")), 1);
  std::vector<std::string_view> next;
  t.followers(W("добрый"), 8, next);
  ASSERT_EQ(next.size(), 2u);
  t.followers(W("день"), 8, next);
  EXPECT_TRUE(next.empty());  // no pair across a full stop
  t.followers(W("вечер"), 8, next);
  EXPECT_TRUE(next.empty());  // nor across a line break

  Suggestions early;  // typed while the file was loading
  early.learn(W("добрый"), "");
  early.learn(W("утро"), W("добрый"));
  t.mergeLearned(early);
  EXPECT_EQ(t.userCount(W("добрый")), 3);
  t.followers(W("добрый"), 8, next);
  EXPECT_EQ(next.size(), 3u);

  t.forgetLearned();
  EXPECT_FALSE(t.hasLearned());
  EXPECT_EQ(t.userCount(W("добрый")), 0);
  EXPECT_EQ(Best(t, "д"), (std::vector<std::string>{"день", "добрый"}));
}

TEST(Suggestions, DamagedLearnedFileIsRefusedAndChangesNothing) {
  Suggestions s;
  s.learn(W("кот"), "");
  for (const std::string& bad : {std::string(), std::string("что-то другое\r\nw\tкот\t1\r\n"),
                                 std::string("tarvil learned 1\r\nw\tкот\tмного\r\n"),
                                 std::string("tarvil learned 1\r\nx\tкот\t1\r\n")}) {
    EXPECT_THROW(s.loadLearned(W(bad)), Error) << bad;
    EXPECT_EQ(s.userCount(W("кот")), 1) << bad;
  }
}

TEST(Suggestions, LearnedCountsStayBounded) {
  // More distinct words than are kept: the counts halve and the rare ones go,
  // a word typed often stays.
  std::string text;
  const std::string letters = W("абвгдежзиклмнопрстуфхцчшщэюя");
  for (std::size_t n = 0; n <= Suggestions::kMaxLearnedWords + 10; ++n) {
    std::size_t v = n;
    std::string word;
    for (int i = 0; i < 4; ++i, v /= letters.size()) word += letters[v % letters.size()];
    text += word + ". ";
  }
  for (int i = 0; i < 50; ++i) text += W("часто. ");
  Suggestions s;
  s.learnText(text);
  EXPECT_LE(s.size(), Suggestions::kMaxLearnedWords);
  EXPECT_GT(s.userCount(W("часто")), 0);
  EXPECT_LT(s.learnedBytes().size(), Suggestions::kMaxLearnedWords * 20);
}

TEST(CountsFiles, WrittenReadBackAndADamagedFileSetAside) {
  test::TempProgramDir dir;
  dir.put("base.txt", W("кот\t3\r\nкот спит\t2\r\nспит\t1\r\n"));
  const std::string learned = dir.path() + "learned.txt";

  LoadedCounts first = LoadCounts(dir.path() + "base.txt", learned);  // nothing learned yet
  EXPECT_TRUE(first.baseProblem.empty() && first.learnedProblem.empty());
  first.counts.learnText(W("Кот спит. Пёс спит."));
  SaveLearnedCounts(first.counts, first.onDisk, learned);

  LoadedCounts again = LoadCounts(dir.path() + "base.txt", learned);
  EXPECT_EQ(again.counts.userCount(W("пёс")), 1);
  EXPECT_EQ(Best(again.counts, "к"), std::vector<std::string>{"кот"});

  dir.put("learned.txt", "tarvil learned 1\r\nw\t\xea\xee\xf2\r\n");  // a count is missing
  LoadedCounts damaged = LoadCounts(dir.path() + "missing-base.txt", learned);
  EXPECT_FALSE(damaged.baseProblem.empty());
  EXPECT_FALSE(damaged.learnedProblem.empty());
  EXPECT_EQ(damaged.keptAside, learned + ".bad");
  EXPECT_FALSE(dir.exists("learned.txt"));
  EXPECT_TRUE(dir.exists("learned.txt.bad"));
  EXPECT_FALSE(damaged.counts.hasLearned());
}

namespace {

// A copy of the program: its counts and what it knows of the learned file.
struct Copy {
  Suggestions counts;
  LearnedOnDisk onDisk;
  explicit Copy(const std::string& learned) {
    LoadedCounts loaded = LoadCounts("/nonexistent-base", learned);
    counts = std::move(loaded.counts);
    onDisk = std::move(loaded.onDisk);
  }
  void save(const std::string& learned) { SaveLearnedCounts(counts, onDisk, learned); }
};

}  // namespace

TEST(CountsFiles, CopiesSharingTheFileKeepEachOthersWordsAndForgettingStillForgets) {
  test::TempProgramDir dir;
  const std::string learned = dir.path() + "learned.txt";
  dir.put("learned.txt", W("tarvil learned 1\r\nw\tкот\t2\r\n"));
  Copy a(learned), b(learned);
  a.counts.learn(W("альфа"), W("кот"));
  a.counts.learn(W("кот"), "");
  b.counts.learn(W("бета"), "");
  b.counts.learn(W("кот"), "");
  a.save(learned);
  b.save(learned);  // closes last

  Copy check(learned);
  EXPECT_EQ(check.counts.userCount(W("альфа")), 1);
  EXPECT_EQ(check.counts.userCount(W("бета")), 1);
  EXPECT_EQ(check.counts.userCount(W("кот")), 4);  // 2 read by both, one more in each
  std::vector<std::string_view> next;
  check.counts.followers(W("кот"), 8, next);
  EXPECT_EQ(next.size(), 1u);
  EXPECT_EQ(b.counts.userCount(W("альфа")), 1);  // the other copy's word is offered here too
  // Written again without anything new: nothing is counted twice.
  a.counts.learn(W("гамма"), "");
  a.save(learned);
  b.save(learned);
  EXPECT_EQ(Copy(learned).counts.userCount(W("кот")), 4);

  // «Забыть выученное» in one copy: the other keeps only what it learns after that.
  a.counts.forgetLearned();
  a.onDisk.replace = true;
  a.save(learned);
  b.counts.learn(W("дельта"), "");
  b.save(learned);
  Copy after(learned);
  EXPECT_EQ(after.counts.userCount(W("дельта")), 1);
  for (const char* gone : {"кот", "альфа", "бета", "гамма"}) {
    EXPECT_EQ(after.counts.userCount(W(gone)), 0) << gone;
    EXPECT_EQ(b.counts.userCount(W(gone)), 0) << gone;
  }
}

TEST(CountsFiles, NeverWritesFewerEntriesThanReadUnlessHalvedOrForgotten) {
  test::TempProgramDir dir;
  const std::string learned = dir.path() + "learned.txt";
  const std::string read = W("tarvil learned 1\r\nw\tкот\t2\r\nw\tпёс\t1\r\np\tкот\tпёс\t1\r\n");
  dir.put("learned.txt", read);
  Copy copy(learned);
  copy.counts = Suggestions();  // the counts in memory lost
  copy.counts.learn(W("ёж"), "");
  EXPECT_THROW(copy.save(learned), Error);
  EXPECT_EQ(dir.get("learned.txt"), read);

  // Halving drops the rare words: that write goes through.
  std::string full = "tarvil learned 1\r\n";
  const std::string letters = W("абвгдежзиклмнопрстуфхцчшщэюя");
  for (std::size_t n = 0; n < Suggestions::kMaxLearnedWords; ++n) {
    std::string word;
    for (std::size_t i = 0, v = n; i < 4; ++i, v /= letters.size()) word += letters[v % letters.size()];
    full += "w\t" + word + "\t1\r\n";
  }
  dir.put("learned.txt", full);
  Copy halved(learned);
  const std::size_t before = halved.counts.learnedEntries();
  halved.counts.learn(W("новое"), "");  // one word more than is kept: all halved, the ones gone
  halved.counts.learn(W("новое"), "");
  ASSERT_LT(halved.counts.learnedEntries(), before);
  halved.save(learned);
  EXPECT_EQ(Copy(learned).counts.learnedEntries(), halved.counts.learnedEntries());
  EXPECT_EQ(Copy(learned).counts.userCount(W("новое")), 1);
}

TEST(CountsFiles, AFileDamagedSinceItWasReadIsSetAsideNotOverwritten) {
  test::TempProgramDir dir;
  const std::string learned = dir.path() + "learned.txt";
  Copy copy(learned);
  copy.counts.learn(W("кот"), "");
  dir.put("learned.txt", std::string("\x01\x02 binary", 9));
  EXPECT_EQ(SaveLearnedCounts(copy.counts, copy.onDisk, learned), learned + ".bad");
  EXPECT_EQ(dir.get("learned.txt.bad"), std::string("\x01\x02 binary", 9));
  EXPECT_EQ(Copy(learned).counts.userCount(W("кот")), 1);
}
