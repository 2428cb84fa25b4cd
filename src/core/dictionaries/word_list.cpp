#include "dictionaries/word_list.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <limits>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "system/error.h"
#include "system/memory.h"
#include "text/cp1251.h"
#include "texts/dictionaries.h"

namespace tarvil {
namespace {

// Letter -> its key byte; every non-letter -> 0 (left out of the key). Key byte
// -> its code in the search index (0 for none), in key order.
struct FoldTables {
  std::array<unsigned char, 256> key{};
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> code{};
  bool exactCodes = true;  // each key byte has a code of its own
  unsigned codeCount = 0;  // codes in use, 0 (no letter) included
  FoldTables() {
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<unsigned char>(c);
      lower[c] = cp1251::ToLower(b);
      if (cp1251::IsLetter(b)) key[c] = lower[c] == 0xB8 ? 0xE5 : lower[c];  // ё -> е
    }
    std::array<bool, 256> isKey{};
    for (int c = 0; c < 256; ++c) isKey[key[c]] = key[c] != 0;
    unsigned next = 0;
    for (int k = 1; k < 256; ++k) {
      if (isKey[k] && next < kCodes - 1)
        ++next;
      else if (isKey[k])
        exactCodes = false;  // shares the last code
      code[k] = static_cast<unsigned char>(next);
    }
    codeCount = next + 1;
  }
  static constexpr unsigned kCodes = 64;
};

const FoldTables& Fold() {
  static const FoldTables tables;
  return tables;
}

constexpr unsigned kCodeBits = 6;
// Buckets of words by their first three codes.
unsigned BucketCount(const FoldTables& f) { return f.codeCount * f.codeCount * f.codeCount; }

// Does a word that runs from `p` end at `p` (a line end, or the buffer's end)?
inline bool EndsAt(const char* p, const char* last) {
  const auto c = static_cast<unsigned char>(*p);
  return c <= '\r' && (c == '\r' || c == '\n' || p == last);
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

// CompareKeys for a word of the buffer that runs from `p`.
int CompareKeysAt(const char* p, const char* last, std::string_view b, const unsigned char* key) {
  std::size_t j = 0;
  for (;;) {
    unsigned char ka = 0, kb = 0;
    for (; !(ka = key[static_cast<unsigned char>(*p)]) && !EndsAt(p, last); ++p) {
    }
    while (j < b.size() && !(kb = key[static_cast<unsigned char>(b[j])])) ++j;
    if (!ka || !kb) return (ka ? 1 : 0) - (kb ? 1 : 0);
    if (ka != kb) return ka < kb ? -1 : 1;
    ++p;
    ++j;
  }
}

// For the word of the buffer at `p` and a key: -1 when the word's key is
// smaller, 0 when it begins with the key, 1 when it is larger.
int KeyAgainst(const char* p, const char* last, std::string_view keyOfTyped, const unsigned char* key) {
  for (const char kc : keyOfTyped) {
    const auto k = static_cast<unsigned char>(kc);
    unsigned char kw;
    for (; !(kw = key[static_cast<unsigned char>(*p)]); ++p)
      if (EndsAt(p, last)) return -1;  // the word's key ended first
    if (kw != k) return kw < k ? -1 : 1;
    ++p;
  }
  return 0;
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

// The codes of the first `count` key bytes of the word at `p` (0 for each
// missing one) as the digits of one number: words sort by it.
unsigned Codes(const char* p, const char* last, const FoldTables& f, unsigned count) {
  unsigned out = 0;
  unsigned taken = 0;
  for (; taken < count; ++p) {
    if (const unsigned char k = f.key[static_cast<unsigned char>(*p)]) {
      out = out * f.codeCount + f.code[k];
      ++taken;
    } else if (EndsAt(p, last)) {
      break;
    }
  }
  for (; taken < count; ++taken) out *= f.codeCount;
  return out;
}

// A bucket of more words than this gets an index by the fourth letter, which
// holds 16-bit positions.
constexpr std::uint32_t kFineFrom = 64;
constexpr std::uint32_t kFineUpTo = 60000;

// The end of the line that begins at `p`: its first CR or LF, or `last`.
[[gnu::always_inline]] inline const char* LineEnd(const char* p, const char* last) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; last - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (hits) return p + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  while (p < last && *p != '\r' && *p != '\n') ++p;
  return p;
}

// How many leading bytes of a[0, n) and b[0, n) agree; b lies after a in a
// buffer that ends at `last`.
[[gnu::always_inline]] inline std::size_t CommonLength(const char* a, const char* b, std::size_t n,
                                                       const char* last) {
  std::size_t c = 0;
#if defined(__SSE2__)
  for (; c < n && last - (b + c) >= 16; c += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + c));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
    if (same != 0xFFFFu) return std::min(n, c + static_cast<std::size_t>(__builtin_ctz(~same)));
  }
#endif
  while (c < n && a[c] == b[c]) ++c;
  return std::min(c, n);
}

