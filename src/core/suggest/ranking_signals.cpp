/*
 * Implements the signals that lift words for one fill, and the container RankingSignalSet.
 * FollowerCounts and RecentWords turn pair counts and the recent-word ring into extra score,
 * scaled by query.total so lifts sit on the same scale as standings. EndingAgreement lifts nothing
 * until recount has built, from all follower pairs, its rows by previous ending and its shares by
 * next ending; lift then reads them by binary search. RankingSignalSet owns one instance of each
 * signal, in the order its constructor adds them, and copies them deeply through copy().
 */
#include "suggest/ranking_signals.h"

#include <algorithm>

namespace tarvil {

void FollowerCounts::lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const {
  if (query.previous == RankingQuery::kNone || Suggestions::kPairWeight <= 0) return;
  const std::vector<Suggestions::Follower>* followers = counts.followersOf(query.previous);
  if (!followers) return;
  // The pair's score as a share of the previous word's standing, times the standing of all words,
  // puts the lift on the scale of standings. With weight w, total 1000, a previous word standing
  // at 50 and a follower score of 5, the lift is 100w. max(1.0, …) keeps a previous word without
  // standing from dividing by zero.
  const double share =
      Suggestions::kPairWeight * query.total / std::max(1.0, counts.standing(query.previous));
  for (const Suggestions::Follower& f : *followers)
    if (query.begins(counts, f.entry) && f.score() > 0) lifts.raise(f.entry, share * f.score());
}

void RecentWords::lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const {
  const std::size_t kept = counts.recentKept();
  if (Suggestions::kRecentWeight <= 0 || kept == 0) return;
  double weight = 1, norm = 0;
  // Age 0 is the latest word. The weights fall geometrically and norm is their sum, so the lifts
  // of all kept slots add up to kRecentWeight * total. A word held in several slots is raised once
  // per slot, and Lifts adds the amounts.
  for (std::size_t age = 0; age < kept; ++age, weight *= Suggestions::kRecentDecay) norm += weight;
  weight = Suggestions::kRecentWeight * query.total / norm;
  for (std::size_t age = 0; age < kept; ++age, weight *= Suggestions::kRecentDecay) {
    const std::uint32_t entry = counts.recentEntry(age);
    if (query.begins(counts, entry)) lifts.raise(entry, weight);
  }
}

namespace {

constexpr int kLetters = 34;  // а…я (ё as е), any other letter, none (a shorter word)

// The last `letters` letters of a word key as one number.
int EndingOf(const std::string& key, int letters) {
  int ending = 0;
  for (int i = 0; i < letters; ++i) {
    int letter = kLetters - 1;
    if (key.size() > static_cast<std::size_t>(i)) {
      const auto c = static_cast<unsigned char>(key[key.size() - 1 - i]);
      // Bytes from 0xE0 up give 0 to 31, any other byte gives kLetters-2, and positions past a
      // short key give kLetters-1. The last letter is the most significant digit: a one-byte key
      // 0xE0 with letters 2 gives 0 × 34 + 33 = 33.
      letter = c >= 0xE0 ? c - 0xE0 : kLetters - 2;
    }
    ending = ending * kLetters + letter;
  }
  return ending;
}

// Endings(letters) is 34 to the power of letters: 39304 rows for three previous letters and 1156
// next endings. The latter must stay below 65536 because Cell::next is 16-bit.
constexpr int Endings(int letters) { return letters == 0 ? 1 : kLetters * Endings(letters - 1); }

}  // namespace

void EndingAgreement::recount(const Suggestions& counts) {
  rows_.assign(Endings(kPreviousLetters), Row());
  shares_.assign(Endings(kNextLetters), 0);
  // Shares are summed in double and converted to float only after dividing by the total.
  std::vector<double> shares(shares_.size(), 0);
  double total = 0;
  // Only pairs with a positive score count. Each one adds to its row, to the row total and to the
  // next ending's overall share.
  for (const auto& [previous, list] : counts.allFollowers()) {
    Row& row = rows_[EndingOf(counts.entry(previous).key, kPreviousLetters)];
    for (const Suggestions::Follower& f : list) {
      const double count = f.score();
      if (count <= 0) continue;
      const auto next = static_cast<std::uint16_t>(EndingOf(counts.entry(f.entry).key, kNextLetters));
      row.cells.push_back({next, static_cast<float>(count)});
      row.total += count;
      shares[next] += count;
      total += count;
    }
  }
  for (std::size_t n = 0; n < shares.size(); ++n)
    shares_[n] = total > 0 ? static_cast<float>(shares[n] / total) : 0;
  // Cells arrive in the order the pairs are met, so each row is sorted by next ending and equal
  // endings are merged; lift's lower_bound depends on this.
  for (Row& row : rows_) {
    std::sort(row.cells.begin(), row.cells.end(),
              [](const Cell& a, const Cell& b) { return a.next < b.next; });
    std::vector<Cell> merged;
    for (const Cell& c : row.cells)
      if (!merged.empty() && merged.back().next == c.next)
        merged.back().count += c.count;
      else
        merged.push_back(c);
    merged.shrink_to_fit();
    row.cells = std::move(merged);
  }
}

void EndingAgreement::lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const {
  // rows_ stays empty until recount has run.
  if (query.previous == RankingQuery::kNone || rows_.empty()) return;
  const std::size_t words = query.runSize();
  if (words == 0 || words > kMaxWords) return;
  // A slip typed once says nothing of what follows.
  const Suggestions::Entry& previous = counts.entry(query.previous);
  // The previous word is trusted only when it has base counts or at least kTimesToOffer learned
  // uses.
  if (previous.base <= 0 && previous.user < Suggestions::kTimesToOffer) return;
  const Row& row = rows_[EndingOf(previous.key, kPreviousLetters)];
  if (row.total <= 0) return;
  for (const auto& run : query.runs)
    for (const std::uint32_t* e = run.first; e != run.second; ++e) {
      const int next = EndingOf(counts.entry(*e).key, kNextLetters);
      const double share = shares_[next];
      // Endings never met as a follower have share 0 and are skipped, which also keeps the
      // division below defined.
      if (share <= 0) continue;
      const auto cell = std::lower_bound(row.cells.begin(), row.cells.end(), next,
                                         [](const Cell& c, int n) { return c.next < n; });
      const double seen = cell != row.cells.end() && cell->next == next ? cell->count : 0;
      // This is a smoothed P(ending | previous ending) divided by P(ending). With kPrior 100,
      // share 0.1, a row total of 100 and 30 pairs seen, (30 + 10) / 200 / 0.1 = 2; with none seen
      // the factor is 0.5. Rows with few pairs stay near 1.
      const double factor = (seen + kPrior * share) / (row.total + kPrior) / share;
      // Once best() adds the standing, the word scores standing × factor; a factor below 1 lowers
      // it.
      lifts.raise(*e, counts.standing(*e) * (factor - 1));
    }
}

RankingSignalSet::RankingSignalSet() {
  signals_.push_back(std::make_unique<BaseWordCounts>());
  signals_.push_back(std::make_unique<LearnedWordCounts>());
  signals_.push_back(std::make_unique<FollowerCounts>());
  signals_.push_back(std::make_unique<RecentWords>());
  signals_.push_back(std::make_unique<EndingAgreement>());
}

RankingSignalSet::RankingSignalSet(const RankingSignalSet& other) {
  // Each signal is cloned through copy(), so the copy owns its own signals and their state,
  // including the ending tables.
  for (const auto& signal : other.signals_) signals_.push_back(signal->copy());
}

RankingSignalSet& RankingSignalSet::operator=(const RankingSignalSet& other) {
  // Builds a copy and then move-assigns it, so the signals are cloned as in the copy constructor.
  if (this != &other) *this = RankingSignalSet(other);
  return *this;
}

RankingSignalSet::RankingSignalSet(RankingSignalSet&& other) noexcept = default;
RankingSignalSet& RankingSignalSet::operator=(RankingSignalSet&& other) noexcept = default;
RankingSignalSet::~RankingSignalSet() = default;

}  // namespace tarvil
