#pragma once
// Memory about to be filled from end to end is mapped in one call instead of
// one page fault per 4 KB; on a virtual machine a page fault can cost more than
// filling its page.

#include <cstddef>

namespace tarvil {

// Maps the whole pages of [data, data + bytes) for writing when the range is
// large; nothing happens where the system cannot do that.
void PrefaultForWriting(void* data, std::size_t bytes);

}  // namespace tarvil
