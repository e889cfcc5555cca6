#include "engine/window/DriverCodePages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

size_t ReleaseDriverCompilerCode() {
    // The executable mapping of the compiler library, read from the maps
    // file a line at a time. Code is never written, so dropping its pages
    // loses nothing: the next use faults them in again from the page cache.
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    size_t advised = 0;
    char line[1024];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long start = 0, end = 0;
        char perms[8] = {};
        if (std::sscanf(line, "%lx-%lx %7s", &start, &end, perms) != 3 || perms[2] != 'x') continue;
        const char* path = std::strchr(line, '/');
        if (!path || !std::strstr(path, "/libLLVM")) continue;
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) advised += end - start;
    }
    std::fclose(maps);
    return advised;
}

#else

size_t ReleaseDriverCompilerCode() { return 0; }

#endif

}  // namespace engine
