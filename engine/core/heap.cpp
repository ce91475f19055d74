// Heap figures and trimming through glibc; elsewhere the allocator is left to itself.
#include "engine/core/heap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ka {

std::optional<HeapFigures> heap_figures() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return HeapFigures{m.uordblks + m.hblkhd, m.arena + m.hblkhd, m.fordblks};
#else
    return std::nullopt;
#endif
}

void release_free_heap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace ka
