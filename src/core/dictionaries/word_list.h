#pragma once
// A list of words (code-page-1251 lines) in one contiguous buffer. Loaded in file
// order; in sorted mode it is kept in the one order the whole program uses:
//   by key (the word's letters, lower-cased, ё as е), then by the case-folded
//   word, then by the bytes.
// A word equal to a listed word after case folding is not added twice.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvil {

// The word's letters, lower-cased, with ё folded to е.
std::string WordKey(std::string_view word);
// <0, 0, >0 in the list order.
int CompareWords(std::string_view a, std::string_view b);
bool EqualFolded(std::string_view a, std::string_view b);

class WordList {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Replaces the content with the lines of a word file, in file order (not sorted).
  // Throws Error when the file is too large for the list.
  void loadFromBytes(std::string bytes);
  // Every word followed by CR LF, in list order.
  std::string toFileBytes() const;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::string_view operator[](std::size_t i) const {
    return {buffer_.data() + entries_[i].start, entries_[i].length};
  }
  void clear();

  bool sorted() const { return sorted_; }
  // Switches the sorted mode on and puts the words in order; a list already in
  // order is checked in one pass and left as it is. Duplicates already in the list stay.
  void sort();

  // Sorted: the word goes to its place, and is not added when a word equal after
  // case folding is listed. Otherwise appended. Returns the word's index and
  // whether it was added.
  std::pair<std::size_t, bool> add(std::string_view word);
  void removeAt(std::size_t index);
  // Index of a word equal after case folding, or npos.
  std::size_t indexOf(std::string_view word) const;
  // Sorted mode: the first word whose key begins with the key of `typed`, or npos.
  std::size_t findPrefix(std::string_view typed) const;

  std::size_t memoryBytes() const {
    return buffer_.capacity() + entries_.capacity() * sizeof(Entry);
  }

 private:
  struct Entry {
    std::uint32_t start;
    std::uint32_t length;
  };
  std::string_view at(const Entry& e) const { return {buffer_.data() + e.start, e.length}; }
  void splitGeneral();
  bool inOrder() const;
  // Sorted mode: where a word goes by key and case-folded form.
  std::size_t lowerBoundFolded(std::string_view word) const;

  // Where the words whose keys begin with each pair of key bytes start; built on
  // the first search of a sorted list and kept up to date by add and removeAt.
  const std::vector<std::uint32_t>& bucketStarts() const;
  void dropBuckets() { buckets_.clear(); }

  std::string buffer_;  // the words; after loading, the file's bytes themselves
  std::vector<Entry> entries_;
  bool sorted_ = false;
  mutable std::vector<std::uint32_t> buckets_;
};

}  // namespace tarvil