int CompareWordsWith(const FoldTables& f, std::string_view a, std::string_view b);

// CompareWords(a, b) <= 0 for two neighbouring words of a buffer, mostly
// decided by the first byte where they differ.
bool InOrder(std::string_view a, std::string_view b, const char* last, const FoldTables& f) {
  const std::size_t n = std::min(a.size(), b.size());
  const std::size_t c = CommonLength(a.data(), b.data(), n, last);
  // Both bytes at c can be read even when c == n: a line end or the buffer's
  // terminating zero stands there. The usual cases are decided without a branch:
  // a word that begins another comes first (its key is the other's beginning,
  // or both keys are equal and it is shorter), else differing letters decide.
  const unsigned char ka = f.key[static_cast<unsigned char>(a.data()[c])];
  const unsigned char kb = f.key[static_cast<unsigned char>(b.data()[c])];
  const bool prefix = c == n;
  const bool byLetters = ka && kb && ka != kb;
  if (prefix | byLetters) return prefix ? a.size() <= b.size() : ka < kb;
  // Often the words differ in one letter's case or ё/е only: then the folded
  // letters, and failing that the bytes, decide.
  const std::size_t rest = a.size() - c - 1;
  if (ka && ka == kb && a.size() == b.size() &&
      CommonLength(a.data() + c + 1, b.data() + c + 1, rest, last) == rest) {
    const unsigned char la = f.lower[static_cast<unsigned char>(a[c])];
    const unsigned char lb = f.lower[static_cast<unsigned char>(b[c])];
    return la != lb ? la < lb : static_cast<unsigned char>(a[c]) < static_cast<unsigned char>(b[c]);
  }
  // The same bytes before give the same key and folded form: compare from here.
  return CompareWordsWith(f, a.substr(c), b.substr(c)) <= 0;
}

int CompareWordsWith(const FoldTables& f, std::string_view a, std::string_view b) {
  // Identical leading bytes give identical keys and folded forms: start after them.
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t common = 0;
  while (common < n && a[common] == b[common]) ++common;
  const std::string_view ta = a.substr(common), tb = b.substr(common);
  if (const int byKey = CompareKeys(ta, tb, f.key.data())) return byKey;
  if (const int byFolded = CompareFolded(ta, tb, f.lower.data())) return byFolded;
  return ta.empty() && tb.empty() ? 0
         : (ta.empty() ||
            (!tb.empty() && static_cast<unsigned char>(ta[0]) < static_cast<unsigned char>(tb[0])))
             ? -1
             : 1;
}

// A scratch array of trivial elements. A large one asks the system for huge
// pages: it is filled once from end to end, and a page fault for every 4 KB of
// it can cost more than the work done in it.
template <typename T>
class LargeArray {
 public:
  explicit LargeArray(std::size_t n) : size_(n) {
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= kHuge) {
      const std::size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
      data_ = static_cast<T*>(std::aligned_alloc(kHuge, rounded));
      if (data_) AdviseLargeBuffer(data_, rounded);
    } else {
      data_ = static_cast<T*>(std::malloc(bytes ? bytes : 1));
    }
    if (!data_) throw std::bad_alloc();
  }
  LargeArray(const LargeArray&) = delete;
  LargeArray& operator=(const LargeArray&) = delete;
  ~LargeArray() { std::free(data_); }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  T& operator[](std::size_t i) { return data_[i]; }

 private:
  T* data_ = nullptr;
  std::size_t size_;
};

}  // namespace

