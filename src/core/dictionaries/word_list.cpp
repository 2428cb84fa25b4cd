#include "dictionaries/word_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <thread>

#include "system/error.h"
#include "text/cp1251.h"

namespace tarvil {
namespace {

// Letter -> its key byte; every non-letter -> 0 (left out of the key).
struct FoldTables {
  std::array<unsigned char, 256> key{};
  std::array<unsigned char, 256> lower{};
  FoldTables() {
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<unsigned char>(c);
      lower[c] = cp1251::ToLower(b);
      if (cp1251::IsLetter(b)) key[c] = lower[c] == 0xB8 ? 0xE5 : lower[c];  // ё -> е
    }
  }
};

const FoldTables& Fold() {
  static const FoldTables tables;
  return tables;
}

// Compares the keys of two words, non-letters left out.
int CompareKeys(std::string_view a, std::string_view b, const unsigned char* key) {
  std::size_t i = 0, j = 0;
  for (;;) {
    unsigned char ka = 0, kb = 0;
    while (i < a.size() && !(ka = key[static_cast<unsigned char>(a[i])])) ++i;
    while (j < b.size() && !(kb = key[static_cast<unsigned char>(b[j])])) ++j;
    if (!ka || !kb) return (ka ? 1 : 0) - (kb ? 1 : 0);
    if (ka != kb) return ka < kb ? -1 : 1;
    ++i;
    ++j;
  }
}

int CompareFolded(std::string_view a, std::string_view b, const unsigned char* lower) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = lower[static_cast<unsigned char>(a[i])];
    const unsigned char y = lower[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Does b's key begin with a's key?
bool KeyIsPrefix(std::string_view keyOfTyped, std::string_view word, const unsigned char* key) {
  std::size_t j = 0;
  for (unsigned char k : keyOfTyped) {
    unsigned char kw = 0;
    while (j < word.size() && !(kw = key[static_cast<unsigned char>(word[j])])) ++j;
    if (kw != k) return false;
    ++j;
  }
  return true;
}

// The first two key bytes as one number: words sort by it.
unsigned Bucket(std::string_view word, const unsigned char* key) {
  unsigned out = 0;
  int taken = 0;
  for (std::size_t i = 0; i < word.size() && taken < 2; ++i)
    if (const unsigned char k = key[static_cast<unsigned char>(word[i])]) {
      out |= static_cast<unsigned>(k) << (taken == 0 ? 8 : 0);
      ++taken;
    }
  return out;
}

constexpr unsigned kBuckets = 1u << 16;

}  // namespace

std::string WordKey(std::string_view word) {
  const auto& key = Fold().key;
  std::string out;
  out.reserve(word.size());
  for (char c : word)
    if (const unsigned char k = key[static_cast<unsigned char>(c)]) out.push_back(static_cast<char>(k));
  return out;
}

int CompareWords(std::string_view a, std::string_view b) {
  const FoldTables& f = Fold();
  // Identical leading bytes give identical keys and folded forms: start after them.
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t common = 0;
  while (common < n && a[common] == b[common]) ++common;
  const std::string_view ta = a.substr(common), tb = b.substr(common);
  if (const int byKey = CompareKeys(ta, tb, f.key.data())) return byKey;
  if (const int byFolded = CompareFolded(ta, tb, f.lower.data())) return byFolded;
  return ta.empty() && tb.empty() ? 0 : (ta.empty() || (!tb.empty() && static_cast<unsigned char>(ta[0]) < static_cast<unsigned char>(tb[0]))) ? -1 : 1;
}

bool EqualFolded(std::string_view a, std::string_view b) {
  return CompareFolded(a, b, Fold().lower.data()) == 0;
}

void WordList::clear() {
  dropBuckets();
  buffer_.clear();
  buffer_.shrink_to_fit();
  entries_.clear();
  entries_.shrink_to_fit();
}

void WordList::loadFromBytes(std::string bytes) {
  if (bytes.size() >= std::numeric_limits<std::uint32_t>::max())
    throw Error("Файл словаря слишком велик: словарь может занимать не больше 4 ГБ.");
  buffer_ = std::move(bytes);
  entries_.clear();
  sorted_ = false;
  dropBuckets();
  const char* data = buffer_.data();
  const std::size_t n = buffer_.size();
  std::size_t crs = 0, lfs = 0;
  for (std::size_t i = 0; i < n; ++i) {
    crs += data[i] == '\r';
    lfs += data[i] == '\n';
  }
  entries_.resize(lfs + (n > 0 && data[n - 1] != '\n'));
  Entry* out = entries_.data();
  // Fast path for files whose every CR stands right before an LF (those the program writes).
  std::size_t pairedCrs = 0;
  std::size_t start = 0;
  while (start < n) {
    const void* hit = std::memchr(data + start, '\n', n - start);
    const std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : n;
    std::size_t len = end - start;
    if (len > 0 && data[end - 1] == '\r') {  // CR LF, or a lone CR ending the file
      --len;
      ++pairedCrs;
    }
    if (len > 0) *out++ = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(len)};
    start = end + 1;
  }
  entries_.resize(static_cast<std::size_t>(out - entries_.data()));
  if (pairedCrs != crs) splitGeneral();
  entries_.shrink_to_fit();
}

