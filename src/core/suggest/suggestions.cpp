/*
 * Keeps the counted words and word pairs behind smart suggestions and answers prefix queries over
 * them. An entry holds a word, its key and its base and user counts, and byFolded_ finds it by
 * lowercase spelling. followers_ maps an entry to the words counted after it, and recent_ is a
 * ring of the latest learned words. order_ lists entries by key and then by word, and tree_ is a
 * max tree of standings over that order, so best() finds a prefix's run by binary search and takes
 * its words best first. Words learned one at a time wait in fresh_ until settle() merges them in.
 * Every bulk change ends with rebuild(), which recomputes totals, order, tree and the signals'
 * tables.
 */
#include "suggest/suggestions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <queue>

#include "dictionaries/word_list.h"
#include "suggest/ranking_signals.h"
#include "system/error.h"
#include "text/cp1251.h"
#include "text/lines.h"
#include "texts/suggestions.h"

namespace tarvil {

namespace {

constexpr std::string_view kHeader = "tarvil learned 1";

std::string Folded(std::string_view word) { return cp1251::Lower(word); }

bool IsLetter(char c) { return cp1251::IsLetter(static_cast<unsigned char>(c)); }

// "name<TAB>count": false when the count is not a number.
bool SplitCount(std::string_view line, std::string_view& name, double& count) {
  // rfind finds the last tab, so a name may itself hold tabs, as a pair line's two words do; a tab
  // at 0 means an empty name and is refused.
  const std::size_t tab = line.rfind('\t');
  if (tab == std::string_view::npos || tab == 0) return false;
  name = line.substr(0, tab);
  const std::string number(line.substr(tab + 1));
  char* end = nullptr;
  count = std::strtod(number.c_str(), &end);
  // The whole rest must parse, be finite and not be negative: "x\t12.5" gives 12.5, while "x\t",
  // "x\t-1" and "x\t3a" fail.
  return !number.empty() && end == number.c_str() + number.size() && std::isfinite(count) && count >= 0;
}

}  // namespace

// Lowers the first letter only when every later letter is already lower case. A word capitalised
// at the start of a sentence is thus counted as its ordinary form: «Дом» becomes «дом», while
// «ООН» keeps its spelling.
std::string CountedSpelling(std::string_view word) {
  std::string out(word);
  for (std::size_t i = 1; i < out.size(); ++i)
    if (cp1251::ToLower(static_cast<unsigned char>(out[i])) != static_cast<unsigned char>(out[i])) return out;
  if (!out.empty()) out[0] = static_cast<char>(cp1251::ToLower(static_cast<unsigned char>(out[0])));
  return out;
}

double Suggestions::standing(std::uint32_t entry) const {
  double score = 0;
  for (const auto& signal : signals_.all()) score += signal->standing(entries_[entry]);
  return score;
}

const std::vector<Suggestions::Follower>* Suggestions::followersOf(std::uint32_t entry) const {
  const auto list = followers_.find(entry);
  return list == followers_.end() ? nullptr : &list->second;
}

// The first spelling met is kept as the entry's word, and later spellings differing only in case
// share it. A new entry is appended outside order_ and the tree, so the caller must put it in
// fresh_ or call rebuild() before best() can find it.
std::uint32_t Suggestions::entryOf(std::string_view word, bool create) {
  std::string folded = Folded(word);
  const auto found = byFolded_.find(folded);
  if (found != byFolded_.end()) return found->second;
  if (!create) return UINT32_MAX;
  const auto index = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back({std::string(word), WordKey(word), 0, 0});
  byFolded_.emplace(std::move(folded), index);
  return index;
}

void Suggestions::addUserCount(std::uint32_t entry, double count) {
  Entry& e = entries_[entry];
  // learnedWords_ counts the entries whose user count is positive, so it grows only on a word's
  // first count.
  if (e.user == 0 && count > 0) ++learnedWords_;
  e.user += count;
  userTotal_ += count;
}

void Suggestions::addFollower(std::uint32_t previous, std::uint32_t next, double base, double user) {
  std::vector<Follower>& list = followers_[previous];
  for (Follower& f : list)
    if (f.entry == next) {
      f.base += base;
      f.user += user;
      return;
    }
  // Below kMaxFollowers a new pair is simply appended.
  if (list.size() < kMaxFollowers) {
    list.push_back({next, base, user});
    return;
  }
  // Full: the new word takes the place of the weakest when it would outrank it.
  auto weakest = std::min_element(list.begin(), list.end(),
                                  [](const Follower& a, const Follower& b) { return a.score() < b.score(); });
  const Follower candidate{next, base, user};
  // Ties go to the newcomer. A candidate scoring less than the weakest is dropped along with its
  // counts.
  if (weakest->score() <= candidate.score()) *weakest = candidate;
}

void Suggestions::loadBase(std::string_view bytes) {
  // Base counts are zeroed first, so loading again replaces them instead of adding to them;
  // learned counts stay.
  for (Entry& e : entries_) e.base = 0;
  for (auto& [previous, list] : followers_)
    for (Follower& f : list) f.base = 0;
  std::vector<std::pair<std::string_view, double>> pairs;
  for (std::string_view line : SplitLines(bytes)) {
    std::string_view name;
    double count = 0;
    if (!SplitCount(line, name, count)) continue;
    // A name holding a space is a pair, kept until every word line is read so that both words
    // exist. A pair naming a word without its own line is dropped, since entryOf is told not to
    // create entries. Lines that fail SplitCount are skipped without an error.
    if (name.find(' ') != std::string_view::npos) {
      pairs.emplace_back(name, count);
      continue;
    }
    if (WordKey(name).empty()) continue;
    entries_[entryOf(name, true)].base += count;
  }
  for (auto [name, count] : pairs) {
    const std::size_t space = name.find(' ');
    const std::uint32_t a = entryOf(name.substr(0, space), false);
    const std::uint32_t b = entryOf(name.substr(space + 1), false);
    if (a != UINT32_MAX && b != UINT32_MAX) addFollower(a, b, count, 0);
  }
  rebuild();
}

void Suggestions::loadLearned(std::string_view bytes) {
  const auto lines = SplitLines(bytes);
  // The first line must be exactly kHeader.
  if (lines.empty() || lines[0] != kHeader) throw Error(texts::LearnedFileWithoutHeader(kHeader));
  struct Word {
    std::string_view word;
    double count;
  };
  struct Pair {
    std::string_view previous, next;
    double count;
  };
  std::vector<Word> words;
  std::vector<Pair> pairs;
  // Every line is checked before anything changes, so a bad line throws with its one-based line
  // number while the learned counts are still intact. Lines read "w<TAB>word<TAB>count" or
  // "p<TAB>previous<TAB>next<TAB>count", and empty lines are skipped.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view name;
    double count = 0;
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    if (line.size() < 3 || line[1] != '\t' || !SplitCount(line.substr(2), name, count))
      throw Error(texts::LearnedFileBadLine(i + 1));
    if (line[0] == 'w' && !WordKey(name).empty()) {
      words.push_back({name, count});
    } else if (line[0] == 'p' && name.find('\t') != std::string_view::npos) {
      const std::size_t tab = name.find('\t');
      pairs.push_back({name.substr(0, tab), name.substr(tab + 1), count});
    } else {
      throw Error(texts::LearnedFileBadLine(i + 1));
    }
  }
  // Loading replaces the learned counts and clears the recent words. Unlike base pairs, learned
  // pairs create any entries they name.
  forgetLearned();
  ++changes_;
  for (const Word& w : words) addUserCount(entryOf(w.word, true), w.count);
  for (const Pair& p : pairs) {
    const std::uint32_t a = entryOf(p.previous, true), b = entryOf(p.next, true);
    addFollower(a, b, 0, p.count);
  }
  rebuild();
}

