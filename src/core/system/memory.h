#pragma once
// Large buffers (a document's text, its bytes) and the memory they leave behind.

#include <cstddef>

namespace tarvil {

// Buffers at least this large are worth the advice below.
inline constexpr std::size_t kLargeBuffer = 4u << 20;

// Asks the kernel to back a large, not yet written buffer with huge pages where it
// can: filling 20 MB then takes about ten page faults instead of five thousand.
// Harmless on smaller buffers, on memory already written and where the kernel says no.
void AdviseLargeBuffer(void* data, std::size_t bytes);

// Maps the whole pages of a large buffer about to be filled from end to end in
// one call instead of one page fault per 4 KB (on a virtual machine a fault can
// cost more than filling its page). Older kernels refuse; nothing changes then.
void PrefaultForWriting(void* data, std::size_t bytes);

// Hands the pages of freed memory back to the system (after a large file has been
// read and its buffers are gone).
void ReturnFreedMemory();

}  // namespace tarvil
