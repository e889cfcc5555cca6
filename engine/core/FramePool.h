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
// Fills the free lists of every size class up to `maxSize` bytes with at
// least `count` blocks each, so that the first routines of a round (its
// first drag, hit flash or delayed sound) find their frames made.
void Reserve(std::size_t maxSize, std::size_t count);

}  // namespace engine::frame_pool
