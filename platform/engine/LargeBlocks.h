#pragma once
// Decoded pictures are large blocks that come and go (a sheet decoded, uploaded and freed);
// the C library's allocator raises the size it serves from fresh pages after each such block
// is freed, so later ones land in its heap and their pages stay with the process after they
// are freed. Header-only, for both hosts' entry points.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

/// Serves every block of 256 KB or more from pages of its own, given back to the system when
/// the block is freed. Call once at start, before any picture is decoded.
inline void giveLargeBlocksBackWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace engine
