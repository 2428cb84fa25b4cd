/*
 * Gives the kernel memory advice for large buffers and hands freed heap pages back; the madvise
 * results are not checked, so a refusal changes nothing but speed.
 */
#include "system/memory.h"

#include <sys/mman.h>

#include <unistd.h>

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvil {

void AdviseLargeBuffer(void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  if (bytes < kLargeBuffer) return;
  constexpr std::uintptr_t kHuge = 2u << 20;
  // Only 2 MB-aligned blocks wholly inside the buffer are advised: data at 3 MB with 8 MB bytes
  // gives begin 4 MB and end 10 MB, so 6 MB are advised.
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void PrefaultForWriting(void* data, std::size_t bytes) {
  constexpr std::size_t kWorthIt = std::size_t{1} << 20;
  if (bytes < kWorthIt) return;
  static const auto kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Rounded inward to whole pages, so no page that lies partly outside the buffer is populated.
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (to <= from) return;
#if defined(__linux__)
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE, Linux 5.14
  ::madvise(reinterpret_cast<void*>(from), to - from, kPopulateWrite);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace tarvil