std::string Suggestions::learnedBytes() const {
  std::string out(kHeader);
  out += "\r\n";
  char number[32];
  auto count = [&](double c) {
    // Counts are written with up to six significant digits, so halved values such as 2.5 are
    // written as they are.
    std::snprintf(number, sizeof number, "%.6g", c);
    return std::string_view(number);
  };
  for (const Entry& e : entries_)
    if (e.user > 0) out.append("w\t").append(e.word).append("\t").append(count(e.user)).append("\r\n");
  for (const auto& [previous, list] : followers_)
    for (const Follower& f : list)
      if (f.user > 0)
        out.append("p\t")
            .append(entries_[previous].word)
            .append("\t")
            .append(entries_[f.entry].word)
            .append("\t")
            .append(count(f.user))
            .append("\r\n");
  return out;
}

void Suggestions::mergeLearned(const Suggestions& other) {
  // Entries are matched by spelling, not index, because the two objects number their words
  // independently.
  if (!other.hasLearned()) return;
  for (const Entry& e : other.entries_)
    if (e.user > 0) addUserCount(entryOf(e.word, true), e.user);
  for (const auto& [previous, list] : other.followers_)
    for (const Follower& f : list)
      if (f.user > 0)
        addFollower(entryOf(other.entries_[previous].word, true), entryOf(other.entries_[f.entry].word, true),
                    0, f.user);
  ++changes_;
  rebuild();
  // Merging can push the learned words over the limit, so a halving may follow.
  decayIfFull();
}

