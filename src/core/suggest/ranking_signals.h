#pragma once
// The kinds of evidence that rank smart suggestions, one class each. A signal
// gives a word a standing of its own (part of its score whatever came before,
// kept in the tree of best scores) or lifts words for the moment (after the
// previous word, among the words typed lately), or both. A new kind of evidence
// is one more class here and one line in RankingSignalSet's constructor.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "suggest/suggestions.h"

namespace tarvil {

// What the list is filled for.
struct RankingQuery {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::string_view key;            // the typed letters as a word key
  std::uint32_t previous = kNone;  // the word before, or kNone
  double total = 0;                // the standing of all words together
  // The words that begin with `key`: runs of entries, [first, last).
  std::pair<const std::uint32_t*, const std::uint32_t*> runs[2] = {};
  std::size_t runSize() const { return (runs[0].second - runs[0].first) + (runs[1].second - runs[1].first); }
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
  explicit Lifts(std::size_t entries) : at_(entries, UINT32_MAX) {}
  void raise(std::uint32_t entry, double by) {
    if (entry >= at_.size()) at_.resize(entry + 1, UINT32_MAX);
    if (at_[entry] != UINT32_MAX) {
      lifts_[at_[entry]].score += by;
      return;
    }
    at_[entry] = static_cast<std::uint32_t>(lifts_.size());
    lifts_.push_back({by, entry});
  }
  bool lifted(std::uint32_t entry) const { return entry < at_.size() && at_[entry] != UINT32_MAX; }
  std::vector<Lift>& all() { return lifts_; }

 private:
  std::vector<Lift> lifts_;
  std::vector<std::uint32_t> at_;  // entry -> place in lifts_
};

class RankingSignal {
 public:
  virtual ~RankingSignal() = default;
  virtual std::unique_ptr<RankingSignal> copy() const = 0;
  // The word's own part of its score.
  virtual double standing(const Suggestions::Entry&) const { return 0; }
  // The standing of all words together (what a share is taken of).
  virtual double totalStanding(const Suggestions&) const { return 0; }
  // Raises (or lowers), through `lifts`, words that begin with query.key.
  virtual void lift(const Suggestions&, const RankingQuery&, Lifts&) const {}
  // The counts changed as a whole (loaded, learned from a text, forgotten).
  virtual void recount(const Suggestions&) {}
};

template <class Self>
class CopyableSignal : public RankingSignal {
 public:
  std::unique_ptr<RankingSignal> copy() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

// How often the word occurs in the shipped base counts.
class BaseWordCounts : public CopyableSignal<BaseWordCounts> {
 public:
  double standing(const Suggestions::Entry& word) const override { return word.base; }
  double totalStanding(const Suggestions& counts) const override { return counts.baseTotal(); }
};

// How often the user typed the word or met it in texts taught.
class LearnedWordCounts : public CopyableSignal<LearnedWordCounts> {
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
class FollowerCounts : public CopyableSignal<FollowerCounts> {
 public:
  void lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const override;
};

// The words typed lately, the latest weighing most.
class RecentWords : public CopyableSignal<RecentWords> {
 public:
  void lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const override;
};

// Neighbouring words agree in their endings («хорошая погода», «в окне»): the
// previous word's last letters make some last letters of the next word likelier
// than others. Learned from all counted pairs, so it also ranks forms never
// seen together. Each word that begins with the letters is scored times
// P(ending | previous ending) / P(ending).
class EndingAgreement : public CopyableSignal<EndingAgreement> {
 public:
  static constexpr int kPreviousLetters = 3;
  static constexpr int kNextLetters = 2;
  // Pseudo-count of the ending's share of all words: an ending of the previous
  // word met with few pairs is trusted as little.
  static constexpr double kPrior = 100;
  // Beginnings shared by more words than this are not weighed (a letter or two:
  // too many words for a key press; the counts decide there).
  static constexpr std::size_t kMaxWords = 1000;

  void lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const override;
  void recount(const Suggestions& counts) override;

 private:
  struct Cell {
    std::uint16_t next;
    float count;
  };
  struct Row {
    std::vector<Cell> cells;  // by next ending
    double total = 0;
  };
  std::vector<Row> rows_;      // by previous ending
  std::vector<float> shares_;  // by next ending: its share of all followers
};

}  // namespace tarvil
