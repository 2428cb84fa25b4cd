#include "system/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tarvil {

void PrefaultForWriting(void* data, std::size_t bytes) {
  constexpr std::size_t kWorthIt = std::size_t{1} << 20;
  if (bytes < kWorthIt) return;
  static const auto kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (to <= from) return;
#if defined(__linux__)
  // MADV_POPULATE_WRITE (Linux 5.14); older systems refuse it and the pages
  // are mapped one fault at a time as before.
  constexpr int kPopulateWrite = 23;
  ::madvise(reinterpret_cast<void*>(from), to - from, kPopulateWrite);
#endif
}

}  // namespace tarvil
