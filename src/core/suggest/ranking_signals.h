#pragma once
// The kinds of evidence that rank smart suggestions, one class each. A signal
// gives a word a standing of its own (part of its score whatever came before,
// kept in the tree of best scores) or lifts words for the moment (after the
// previous word, among the words typed lately), or both. A new kind of evidence
// is one more class here and one line in RankingSignals().

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "suggest/suggestions.h"

namespace tarvil {

// What the list is filled for.
struct RankingQuery {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::string_view key;             // the typed letters as a word key
  std::uint32_t previous = kNone;   // the word before, or kNone
  double total = 0;                 // the standing of all words together
  bool begins(const Suggestions& counts, std::uint32_t entry) const {
    return counts.entry(entry).key.compare(0, key.size(), key) == 0;
  }
};

// The words lifted for one fill and by how much; each word once.
class Lifts {
 public:
  struct Lift {
    double score;
    std::uint32_t entry;
  };
  void raise(std::uint32_t entry, double by) {
    for (Lift& l : lifts_)
      if (l.entry == entry) {
        l.score += by;
        return;
      }
    lifts_.push_back({by, entry});
  }
  std::vector<Lift>& all() { return lifts_; }

 private:
  std::vector<Lift> lifts_;
};

class RankingSignal {
 public:
  virtual ~RankingSignal() = default;
  // The word's own part of its score.
  virtual double standing(const Suggestions::Entry&) const { return 0; }
  // The standing of all words together (what a share is taken of).
  virtual double totalStanding(const Suggestions&) const { return 0; }
  // Raises, through `lifts`, words that begin with query.key.
  virtual void lift(const Suggestions&, const RankingQuery&, Lifts&) const {}
};

// How often the word occurs in the shipped base counts.
class BaseWordCounts : public RankingSignal {
 public:
  double standing(const Suggestions::Entry& word) const override { return word.base; }
  double totalStanding(const Suggestions& counts) const override { return counts.baseTotal(); }
};

// How often the user typed the word or met it in texts taught.
class LearnedWordCounts : public RankingSignal {
 public:
  double standing(const Suggestions::Entry& word) const override {
    return Suggestions::kUserWeight * word.user;
  }
  double totalStanding(const Suggestions& counts) const override {
    return Suggestions::kUserWeight * counts.userTotal();
  }
};

// The words that follow the previous word: the pair's share of its followers,
// against the word's share of all words.
class FollowerCounts : public RankingSignal {
 public:
  void lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const override;
};

// The words typed lately, the latest weighing most.
class RecentWords : public RankingSignal {
 public:
  void lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const override;
};

// The signals smart suggestions rank by, in the order they are asked.
const std::vector<std::shared_ptr<const RankingSignal>>& RankingSignals();

}  // namespace tarvil
