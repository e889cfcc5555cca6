#pragma once
// Counts heap allocations made by this process (the benchmark binary replaces
// the global operator new once, in AllocationCounter.cpp).
//
// Debug aid: with GUMBRAWL_ALLOC_TRACE=FILE set, every allocation made while an
// AllocationScope is open appends one line to FILE: "<size> <frame> <frame>..."
// where each frame is "<module>+0x<offset>" (feed the offsets to addr2line -e
// <module> to name the callers); a line "F" opens each counted span. Off, the
// hook costs one branch.
#include <cstdint>

namespace bench_support {

uint64_t AllocationCount();
// Marks the span in which allocations are traced (when tracing is on).
void BeginCountedSpan();
void EndCountedSpan();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) { BeginCountedSpan(); }
    ~AllocationScope() { EndCountedSpan(); }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    uint64_t Count() const { return AllocationCount() - _start; }

private:
    uint64_t _start;
};

}  // namespace bench_support