std::size_t Suggestions::learnedEntries() const {
  // Each learned word and each pair with a positive user count is one entry; SaveLearnedCounts
  // compares this number before writing.
  std::size_t entries = learnedWords_;
  for (const auto& [previous, list] : followers_)
    for (const Follower& f : list) entries += f.user > 0 ? 1 : 0;
  return entries;
}

Suggestions::Follower* Suggestions::followerOf(std::uint32_t previous, std::uint32_t next) {
  const auto list = followers_.find(previous);
  if (list == followers_.end()) return nullptr;
  for (Follower& f : list->second)
    if (f.entry == next) return &f;
  return nullptr;
}

// Looks both words up by folded spelling and returns 0 when either word or the pair is unknown.
double Suggestions::userPairCount(std::string_view previous, std::string_view next) const {
  const auto a = byFolded_.find(Folded(previous));
  const auto b = byFolded_.find(Folded(next));
  if (a == byFolded_.end() || b == byFolded_.end()) return 0;
  const auto list = followers_.find(a->second);
  if (list == followers_.end()) return 0;
  for (const Follower& f : list->second)
    if (f.entry == b->second) return f.user;
  return 0;
}

// Applies now minus then to this object's learned counts, word by word and pair by pair, matched
// by spelling. A word at 5 in now and 3 in then, held here at 10, becomes 12. A word at 4 in then
// and gone from now drops from 10 to 6. Counts never fall below 0.
void Suggestions::addLearnedDifference(const Suggestions& now, const Suggestions& then, bool searchable) {
  auto addWord = [this](const std::string& word, double difference) {
    if (difference == 0) return;
    // Only a positive difference creates an entry; subtracting from an unknown word does nothing.
    const std::uint32_t entry = entryOf(word, difference > 0);
    if (entry == UINT32_MAX) return;
    Entry& e = entries_[entry];
    const double before = e.user;
    e.user = std::max(0.0, e.user + difference);
    if (before == 0 && e.user > 0) ++learnedWords_;
    if (before > 0 && e.user == 0) --learnedWords_;
  };
  for (const Entry& e : now.entries_)
    if (e.user > 0) addWord(e.word, e.user - then.userCount(e.word));
  // Words missing from now are found only by walking then, since the first loop sees only now's
  // words.
  for (const Entry& e : then.entries_)
    if (e.user > 0 && now.userCount(e.word) == 0) addWord(e.word, -e.user);

  auto addPair = [this](const std::string& previous, const std::string& next, double difference) {
    if (difference > 0) {
      addFollower(entryOf(previous, true), entryOf(next, true), 0, difference);
    } else if (difference < 0) {
      const std::uint32_t a = entryOf(previous, false), b = entryOf(next, false);
      if (a == UINT32_MAX || b == UINT32_MAX) return;
      if (Follower* f = followerOf(a, b)) f->user = std::max(0.0, f->user + difference);
    }
  };
  for (const auto& [previous, list] : now.followers_)
    for (const Follower& f : list)
      if (f.user > 0) {
        const std::string& a = now.entries_[previous].word;
        const std::string& b = now.entries_[f.entry].word;
        addPair(a, b, f.user - then.userPairCount(a, b));
      }
  for (const auto& [previous, list] : then.followers_)
    for (const Follower& f : list)
      if (f.user > 0) {
        const std::string& a = then.entries_[previous].word;
        const std::string& b = then.entries_[f.entry].word;
        if (now.userPairCount(a, b) == 0) addPair(a, b, -f.user);
      }
  // Pairs left with neither base nor user count are dropped; entries stay even at zero.
  for (auto& [previous, list] : followers_)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Follower& f) { return f.base <= 0 && f.user <= 0; }),
               list.end());
  ++changes_;
  // userTotal_ is not adjusted above, so with searchable false the totals, order and tree stay
  // stale until a later rebuild.
  if (searchable) rebuild();
}

