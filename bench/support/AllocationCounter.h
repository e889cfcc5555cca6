#pragma once
// Counts heap allocations made by this process (the benchmark binary replaces
// the global operator new once, in AllocationCounter.cpp).
#include <cstdint>

namespace bench_support {

uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - _start; }

private:
    uint64_t _start;
};

}  // namespace bench_support