void WordList::splitGeneral() {
  entries_.clear();
  const std::size_t n = buffer_.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = buffer_[i];
    if (c != '\r' && c != '\n') continue;
    if (i > start)  // an empty line is no word
      entries_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
    if (c == '\r' && i + 1 < n && buffer_[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n)
    entries_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(n - start)});
}

std::string WordList::toFileBytes() const {
  std::size_t total = 0;
  for (const Entry& e : entries_) total += e.length + 2;
  std::string out;
  out.reserve(total);
  for (const Entry& e : entries_) {
    out.append(at(e));
    out += "\r\n";
  }
  return out;
}

bool WordList::inOrder() const {
  const unsigned char* key = Fold().key.data();
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    const std::string_view a = at(entries_[i - 1]), b = at(entries_[i]);
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t c = 0;
    while (c < n && a[c] == b[c]) ++c;
    // Usual case: the first differing bytes are letters with different keys.
    if (c < n) {
      const unsigned char ka = key[static_cast<unsigned char>(a[c])];
      const unsigned char kb = key[static_cast<unsigned char>(b[c])];
      if (ka && kb && ka != kb) {
        if (ka > kb) return false;
        continue;
      }
    }
    if (CompareWords(a, b) > 0) return false;
  }
  return true;
}

void WordList::sort() {
  sorted_ = true;
  dropBuckets();
  if (inOrder()) return;
  // Each word is sorted with its first four key bytes beside it, so that most
  // comparisons never touch the words. Ties differ only where words are
  // identical, so an unstable sort is enough. A large list is sorted in two
  // halves at once and merged.
  struct Keyed {
    std::uint32_t prefix;
    Entry entry;
  };
  const unsigned char* key = Fold().key.data();
  std::vector<Keyed> keyed(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string_view word = at(entries_[i]);
    std::uint32_t prefix = 0;
    int taken = 0;
    for (std::size_t j = 0; j < word.size() && taken < 4; ++j)
      if (const unsigned char k = key[static_cast<unsigned char>(word[j])])
        prefix |= static_cast<std::uint32_t>(k) << (8 * (3 - taken++));
    keyed[i] = {prefix, entries_[i]};
  }
  auto less = [this](const Keyed& x, const Keyed& y) {
    if (x.prefix != y.prefix) return x.prefix < y.prefix;
    return CompareWords(at(x.entry), at(y.entry)) < 0;
  };
  if (keyed.size() < (1u << 16)) {
    std::sort(keyed.begin(), keyed.end(), less);
  } else {
    const auto middle = keyed.begin() + static_cast<std::ptrdiff_t>(keyed.size() / 2);
    std::thread other([&] { std::sort(keyed.begin(), middle, less); });
    std::sort(middle, keyed.end(), less);
    other.join();
    std::inplace_merge(keyed.begin(), middle, keyed.end(), less);
  }
  for (std::size_t i = 0; i < keyed.size(); ++i) entries_[i] = keyed[i].entry;
}