WordOffsets::WordOffsets(const WordOffsets& other) {
  setCapacity(other.size_);
  if (other.size_) std::memcpy(data_, other.data_, other.size_ * sizeof(std::uint32_t));
  size_ = other.size_;
}

WordOffsets::~WordOffsets() { std::free(data_); }

void WordOffsets::setCapacity(std::size_t n) {
  if (n < size_) n = size_;
  if (n == capacity_) return;
  if (n == 0) {
    release();
    return;
  }
  // Shrinking gives the tail back in place; growing may move the pages without copying them.
  void* moved = std::realloc(data_, n * sizeof(std::uint32_t));
  if (!moved) throw std::bad_alloc();
  data_ = static_cast<std::uint32_t*>(moved);
  capacity_ = n;
}

void WordOffsets::insert(std::size_t at, std::uint32_t offset) {
  if (size_ == capacity_) setCapacity(size_ + std::max<std::size_t>(size_ / 64, 1024));
  std::memmove(data_ + at + 1, data_ + at, (size_ - at) * sizeof(std::uint32_t));
  data_[at] = offset;
  ++size_;
}

void WordOffsets::erase(std::size_t at) {
  std::memmove(data_ + at, data_ + at + 1, (size_ - at - 1) * sizeof(std::uint32_t));
  --size_;
}

