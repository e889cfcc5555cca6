#include "engine/core/FramePool.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine::frame_pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB
constexpr std::size_t kMaxFreePerClass = 4096;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so it stays usable while the thread (or the
// program) tears down: blocks freed after the drain below go to the heap.
struct Pool {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    bool closed = false;
};

thread_local Pool t_pool;

// Gives the free lists back to the heap when the thread ends.
struct Drain {
    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    ~Drain() {
        t_pool.closed = true;
        for (FreeBlock*& head : t_pool.heads)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

thread_local Drain t_drain;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size ? size : 1);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    (void)&t_drain;  // the first pooled block arms the drain
    if (FreeBlock* block = t_pool.heads[c]) {
        t_pool.heads[c] = block->next;
        --t_pool.counts[c];
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void Reserve(std::size_t maxSize, std::size_t count) {
    if (!kPooled) return;
    (void)&t_drain;
    const std::size_t top = std::min(ClassOf(maxSize ? maxSize : 1), kClasses - 1);
    for (std::size_t c = 0; c <= top; ++c)
        while (t_pool.counts[c] < std::min(count, kMaxFreePerClass)) {
            auto* block = static_cast<FreeBlock*>(::operator new((c + 1) * kGranule));
            block->next = t_pool.heads[c];
            t_pool.heads[c] = block;
            ++t_pool.counts[c];
        }
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size ? size : 1);
    if (!kPooled || c >= kClasses || t_pool.closed || t_pool.counts[c] >= kMaxFreePerClass) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = t_pool.heads[c];
    t_pool.heads[c] = free;
    ++t_pool.counts[c];
}

}  // namespace engine::frame_pool
