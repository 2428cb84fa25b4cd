#pragma once
// What smart suggestions know: how often each word and each pair of words
// occurs, from the shipped base counts and from what the user types or teaches.
// Words are code page 1251. The best words for a beginning come out in score
// order without sorting every word that shares it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvil {

class RankingSignal;

// The signals a Suggestions ranks by (ranking_signals.h): its own copies, as
// some keep tables made from its counts.
class RankingSignalSet {
 public:
  RankingSignalSet();
  RankingSignalSet(const RankingSignalSet& other);
  RankingSignalSet& operator=(const RankingSignalSet& other);
  RankingSignalSet(RankingSignalSet&& other) noexcept;
  RankingSignalSet& operator=(RankingSignalSet&& other) noexcept;
  ~RankingSignalSet();
  const std::vector<std::unique_ptr<RankingSignal>>& all() const { return signals_; }

 private:
  std::vector<std::unique_ptr<RankingSignal>> signals_;
};

class Suggestions {
 public:
  // One count of the user's weighs as much as one of the base counts: what the
  // user taught or typed long ago widens the counts without drowning them, so
  // learning texts of one kind never costs key strokes on another; the text at
  // hand comes first through the words typed lately (kRecentWeight).
  static constexpr double kUserWeight = 1.0;
  // A word no dictionary holds is offered once the user has typed it this often
  // (a slip typed once is not).
  static constexpr double kTimesToOffer = 2;
  // How much a word following the previous word counts against the word alone:
  // the pair's share of the previous word's followers is added to the word's
  // share of all words, times this.
  static constexpr double kPairWeight = 3.0;
  // The words typed lately (learn(), not learnText()) count more: the last
  // kRecentWords, each weighing kRecentDecay times the one after it, together
  // kRecentWeight times as much as all the counts.
  static constexpr double kRecentWeight = 1.0;
  static constexpr double kRecentDecay = 0.998;
  static constexpr std::size_t kRecentWords = 2000;
  // The learned counts are bounded: past these sizes they decay (halve) and
  // the smallest are forgotten.
  static constexpr std::size_t kMaxLearnedWords = 60000;
  static constexpr std::size_t kMaxFollowers = 200;  // next words kept per word

  // Base counts: lines "word<TAB>count" and "word word<TAB>count" (a pair).
  // Lines that do not read are skipped. Replaces earlier base counts.
  void loadBase(std::string_view bytes);
  // The user's learned counts as written by learnedBytes(). Throws Error when
  // the bytes are not such a file (nothing is changed then).
  void loadLearned(std::string_view bytes);
  std::string learnedBytes() const;
  // Adds what `other` has learned (typed while these counts were loading).
  void mergeLearned(const Suggestions& other);
  void forgetLearned();
  bool hasLearned() const { return learnedWords_ > 0; }
  // Learned words and learned pairs: the lines learnedBytes() writes.
  std::size_t learnedEntries() const;
  // Adds, word by word and pair by pair, what `now` has learned beyond `then`
  // (a count that went down, as by halving, goes down here too, never below 0).
  // Without `searchable` the order for best() is not rebuilt: for counts that
  // are only compared and written.
  void addLearnedDifference(const Suggestions& now, const Suggestions& then, bool searchable = true);
  // Goes up each time the learned counts are halved (see kMaxLearnedWords).
  std::uint64_t halvings() const { return halvings_; }

  // `word` was typed (or picked) after `previous` (empty: none). Letters only.
  void learn(std::string_view word, std::string_view previous);
  // Learns every word of a text (code page 1251); pairs do not cross a sentence
  // end or a line break. Faster than learn() word by word: one rebuild at the end.
  void learnText(std::string_view text);