void WordOffsets::release() {
  std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

std::string WordKey(std::string_view word) {
  const auto& key = Fold().key;
  std::string out;
  out.reserve(word.size());
  for (char c : word)
    if (const unsigned char k = key[static_cast<unsigned char>(c)]) out.push_back(static_cast<char>(k));
  return out;
}

int CompareWords(std::string_view a, std::string_view b) { return CompareWordsWith(Fold(), a, b); }

bool EqualFolded(std::string_view a, std::string_view b) {
  return CompareFolded(a, b, Fold().lower.data()) == 0;
}

void WordList::clear() {
  dropBuckets();
  buffer_.clear();
  buffer_.shrink_to_fit();
  offsets_.release();
  inOrder_ = true;
}

void WordList::loadFromBytes(std::string bytes) {
  if (bytes.size() >= std::numeric_limits<std::uint32_t>::max()) throw Error(texts::kDictionaryFileTooLarge);
  dropBuckets();
  offsets_.release();
  sorted_ = false;
  inOrder_ = true;
  buffer_ = std::move(bytes);
  const std::size_t n = buffer_.size();
  if (n == 0) return;
  // One pass: a word is a run of bytes between line ends (CR, LF, or both; an
  // empty line is no word), and each word is checked against the one before it
  // for the list order. Room is made for words of eight bytes with their line
  // ends, more as needed, and what is left over is given back at the end (in
  // place). Asking for room for the most words a file could hold would take
  // fresh pages from the system each time, and touching those costs more than
  // the whole pass.
  offsets_.setCapacity(std::min(n / 2 + 1, n / 8 + 16));
  const FoldTables& f = Fold();
  const char* const first = buffer_.data();
  const char* const last = first + n;
  std::uint32_t* out = offsets_.data();
  std::string_view previous;
  bool ordered = true;
  const char* p = first;
  for (;;) {
    if (p < last && *p == '\r') ++p;  // usually CR LF
    if (p < last && *p == '\n') ++p;
    while (p < last && (*p == '\n' || *p == '\r')) ++p;
    if (p == last) break;
    const char* const lineEnd = LineEnd(p, last);
    const std::string_view word(p, static_cast<std::size_t>(lineEnd - p));
    if (out == offsets_.data() + offsets_.capacity()) {
      const std::size_t count = offsets_.capacity();
      offsets_.setSize(count);
      offsets_.setCapacity(std::min(n / 2 + 1, count + count / 2));
      out = offsets_.data() + count;
    }
    *out++ = static_cast<std::uint32_t>(p - first);
    if (ordered && !previous.empty()) ordered = InOrder(previous, word, last, f);
    previous = word;
    p = lineEnd;
  }
  offsets_.setSize(static_cast<std::size_t>(out - offsets_.data()));
  offsets_.setCapacity(offsets_.size());
  inOrder_ = ordered;
}

std::string WordList::toFileBytes() const {
  std::size_t total = 0;
  for (std::size_t i = 0; i < size(); ++i) total += (*this)[i].size() + 2;
  std::string out;
  out.reserve(total);
  for (std::size_t i = 0; i < size(); ++i) {
    out.append((*this)[i]);
    out += "\r\n";
  }
  return out;
}

void WordList::sort() {
  sorted_ = true;
  dropBuckets();
  if (inOrder_) return;
  // Each word is sorted with the codes of its first ten key letters and its
  // length beside it, so that most comparisons never touch the words. A large
  // list is sorted in two halves at once, and the halves are merged straight
  // into the offsets.
  struct Keyed {
    std::uint64_t prefix;
    std::uint32_t start;
    std::uint32_t length;
  };
  const FoldTables& f = Fold();
  const std::size_t n = size();
  LargeArray<Keyed> keyed(n);
  const char* const base = buffer_.data();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view word = (*this)[i];
    std::uint64_t prefix = 0;
    unsigned taken = 0;
    for (std::size_t j = 0; j < word.size() && taken < 10; ++j)
      if (const unsigned char k = f.key[static_cast<unsigned char>(word[j])]) {
        prefix = (prefix << kCodeBits) | f.code[k];
        ++taken;
      }
    keyed[i] = {prefix << (kCodeBits * (10 - taken)), offsets_[i], static_cast<std::uint32_t>(word.size())};
  }
  auto less = [base, &f](const Keyed& x, const Keyed& y) {
    if (x.prefix != y.prefix) return x.prefix < y.prefix;
    return CompareWordsWith(f, {base + x.start, x.length}, {base + y.start, y.length}) < 0;
  };
  // A list read from a file out of order is mostly made of runs already in
  // order (a file in byte order is: capitals, ё and the like break them), so
  // the runs are found and merged pairwise until one is left.
  LargeArray<Keyed> spare(n);
  auto sortRange = [&](std::size_t from, std::size_t to) -> const Keyed* {
    std::vector<std::size_t> bounds{from};
    for (std::size_t i = from + 1; i < to; ++i)
      if (less(keyed[i], keyed[i - 1])) bounds.push_back(i);
    bounds.push_back(to);
    Keyed* source = keyed.begin();
    Keyed* target = spare.begin();
    while (bounds.size() > 2) {
      std::vector<std::size_t> merged{from};
      for (std::size_t r = 0; r + 1 < bounds.size(); r += 2) {
        const std::size_t a = bounds[r], b = bounds[r + 1];
        const std::size_t c = r + 2 < bounds.size() ? bounds[r + 2] : b;
        std::merge(source + a, source + b, source + b, source + c, target + a, less);
        merged.push_back(c);
      }
      bounds.swap(merged);
      std::swap(source, target);
    }
    return source;
  };
  std::uint32_t* out = offsets_.data();
  if (n < (1u << 16)) {
    const Keyed* sorted = sortRange(0, n);
    for (std::size_t i = 0; i < n; ++i) out[i] = sorted[i].start;
  } else {
    const std::size_t middle = n / 2;
    const Keyed* left = nullptr;
    std::thread other([&] { left = sortRange(0, middle); });
    const Keyed* right = sortRange(middle, n);
    other.join();
    const Keyed *x = left, *xEnd = left + middle, *y = right + middle, *yEnd = right + n;
    while (x != xEnd && y != yEnd) *out++ = less(*y, *x) ? (y++)->start : (x++)->start;
    for (; x != xEnd; ++x) *out++ = x->start;
    for (; y != yEnd; ++y) *out++ = y->start;
  }
  inOrder_ = true;
}

