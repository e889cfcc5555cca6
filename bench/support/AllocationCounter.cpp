/*
 * Routes the operator new forms defined here through one hook, which raises a process-wide total
 * and then lets malloc do the work. Inside a counted span with tracing on, the hook also writes
 * the size and call stack to a file. The first span to open decides whether tracing is on, and
 * spans must be closed as often as they are opened.
 */
#include "support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};

// Tracing state (main thread only; the counted frames run there).
int g_traceFd = -2;  // -2: not looked up yet, -1: off
int g_spanDepth = 0;
// Stops recursion: an allocation made while a trace line is being built would otherwise start
// another trace.
bool g_inTrace = false;

void OpenTrace() {
    const char* path = std::getenv("GUMBRAWL_ALLOC_TRACE");
    g_traceFd = path && *path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    if (g_traceFd >= 0) {
        // backtrace() loads its unwinder on first use; do that outside any span.
        void* warm[4];
        g_inTrace = true;
        backtrace(warm, 4);
        g_inTrace = false;
    }
}

void TraceAllocation(std::size_t size) {
    if (g_traceFd < 0 || g_spanDepth == 0 || g_inTrace) return;
    g_inTrace = true;
    void* frames[40];
    const int n = backtrace(frames, 40);
    char line[8192];
    int len = std::snprintf(line, sizeof line, "%zu", size);
    // Starts at 2 to leave out the hook's own frames.
    for (int i = 2; i < n && len < int(sizeof line) - 300; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) && info.dli_fname) {
            // A return address points just past the call, so one is subtracted to land inside it:
            // 0x1235 is written as 0x1234.
            len += std::snprintf(
                line + len, sizeof line - size_t(len), " %s+0x%lx", info.dli_fname,
                static_cast<unsigned long>(static_cast<char*>(frames[i]) - static_cast<char*>(info.dli_fbase) - 1));
        }
    }
    line[len++] = '\n';
    if (::write(g_traceFd, line, size_t(len)) < 0) g_traceFd = -1;
    g_inTrace = false;
}

void Count(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_spanDepth > 0) TraceAllocation(size);
}
}  // namespace

namespace bench_support {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void BeginCountedSpan() {
    if (g_traceFd == -2) OpenTrace();
    // Only the outermost span writes the marker; nested ones just deepen the count.
    if (g_traceFd >= 0 && g_spanDepth == 0 && ::write(g_traceFd, "F\n", 2) < 0) g_traceFd = -1;
    ++g_spanDepth;
}
void EndCountedSpan() { --g_spanDepth; }
}  // namespace bench_support

void* operator new(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards without counting, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Must be free, to match malloc above. Frees are not counted, so the total never falls.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
