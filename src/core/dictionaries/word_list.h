#pragma once
// A list of words (code-page-1251 lines) in one contiguous buffer. Loaded in file
// order; in sorted mode it is kept in the one order the whole program uses:
//   by key (the word's letters, lower-cased, ё as е), then by the case-folded
//   word, then by the bytes.
// A word equal to a listed word after case folding is not added twice.
//
// Each word is held as the 32-bit offset of its first byte in the buffer; it
// runs to the next CR or LF (every word in the buffer is followed by one, or
// by the buffer's end), so a word costs 4 bytes beside its text.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvil {

// The word's letters, lower-cased, with ё folded to е.
std::string WordKey(std::string_view word);
// <0, 0, >0 in the list order.
int CompareWords(std::string_view a, std::string_view b);
bool EqualFolded(std::string_view a, std::string_view b);

// Offsets of words, in malloc'd memory so that a list loaded with room for the
// most lines a file can have gives the rest back in place, and grows without
// doubling when words are added.
class WordOffsets {
 public:
  WordOffsets() = default;
  WordOffsets(const WordOffsets& other);
  WordOffsets(WordOffsets&& other) noexcept { swap(other); }
  WordOffsets& operator=(WordOffsets other) noexcept {
    swap(other);
    return *this;
  }
  ~WordOffsets();

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  std::uint32_t operator[](std::size_t i) const { return data_[i]; }
  std::uint32_t* data() { return data_; }
  const std::uint32_t* data() const { return data_; }
  // Room for exactly `n` offsets (n >= size()); throws std::bad_alloc.
  void setCapacity(std::size_t n);
  // The first `n` offsets (n <= capacity()) are the list, after they were
  // written through data().
  void setSize(std::size_t n) { size_ = n < capacity_ ? n : capacity_; }
  void insert(std::size_t at, std::uint32_t offset);
  void erase(std::size_t at);
  void release();
  void swap(WordOffsets& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  std::uint32_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

class WordList {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Replaces the content with the lines of a word file, in file order (not sorted).
  // Throws Error when the file is too large for the list.
  void loadFromBytes(std::string bytes);
  // Every word followed by CR LF, in list order.
  std::string toFileBytes() const;

  std::size_t size() const { return offsets_.size(); }
  bool empty() const { return offsets_.size() == 0; }
  std::string_view operator[](std::size_t i) const { return at(offsets_[i]); }
  void clear();

  bool sorted() const { return sorted_; }
  // Switches the sorted mode on and puts the words in order; a list already in
  // order is left as it is (loading finds that out on the way). Duplicates
  // already in the list stay.
  void sort();

  // Sorted: the word goes to its place, and is not added when a word equal after
  // case folding is listed. Otherwise appended. Returns the word's index and
  // whether it was added. A word is one line: anything from a CR or LF on is cut off.
  std::pair<std::size_t, bool> add(std::string_view word);
  void removeAt(std::size_t index);
  // Index of a word equal after case folding, or npos.
  std::size_t indexOf(std::string_view word) const;
  // Sorted mode: the first word whose key begins with the key of `typed`, or npos.
  std::size_t findPrefix(std::string_view typed) const;

  // Builds the search index findPrefix would build on its first call, so that
  // a list loaded off the window's thread comes ready for typing.
  void prepareSearch() const {
    if (sorted_) bucketStarts();
  }

  std::size_t memoryBytes() const {
    return buffer_.capacity() + offsets_.capacity() * sizeof(std::uint32_t) +
           buckets_.capacity() * sizeof(std::uint32_t) + fineBuckets_.capacity() * sizeof(std::uint32_t) +
           fine_.capacity() * sizeof(std::uint16_t);
  }

 private:
  std::string_view at(std::uint32_t start) const {
    const char* const first = buffer_.data() + start;
    const char* const last = end();
    const char* p = first;
#if defined(__SSE2__)
    if (last - p >= 16) {  // most words end within 16 bytes
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const int hits = _mm_movemask_epi8(
          _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
      if (hits) return {first, static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)))};
      p += 16;
    }
#endif
    while (p < last && *p != '\r' && *p != '\n') ++p;
    return {first, static_cast<std::size_t>(p - first)};
  }
  const char* end() const { return buffer_.data() + buffer_.size(); }
  // Sorted mode: where a word goes by key and case-folded form.
  std::size_t lowerBoundFolded(std::string_view word) const;

  // Where the words whose keys begin with each run of up to three key letters
  // start; and, for the runs shared by many words, where those go on with each
  // fourth letter. Built on the first search of a sorted list (or by
  // prepareSearch) and kept up to date by add and removeAt.
  const std::vector<std::uint32_t>& bucketStarts() const;
  // Narrows [from, to) to the words of `bucket` whose fourth key letter has the
  // code `fourth`, when the bucket has such an index.
  bool fineRange(unsigned bucket, unsigned fourth, std::uint32_t& from, std::uint32_t& to) const;
  // The word at `p` came into (+1) or left (-1) the list.
  void countInIndex(const char* p, int change);
  void dropBuckets() {
    buckets_.clear();
    buckets_.shrink_to_fit();
    fineBuckets_.clear();
    fineBuckets_.shrink_to_fit();
    fine_.clear();
    fine_.shrink_to_fit();
  }

  std::string buffer_;  // the words; after loading, the file's bytes themselves
  WordOffsets offsets_;
  bool sorted_ = false;
  bool inOrder_ = true;  // the words stand in list order (known since loading)
  mutable std::vector<std::uint32_t> buckets_;
  mutable std::vector<std::uint32_t> fineBuckets_;  // buckets with a fourth-letter index, ascending
  mutable std::vector<std::uint16_t> fine_;         // per such bucket: where each fourth letter starts in it
};

}  // namespace tarvil