std::pair<std::size_t, bool> WordList::add(std::string_view word) {
  word = word.substr(0, std::min(word.find('\r'), word.find('\n')));
  // A file's last word may run to the buffer's end: end it, or it would run on into this one.
  const bool endLast = !buffer_.empty() && buffer_.back() != '\n' && buffer_.back() != '\r';
  if (buffer_.size() + word.size() + 2 >= std::numeric_limits<std::uint32_t>::max())
    throw Error(texts::kDictionaryFull);
  std::size_t index = size();
  if (sorted_) {
    index = lowerBoundFolded(word);
    if (index < size() && EqualFolded((*this)[index], word)) return {index, false};
  } else if (inOrder_ && !empty()) {
    inOrder_ = CompareWords((*this)[size() - 1], word) <= 0;
  }
  const std::size_t start = buffer_.size() + (endLast ? 1 : 0);
  const std::size_t needed = start + word.size() + 1;
  if (needed > buffer_.capacity()) {
    // A little room, not twice the file: a dictionary gets a few words at a time.
    std::string grown;
    grown.reserve(needed + std::max<std::size_t>(start / 64, 4096));
    grown.append(buffer_);
    buffer_.swap(grown);
  }
  if (endLast) buffer_ += '\n';
  buffer_.append(word);
  buffer_ += '\n';  // ends the word
  offsets_.insert(index, static_cast<std::uint32_t>(start));
  if (!buckets_.empty()) countInIndex(buffer_.data() + start, +1);
  return {index, true};
}

void WordList::removeAt(std::size_t index) {
  if (index >= size()) return;
  const char* const word = buffer_.data() + offsets_[index];
  offsets_.erase(index);
  if (!buckets_.empty()) countInIndex(word, -1);
}

std::size_t WordList::indexOf(std::string_view word) const {
  if (!sorted_) {
    for (std::size_t i = 0; i < size(); ++i)
      if (EqualFolded((*this)[i], word)) return i;
    return npos;
  }
  const std::size_t i = lowerBoundFolded(word);
  return i < size() && EqualFolded((*this)[i], word) ? i : npos;
}

std::size_t WordList::lowerBoundFolded(std::string_view word) const {
  const FoldTables& f = Fold();
  const char* const base = buffer_.data();
  const char* const last = end();
  // Words equal after case folding sit together: compare by key, then folded.
  const std::uint32_t* const begin = offsets_.data();
  const std::uint32_t* it =
      std::lower_bound(begin, begin + size(), word, [&](std::uint32_t start, std::string_view w) {
        if (const int k = CompareKeysAt(base + start, last, w, f.key.data())) return k < 0;
        return CompareFolded(at(start), w, f.lower.data()) < 0;
      });
  return static_cast<std::size_t>(it - begin);
}

const std::vector<std::uint32_t>& WordList::bucketStarts() const {
  if (!buckets_.empty()) return buckets_;
  const FoldTables& f = Fold();
  const char* const base = buffer_.data();
  const char* const last = end();
  // Per bucket: the index of its first word (or of the next bucket's), and that
  // word's offset, so that the word can be fetched from memory together with the
  // offsets. The offset is only a hint for that: after words are added or
  // removed, those of empty buckets are not kept up to date.
  const unsigned buckets = BucketCount(f), codes = f.codeCount;
  buckets_.reserve(2 * (buckets + 1));
  PrefaultForWriting(buckets_.data(), buckets_.capacity() * sizeof(std::uint32_t));
  buckets_.assign(2 * (buckets + 1), 0);
  std::vector<unsigned char> fourth(size());  // each word's fourth code, for the second step
  unsigned next = 0;                          // the first bucket whose start is not yet known
  for (std::size_t i = 0; i < size(); ++i) {
    const unsigned four = Codes(base + offsets_[i], last, f, 4);
    const unsigned b = four / codes;
    fourth[i] = static_cast<unsigned char>(four % codes);
    for (; next <= b; ++next) {
      buckets_[2 * next] = static_cast<std::uint32_t>(i);
      buckets_[2 * next + 1] = offsets_[i];
    }
  }
  while (next <= buckets) buckets_[2 * next++] = static_cast<std::uint32_t>(size());
  for (unsigned b = 0; b < buckets; ++b) {
    const std::uint32_t from = buckets_[2 * b], to = buckets_[2 * b + 2];
    if (to - from <= kFineFrom || to - from > kFineUpTo) continue;
    fineBuckets_.push_back(b);
    const std::size_t at = fine_.size();
    fine_.resize(at + codes, 0);
    // Each fourth code starts after the words of the bucket with smaller ones.
    for (std::uint32_t i = from; i < to; ++i)
      if (fourth[i] + 1u < codes) ++fine_[at + fourth[i] + 1];
    for (unsigned c = 1; c < codes; ++c)
      fine_[at + c] = static_cast<std::uint16_t>(fine_[at + c] + fine_[at + c - 1]);
  }
  fineBuckets_.shrink_to_fit();
  fine_.shrink_to_fit();
  return buckets_;
}