void Suggestions::forgetLearned() {
  // Entries stay with zero user counts, and pairs survive only while their base count is positive.
  recent_.clear();
  recentCount_ = 0;
  for (Entry& e : entries_) e.user = 0;
  for (auto& [previous, list] : followers_) {
    for (Follower& f : list) f.user = 0;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Follower& f) { return f.base <= 0; }),
               list.end());
  }
  learnedWords_ = 0;
  ++changes_;
  rebuild();
}

double Suggestions::userCount(std::string_view word) const {
  const auto found = byFolded_.find(Folded(word));
  return found == byFolded_.end() ? 0 : entries_[found->second].user;
}

void Suggestions::learnCounted(std::string_view word, std::string_view previous, bool rebuildNow) {
  // A word with an empty key is not counted, and a previous word with an empty key forms no pair.
  if (WordKey(word).empty()) return;
  ++changes_;
  const std::size_t before = entries_.size();
  const std::uint32_t index = entryOf(word, true);
  addUserCount(index, 1);
  if (!previous.empty() && !WordKey(previous).empty()) addFollower(entryOf(previous, true), index, 0, 1);
  // With rebuildNow false, as learnText passes, the order and tree are left for one rebuild at the
  // end.
  if (!rebuildNow) return;
  if (entries_.size() != before) {
    // New words wait beside the tree; best() looks at them as well.
    for (std::uint32_t i = static_cast<std::uint32_t>(before); i < entries_.size(); ++i)
      fresh_.insert(std::upper_bound(fresh_.begin(), fresh_.end(), i,
                                     [this](std::uint32_t a, std::uint32_t b) { return ordered(a, b); }),
                    i);
    // Once kMaxFresh words wait, settle() merges them into order_, which keeps fresh_ and its
    // per-query search short.
    if (fresh_.size() >= kMaxFresh) settle();
  }
  // Only this word's standing changed, since adding a pair adds no standing. A word in the tree
  // has its leaf and ancestors refreshed, while a fresh word's standing is read directly in
  // best().
  if (!isFresh(index)) updateTree(positionOf_[index]);
  decayIfFull();
}

