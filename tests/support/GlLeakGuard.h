#pragma once
// Mesa's dynamically loaded GL driver keeps a few small allocations for the
// life of the process; under the leak checker, objects allocated while a GL
// context is being made are not reported. A no-op in other builds.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

class GlLeakGuard {
public:
#if defined(__SANITIZE_ADDRESS__)
    GlLeakGuard() { __lsan_disable(); }
    ~GlLeakGuard() { __lsan_enable(); }
#else
    GlLeakGuard() {}  // user-provided, so a guard variable never reads as unused
#endif
    GlLeakGuard(const GlLeakGuard&) = delete;
    GlLeakGuard& operator=(const GlLeakGuard&) = delete;
};

}  // namespace testing_support