  // The best words whose letters begin with `typed` (case, ё/е and non-letters
  // aside), best first, ties in the list's order: the first `count` after
  // skipping `skip`. Each is given as spelled when first counted.
  void best(std::string_view typed, std::size_t skip, std::size_t count,
            std::vector<std::string_view>& out) const;
  // The same, taking only the words `accept` says yes to: one walk however
  // many it turns down.
  // With `previous` (the word before, empty: none), the words that often follow
  // it come earlier.
  void best(std::string_view typed, std::size_t count, const std::function<bool(std::string_view)>& accept,
            std::vector<std::string_view>& out, std::string_view previous = {}) const;
  // The likeliest words after `previous`, best first: as best() ranks them
  // with nothing typed yet (its followers, the words typed lately, the words
  // alone).
  void next(std::string_view previous, std::size_t count, std::vector<std::string_view>& out) const;
  // The words counted after `previous` (typed, taught or in the base counts),
  // most often first.
  void followers(std::string_view previous, std::size_t count, std::vector<std::string_view>& out) const;
  // The user's own count of `word` (0 when never typed): such a word is offered
  // even when no dictionary holds it.
  double userCount(std::string_view word) const;
  // Whether a word no dictionary holds may be offered: typed kTimesToOffer times.
  bool typedOften(std::string_view word) const { return userCount(word) >= kTimesToOffer; }

  std::size_t size() const { return entries_.size(); }
  // Folds the words first learned since the last rebuild into the tree of best
  // scores (a walk over every word). learn() leaves new words aside, so a key
  // press never pays for it, and folds them in itself only once kMaxFresh have
  // gathered; an idle moment may call this earlier.
  void settle();
  static constexpr std::size_t kMaxFresh = 4096;
  // Goes up with every change of the learned counts (to know when to write them).
  std::uint64_t changes() const { return changes_; }

  // What the ranking signals read.
  struct Entry {
    std::string word;  // spelled as first met
    std::string key;   // letters, lower case, ё as е
    double base = 0;
    double user = 0;
  };
  struct Follower {
    std::uint32_t entry;
    double base;
    double user;
    double score() const { return base + kUserWeight * user; }
  };
  const Entry& entry(std::uint32_t index) const { return entries_[index]; }
  // The words counted after `entry` (none: null).
  const std::vector<Follower>* followersOf(std::uint32_t entry) const;
  // The word's score apart from what came before it: its signals' standing.
  double standing(std::uint32_t entry) const;
  const std::unordered_map<std::uint32_t, std::vector<Follower>>& allFollowers() const { return followers_; }
  std::size_t entryCount() const { return entries_.size(); }
  double baseTotal() const { return baseTotal_; }
  double userTotal() const { return userTotal_; }
  // The words typed lately: how many are kept, and each by age (0: the latest).
  std::size_t recentKept() const { return std::min(recent_.size(), recentCount_); }
  std::uint32_t recentEntry(std::size_t age) const {
    return recent_[(recentCount_ - 1 - age) % recent_.size()];
  }

 private:
  std::uint32_t entryOf(std::string_view word, bool create);
  void addUserCount(std::uint32_t entry, double count);
  Follower* followerOf(std::uint32_t previous, std::uint32_t next);
  double userPairCount(std::string_view previous, std::string_view next) const;
  void addFollower(std::uint32_t previous, std::uint32_t next, double base, double user);
  void learnCounted(std::string_view word, std::string_view previous, bool rebuild);
  void decayIfFull();
  void rebuild();                                        // order and tree from scratch
  bool ordered(std::uint32_t a, std::uint32_t b) const;  // a before b in the order
  bool isFresh(std::uint32_t entry) const { return entry >= positionOf_.size(); }
  void updateTree(std::size_t position);
  void buildTree();

  RankingSignalSet signals_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::uint32_t> byFolded_;  // lower-case word -> entry
  std::vector<std::uint32_t> order_;                         // entries by key, then word
  std::vector<std::uint32_t> positionOf_;                    // entry -> place in order_
  std::vector<std::uint32_t> fresh_;                         // entries new since the tree was built, in order
  std::vector<double> tree_;  // max score over ranges of order_, a heap of 2 * leaves
  std::size_t leaves_ = 0;
  std::unordered_map<std::uint32_t, std::vector<Follower>> followers_;
  std::size_t learnedWords_ = 0;
  double baseTotal_ = 0, userTotal_ = 0;  // sums of the words' counts
  std::vector<std::uint32_t> recent_;     // entries typed lately, a ring
  std::size_t recentCount_ = 0;           // words ever put in the ring
  std::uint64_t changes_ = 0;
  std::uint64_t halvings_ = 0;
};

// A word as counted: a capital only at its start is the sentence's, not the
// word's ("Там" counts as "там"); "ООН" and "iPhone" stay as they are.
std::string CountedSpelling(std::string_view word);

}  // namespace tarvil