void Suggestions::learn(std::string_view word, std::string_view previous) {
  learnCounted(word, previous, true);
  // The word is looked up again because decayIfFull may have renumbered entries or dropped this
  // one; a word learned once and without base counts falls to 0 on a halving.
  const std::uint32_t entry = entryOf(word, false);
  if (entry == UINT32_MAX || kRecentWords == 0) return;
  // The ring is sized on first use. recentCount_ counts every word added, and slot recentCount_
  // mod size is overwritten, so the oldest goes first.
  if (recent_.size() < kRecentWords) recent_.resize(kRecentWords);
  recent_[recentCount_++ % recent_.size()] = entry;
}

void Suggestions::learnText(std::string_view text) {
  std::string previous;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsLetter(text[i])) {
      const char c = text[i];
      // These marks end the chain of pairs, while spaces, commas and other non-letters keep the
      // previous word. «да, нет. ну» counts the pair (да, нет) but not (нет, ну).
      if (c == '.' || c == '!' || c == '?' || c == '\n' || c == '\r' || c == ';' || c == ':' || c == '(' ||
          c == ')' || c == '"')
        previous.clear();
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsLetter(text[i])) ++i;
    const std::string word = CountedSpelling(text.substr(start, i - start));
    learnCounted(word, previous, false);
    previous = word;
  }
  // The whole text gets one rebuild instead of one tree update per word.
  rebuild();
  decayIfFull();
}

void Suggestions::decayIfFull() {
  // Each learned count is halved, and a count below 2 becomes 0: 5 → 2.5, 2 → 1, 1.5 → 0.
  // halvings_ lets SaveLearnedCounts accept fewer learned entries after this.
  if (learnedWords_ <= kMaxLearnedWords) return;
  // Halve every learned count and forget what falls below one: older counts
  // fade, recent ones stay.
  ++halvings_;
  learnedWords_ = 0;
  for (Entry& e : entries_) {
    e.user = e.user >= 2 ? e.user / 2 : 0;
    if (e.user > 0) ++learnedWords_;
  }
  for (auto& [previous, list] : followers_) {
    for (Follower& f : list) f.user = f.user >= 2 ? f.user / 2 : 0;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Follower& f) { return f.base <= 0 && f.user <= 0; }),
               list.end());
  }
  // Entries that neither the base counts nor the user hold any more go.
  std::vector<std::uint32_t> newIndex(entries_.size(), UINT32_MAX);
  std::vector<Entry> kept;
  // Surviving entries keep their relative order under new consecutive indexes. newIndex maps each
  // old index to its new one, or to UINT32_MAX when the entry was removed, and byFolded_,
  // followers_ and recent_ are rewritten through it.
  for (std::uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].base > 0 || entries_[i].user > 0) {
      newIndex[i] = static_cast<std::uint32_t>(kept.size());
      kept.push_back(std::move(entries_[i]));
    }
  entries_ = std::move(kept);
  byFolded_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) byFolded_.emplace(Folded(entries_[i].word), i);
  std::unordered_map<std::uint32_t, std::vector<Follower>> followers;
  for (auto& [previous, list] : followers_) {
    // A pair goes when either of its words was removed.
    if (newIndex[previous] == UINT32_MAX) continue;
    std::vector<Follower> moved;
    for (const Follower& f : list)
      if (newIndex[f.entry] != UINT32_MAX) moved.push_back({newIndex[f.entry], f.base, f.user});
    if (!moved.empty()) followers.emplace(newIndex[previous], std::move(moved));
  }
  followers_ = std::move(followers);
  std::vector<std::uint32_t> recent;
  // Walks the ring from the oldest kept slot to the newest, so the survivors keep their order.
  // recentCount_ becomes their number, and the vector is padded back to its full size so that
  // later words fill the following slots.
  for (std::size_t age = std::min(recent_.size(), recentCount_); age > 0; --age) {
    const std::uint32_t entry = newIndex[recent_[(recentCount_ - age) % recent_.size()]];
    if (entry != UINT32_MAX) recent.push_back(entry);
  }
  recentCount_ = recent.size();
  recent.resize(recent_.size());
  recent_ = std::move(recent);
  // Indexes changed, so the order, the tree and the signals are all rebuilt.
  rebuild();
}

