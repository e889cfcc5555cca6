#pragma once
// Recycled memory for small, short-lived engine records: coroutine frames of
// routines and tasks and their routine states. A hit flash or a timer starts
// a routine many times a round; its frame goes back to a free list of its
// size class instead of the heap, so steady frames allocate nothing. One pool
// per thread; blocks above the largest class (and every block under the
// address sanitizer, so that it still sees misuse) go to the heap.
#include <cstddef>

namespace engine::frame_pool {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

}  // namespace engine::frame_pool
