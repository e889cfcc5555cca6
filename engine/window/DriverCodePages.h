#pragma once
// A software GL driver compiles its shaders with LLVM, a library of some
// 100 MB whose start-up alone touches about 45 MB of its code; those pages
// then stay resident in the window although only a shader compile runs them
// again. Once a scene's shaders are built the window lets go of them: they
// are pages of a file that nothing writes, so they stay in the kernel's page
// cache (memory it may reuse) and a later compile maps back what it runs.
// Linux only; elsewhere, or with no such library loaded, it does nothing.
#include <cstddef>

namespace engine {

// Drops this process's resident pages of the GL driver's compiler library's
// code; the bytes of the mappings dropped (0: none, or not here).
size_t ReleaseDriverCompilerCode();

}  // namespace engine