// --- Order and the tree of best scores ---------------------------------------

bool Suggestions::ordered(std::uint32_t a, std::uint32_t b) const {
  const Entry& x = entries_[a];
  const Entry& y = entries_[b];
  // Comparing keys first makes all words whose key starts with a given prefix one contiguous run;
  // the spelling breaks ties between words with the same key.
  return x.key != y.key ? x.key < y.key : x.word < y.word;
}

void Suggestions::rebuild() {
  // Totals are recomputed from the entries here, which also brings userTotal_ up to date after
  // addLearnedDifference.
  baseTotal_ = userTotal_ = 0;
  for (const Entry& e : entries_) {
    baseTotal_ += e.base;
    userTotal_ += e.user;
  }
  fresh_.clear();
  order_.resize(entries_.size());
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) { return ordered(a, b); });
  buildTree();
  // Signals such as EndingAgreement recount here, so their tables follow every bulk change;
  // settle() does not call them.
  for (const auto& signal : signals_.all()) signal->recount(*this);
}

void Suggestions::settle() {
  if (fresh_.empty()) return;
  std::vector<std::uint32_t> merged;
  merged.reserve(order_.size() + fresh_.size());
  // Both lists are already sorted by ordered(), so one linear merge keeps order_ sorted.
  std::merge(order_.begin(), order_.end(), fresh_.begin(), fresh_.end(), std::back_inserter(merged),
             [this](std::uint32_t a, std::uint32_t b) { return ordered(a, b); });
  order_ = std::move(merged);
  fresh_.clear();
  buildTree();
}

void Suggestions::buildTree() {
  positionOf_.assign(entries_.size(), 0);
  for (std::uint32_t p = 0; p < order_.size(); ++p) positionOf_[order_[p]] = p;
  // leaves_ becomes the smallest power of two not below the entry count, and at least 1; unused
  // leaves hold -1. Five entries give 8 leaves and a 16-slot tree, with words at 8–12 and -1 at
  // 13–15. Node 1 is the root, and each inner node holds the larger of its children.
  leaves_ = 1;
  while (leaves_ < order_.size()) leaves_ *= 2;
  tree_.assign(2 * leaves_, -1.0);
  for (std::size_t p = 0; p < order_.size(); ++p) tree_[leaves_ + p] = standing(order_[p]);
  // n is unsigned, so the loop stops on reaching 0; with a single leaf it does not run.
  for (std::size_t n = leaves_ - 1; n >= 1; --n) tree_[n] = std::max(tree_[2 * n], tree_[2 * n + 1]);
}

void Suggestions::updateTree(std::size_t position) {
  std::size_t n = leaves_ + position;
  tree_[n] = standing(order_[position]);
  // Halving n climbs from the leaf to the root.
  for (n /= 2; n >= 1; n /= 2) tree_[n] = std::max(tree_[2 * n], tree_[2 * n + 1]);
}

void Suggestions::best(std::string_view typed, std::size_t skip, std::size_t count,
                       std::vector<std::string_view>& out) const {
  std::size_t seen = 0;
  // Accepts nothing until skip words have gone by, for paging: skip 5 with count 5 gives the sixth
  // to tenth words.
  best(
      typed, count, [&seen, skip](std::string_view) { return seen++ >= skip; }, out);
}