bool WordList::fineRange(unsigned bucket, unsigned fourth, std::uint32_t& from, std::uint32_t& to) const {
  const auto slot = std::lower_bound(fineBuckets_.begin(), fineBuckets_.end(), bucket);
  if (slot == fineBuckets_.end() || *slot != bucket) return false;
  const unsigned codes = Fold().codeCount;
  const std::uint16_t* starts = fine_.data() + static_cast<std::size_t>(slot - fineBuckets_.begin()) * codes;
  const std::uint32_t bucketFrom = buckets_[2 * bucket], bucketTo = buckets_[2 * bucket + 2];
  from = bucketFrom + starts[fourth];
  to = fourth + 1 < codes ? bucketFrom + starts[fourth + 1] : bucketTo;
  return true;
}

void WordList::countInIndex(const char* p, int change) {
  const FoldTables& f = Fold();
  const unsigned codes = f.codeCount, four = Codes(p, end(), f, 4);
  const unsigned bucket = four / codes, fourth = four % codes;
  for (unsigned b = bucket + 1; b <= BucketCount(f); ++b)
    buckets_[2 * b] = static_cast<std::uint32_t>(static_cast<int>(buckets_[2 * b]) + change);
  // Only this bucket's first word may have changed.
  const std::uint32_t first = buckets_[2 * bucket];
  buckets_[2 * bucket + 1] = first < buckets_[2 * bucket + 2] ? offsets_[first] : 0;
  const auto slot = std::lower_bound(fineBuckets_.begin(), fineBuckets_.end(), bucket);
  if (slot == fineBuckets_.end() || *slot != bucket) return;
  if (buckets_[2 * bucket + 2] - buckets_[2 * bucket] > kFineUpTo) {
    dropBuckets();  // built again on the next search
    return;
  }
  std::uint16_t* starts = fine_.data() + static_cast<std::size_t>(slot - fineBuckets_.begin()) * codes;
  for (unsigned c = fourth + 1; c < codes; ++c) starts[c] = static_cast<std::uint16_t>(starts[c] + change);
}

std::size_t WordList::findPrefix(std::string_view typed) const {
  const FoldTables& f = Fold();
  const std::string key = WordKey(typed);
  const char* const base = buffer_.data();
  const char* const last = end();
  const std::uint32_t* const begin = offsets_.data();
  const std::uint32_t* first = begin;
  const std::uint32_t* stop = begin + size();
  if (sorted_ && !key.empty()) {
    // Narrow the search to the words sharing the first (up to) three key bytes,
    // and the fourth where the index has it; for a key no longer than what
    // narrowed it, the first of them is the answer.
    const std::vector<std::uint32_t>& starts = bucketStarts();
    const std::size_t taken = std::min<std::size_t>(key.size(), 3);
    unsigned bucket = 0;
    for (std::size_t i = 0; i < 3; ++i)
      bucket = bucket * f.codeCount + (i < taken ? f.code[static_cast<unsigned char>(key[i])] : 0u);
    std::uint32_t from = starts[2 * bucket];
    unsigned width = 1;  // buckets of the words whose keys begin with the key
    for (std::size_t i = taken; i < 3; ++i) width *= f.codeCount;
    std::uint32_t to = starts[2 * (bucket + width)];
    // The first words and their offsets are wanted next: ask for both at once.
    __builtin_prefetch(begin + from);
    __builtin_prefetch(base + starts[2 * bucket + 1]);
    std::size_t narrowedBy = taken;
    if (key.size() >= 4 && from != to &&
        fineRange(bucket, f.code[static_cast<unsigned char>(key[3])], from, to))
      narrowedBy = 4;
    if (from == to) return npos;
    if (key.size() <= narrowedBy && f.exactCodes) return from;
    first = begin + from;
    stop = begin + to;
  }
  const std::uint32_t* it =
      std::lower_bound(first, stop, key, [&](std::uint32_t start, const std::string& k) {
        return KeyAgainst(base + start, last, k, f.key.data()) < 0;
      });
  if (it == stop || KeyAgainst(base + *it, last, key, f.key.data()) != 0) return npos;
  return static_cast<std::size_t>(it - begin);
}

}  // namespace tarvil
