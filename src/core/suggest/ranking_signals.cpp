#include "suggest/ranking_signals.h"

#include <algorithm>

namespace tarvil {

void FollowerCounts::lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const {
  if (query.previous == RankingQuery::kNone || Suggestions::kPairWeight <= 0) return;
  const std::vector<Suggestions::Follower>* followers = counts.followersOf(query.previous);
  if (!followers) return;
  const double share = Suggestions::kPairWeight * query.total / std::max(1.0, counts.standing(query.previous));
  for (const Suggestions::Follower& f : *followers)
    if (query.begins(counts, f.entry) && f.score() > 0) lifts.raise(f.entry, share * f.score());
}

void RecentWords::lift(const Suggestions& counts, const RankingQuery& query, Lifts& lifts) const {
  const std::size_t kept = counts.recentKept();
  if (Suggestions::kRecentWeight <= 0 || kept == 0) return;
  double weight = 1, norm = 0;
  for (std::size_t age = 0; age < kept; ++age, weight *= Suggestions::kRecentDecay) norm += weight;
  weight = Suggestions::kRecentWeight * query.total / norm;
  for (std::size_t age = 0; age < kept; ++age, weight *= Suggestions::kRecentDecay) {
    const std::uint32_t entry = counts.recentEntry(age);
    if (query.begins(counts, entry)) lifts.raise(entry, weight);
  }
}

const std::vector<std::shared_ptr<const RankingSignal>>& RankingSignals() {
  static const std::vector<std::shared_ptr<const RankingSignal>> signals{
      std::make_shared<BaseWordCounts>(),
      std::make_shared<LearnedWordCounts>(),
      std::make_shared<FollowerCounts>(),
      std::make_shared<RecentWords>(),
  };
  return signals;
}

}  // namespace tarvil