void Suggestions::best(std::string_view typed, std::size_t count,
                       const std::function<bool(std::string_view)>& accept,
                       std::vector<std::string_view>& out, std::string_view previous) const {
  out.clear();
  if ((order_.empty() && fresh_.empty()) || count == 0) return;
  const std::string key = WordKey(typed);
  // The entries whose key begins with `key` form one run of an order.
  auto run = [this, &key](const std::vector<std::uint32_t>& order) {
    auto keyOf = [this, &order](std::size_t p) -> const std::string& { return entries_[order[p]].key; };
    // The first search finds the first key not below key, and the second, starting there, finds
    // the end of the keys that begin with it. Keys a, ab, abc, b with key "ab" give [1, 3), and an
    // empty key gives the whole order.
    std::size_t a = 0, b = order.size();
    while (a < b) {
      const std::size_t m = (a + b) / 2;
      if (keyOf(m) < key)
        a = m + 1;
      else
        b = m;
    }
    const std::size_t lo = a;
    b = order.size();
    while (a < b) {
      const std::size_t m = (a + b) / 2;
      if (keyOf(m).compare(0, key.size(), key) == 0)
        a = m + 1;
      else
        b = m;
    }
    return std::pair<std::size_t, std::size_t>(lo, a);
  };
  const auto [lo, hi] = run(order_);
  const auto [freshLo, freshHi] = run(fresh_);
  if (lo >= hi && freshLo >= freshHi) return;
  // Words the signals lift for this fill (the followers of the previous word,
  // the words typed lately), with their standing added; each comes out before
  // the first word that scores less (its standing alone is never more).
  RankingQuery query;
  query.key = key;
  query.runs[0] = {order_.data() + lo, order_.data() + hi};
  query.runs[1] = {fresh_.data() + freshLo, fresh_.data() + freshHi};
  // total is the standing of all words together, which FollowerCounts and RecentWords scale their
  // lifts to.
  for (const auto& signal : signals_.all()) query.total += signal->totalStanding(*this);
  if (!previous.empty()) {
    const auto found = byFolded_.find(Folded(previous));
    // An unknown previous word leaves kNone, and the signals that depend on the previous word lift
    // nothing.
    if (found != byFolded_.end()) query.previous = found->second;
  }
  Lifts lifts(entries_.size());
  for (const auto& signal : signals_.all()) signal->lift(*this, query, lifts);
  std::vector<Lifts::Lift>& raised = lifts.all();
  // Adding the word's own standing makes each raised score a whole score. The raised words are
  // then sorted best first, with ties in the order's turn.
  for (Lifts::Lift& r : raised) r.score += standing(r.entry);
  std::sort(raised.begin(), raised.end(), [this](const Lifts::Lift& a, const Lifts::Lift& b) {
    return a.score != b.score ? a.score > b.score : ordered(a.entry, b.entry);
  });
  std::size_t nextRaised = 0;
  auto isRaised = [&lifts](std::uint32_t entry) { return lifts.lifted(entry); };
  auto takeRaised = [&](double above) {
    // Emits raised words scoring at least above, so each comes out before the first tree or new
    // word that scores less.
    while (nextRaised < raised.size() && raised[nextRaised].score >= above && out.size() < count) {
      const std::string_view word = entries_[raised[nextRaised++].entry].word;
      if (accept(word)) out.push_back(word);
    }
  };
  // Best first over the tree: a node waits with its best score and the place of
  // its first word in the order, so equal scores come out in the order's turn.
  // A new word's place is just before the tree's word it would precede, then
  // its turn among the new words.
  constexpr std::uint32_t kTreeNode = UINT32_MAX;
  struct Node {
    double score;
    std::uint64_t first;
    std::size_t node;     // of the tree, or
    std::uint32_t entry;  // a new word (node unused)
    // priority_queue pops the largest element: the higher score first, and for equal scores the
    // smaller first.
    bool operator<(const Node& o) const { return score != o.score ? score < o.score : first > o.first; }
  };
  auto firstOf = [this](std::size_t node) {
    std::size_t first = node;
    while (first < leaves_) first *= 2;
    // Descends by left children to the node's first leaf: with 8 leaves, node 3 goes to 6 and then
    // 12, giving position 4. The low 32 bits set to all ones place a tree node after any new word
    // with the same position.
    return (static_cast<std::uint64_t>(first - leaves_) << 32) | kTreeNode;
  };
  std::priority_queue<Node> queue;
  // The run [lo, hi) as whole nodes of the tree.
  for (std::size_t l = lo + leaves_, r = hi + leaves_; l < r; l /= 2, r /= 2) {
    // This is the bottom-up split of [lo, hi) into whole subtrees. With 8 leaves, lo 1 and hi 3, l
    // is 9 and r is 11: 9 is pushed and l becomes 10, then r drops to 10 and 10 is pushed; both
    // become 5 and the loop ends.
    if (l & 1) {
      queue.push({tree_[l], firstOf(l), l, kTreeNode});
      ++l;
    }
    if (r & 1) {
      --r;
      queue.push({tree_[r], firstOf(r), r, kTreeNode});
    }
  }
  for (std::size_t f = freshLo; f < freshHi; ++f) {
    const std::uint32_t entry = fresh_[f];
    // A new word takes the tree position it would precede, with its index in fresh_ in the low
    // bits to order new words among themselves.
    const std::size_t before = static_cast<std::size_t>(
        std::lower_bound(order_.begin(), order_.end(), entry,
                         [this](std::uint32_t a, std::uint32_t b) { return ordered(a, b); }) -
        order_.begin());
    queue.push({standing(entry), (static_cast<std::uint64_t>(before) << 32) | f, 0, entry});
  }
  while (!queue.empty() && out.size() < count) {
    const Node top = queue.top();
    queue.pop();
    // A leaf or a new word is one word; anything else is a subtree that is opened into its
    // children.
    if (top.entry != kTreeNode || top.node >= leaves_) {
      const std::uint32_t entry = top.entry != kTreeNode ? top.entry : order_[top.node - leaves_];
      takeRaised(top.score);
      if (out.size() >= count) break;
      // A lifted word has already come out through takeRaised with its raised score, or will, so
      // it is not emitted here.
      if (!raised.empty() && isRaised(entry)) continue;
      const std::string_view word = entries_[entry].word;
      if (accept(word)) out.push_back(word);
      continue;
    }
    for (std::size_t child : {2 * top.node, 2 * top.node + 1})
      if (tree_[child] >= 0) queue.push({tree_[child], firstOf(child), child, kTreeNode});
  }
  // Lifted words not yet out that score at least -1 follow here, until count is reached.
  takeRaised(-1);
}