std::pair<std::size_t, bool> WordList::add(std::string_view word) {
  if (buffer_.size() + word.size() >= std::numeric_limits<std::uint32_t>::max())
    throw Error("Словарь слишком велик: в него нельзя добавить слово.");
  std::size_t index = entries_.size();
  if (sorted_) {
    index = lowerBoundFolded(word);
    if (index < entries_.size() && EqualFolded((*this)[index], word)) return {index, false};
  }
  const Entry e{static_cast<std::uint32_t>(buffer_.size()), static_cast<std::uint32_t>(word.size())};
  buffer_.append(word);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), e);
  if (!buckets_.empty()) {
    for (unsigned b = Bucket(word, Fold().key.data()) + 1; b <= kBuckets; ++b) ++buckets_[b];
  }
  return {index, true};
}

void WordList::removeAt(std::size_t index) {
  if (index >= entries_.size()) return;
  if (!buckets_.empty()) {
    for (unsigned b = Bucket((*this)[index], Fold().key.data()) + 1; b <= kBuckets; ++b) --buckets_[b];
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t WordList::indexOf(std::string_view word) const {
  if (!sorted_) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (EqualFolded(at(entries_[i]), word)) return i;
    return npos;
  }
  const std::size_t i = lowerBoundFolded(word);
  return i < entries_.size() && EqualFolded((*this)[i], word) ? i : npos;
}

std::size_t WordList::lowerBoundFolded(std::string_view word) const {
  const FoldTables& f = Fold();
  // Words equal after case folding sit together: compare by key, then folded.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                             [&](const Entry& e, std::string_view w) {
                               const std::string_view s = at(e);
                               if (const int k = CompareKeys(s, w, f.key.data())) return k < 0;
                               return CompareFolded(s, w, f.lower.data()) < 0;
                             });
  return static_cast<std::size_t>(it - entries_.begin());
}

const std::vector<std::uint32_t>& WordList::bucketStarts() const {
  if (!buckets_.empty()) return buckets_;
  const unsigned char* key = Fold().key.data();
  buckets_.assign(kBuckets + 1, 0);
  unsigned next = 0;  // the first bucket whose start is not yet known
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const unsigned b = Bucket(at(entries_[i]), key);
    while (next <= b) buckets_[next++] = static_cast<std::uint32_t>(i);
  }
  while (next <= kBuckets) buckets_[next++] = static_cast<std::uint32_t>(entries_.size());
  return buckets_;
}

std::size_t WordList::findPrefix(std::string_view typed) const {
  const FoldTables& f = Fold();
  const std::string key = WordKey(typed);
  auto first = entries_.begin(), last = entries_.end();
  if (sorted_ && !key.empty()) {
    // Narrow the search to the words sharing the first one or two key bytes;
    // for a key that short, the first of them is the answer.
    const std::vector<std::uint32_t>& starts = bucketStarts();
    const unsigned k0 = static_cast<unsigned char>(key[0]);
    const unsigned from = key.size() >= 2 ? (k0 << 8) | static_cast<unsigned char>(key[1]) : k0 << 8;
    const unsigned to = key.size() >= 2 ? from + 1 : (k0 + 1) << 8;
    if (starts[from] == starts[to]) return npos;
    if (key.size() <= 2) return starts[from];
    first = entries_.begin() + starts[from];
    last = entries_.begin() + starts[to];
  }
  auto it = std::lower_bound(first, last, key, [&](const Entry& e, const std::string& k) {
    return CompareKeys(at(e), k, f.key.data()) < 0;
  });
  if (it == entries_.end() || !KeyIsPrefix(key, at(*it), f.key.data())) return npos;
  return static_cast<std::size_t>(it - entries_.begin());
}

}  // namespace tarvil
