// What the C heap holds, and handing its free pages back to the system after a scene change.
#pragma once
#include <cstddef>
#include <optional>

namespace ka {

struct HeapFigures {
    std::size_t live_bytes = 0;  // in blocks the program holds now, large mapped ones included
    std::size_t held_bytes = 0;  // taken from the system by the allocator: live, free and overhead
    std::size_t free_bytes = 0;  // free blocks the allocator keeps for later
};

// nullopt where the C library does not report them.
std::optional<HeapFigures> heap_figures();

// Returns the heap's wholly free pages to the system. Freed memory otherwise stays resident in the
// allocator's free lists, and a session that visits many scenes keeps the highest mark any of them set.
void release_free_heap();

}  // namespace ka
