// arena.hpp - the arena's entry for sizes computed inside the text core.
#pragma once

#include <cstddef>

namespace arscii {

// alloc for a size_t: aborts with a message when the size is beyond what alloc can hand out.
char *arena_take(std::size_t size);

}  // namespace arscii