void Suggestions::next(std::string_view previous, std::size_t count,
                       std::vector<std::string_view>& out) const {
  // A word seldom follows itself: it is offered again only when it was counted
  // right behind itself («очень очень»).
  const std::string again = Folded(previous);
  bool followsItself = false;
  // followsItself is true only when the word appears in its own follower list.
  if (const auto found = byFolded_.find(again); found != byFolded_.end())
    if (const std::vector<Follower>* list = followersOf(found->second))
      for (const Follower& f : *list) followsItself = followsItself || f.entry == found->second;
  best(
      "", count, [&](std::string_view word) { return followsItself || Folded(word) != again; }, out,
      previous);
}

void Suggestions::followers(std::string_view previous, std::size_t count,
                            std::vector<std::string_view>& out) const {
  out.clear();
  const auto found = byFolded_.find(Folded(previous));
  if (found == byFolded_.end()) return;
  const auto list = followers_.find(found->second);
  if (list == followers_.end()) return;
  // Ranks the raw follower list by pair score alone, without signals or standings; stable_sort
  // keeps the list's order for equal scores.
  std::vector<const Follower*> ranked;
  for (const Follower& f : list->second) ranked.push_back(&f);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Follower* a, const Follower* b) { return a->score() > b->score(); });
  for (const Follower* f : ranked) {
    if (out.size() >= count) break;
    out.push_back(entries_[f->entry].word);
  }
}

}  // namespace tarvil
