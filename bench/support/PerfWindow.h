#pragma once
// Profiles only what a benchmark times: with GUMBRAWL_PERF_FIFO (and
// GUMBRAWL_PERF_ACK) naming the control fifos of
// `perf record --control fifo:CTL,ACK -D -1`, a PerfWindow turns sampling on
// while it lives, so the set-up and warm-up frames around a timed window stay
// out of the profile. Without the variables it does nothing.
#include <cstdio>
#include <cstdlib>

namespace bench_support {

class PerfWindow {
public:
    PerfWindow() { Send("enable\n"); }
    ~PerfWindow() { Send("disable\n"); }
    PerfWindow(const PerfWindow&) = delete;
    PerfWindow& operator=(const PerfWindow&) = delete;

private:
    static std::FILE* Open(const char* variable, const char* mode) {
        const char* path = std::getenv(variable);
        return path ? std::fopen(path, mode) : nullptr;
    }
    static void Send(const char* command) {
        static std::FILE* control = Open("GUMBRAWL_PERF_FIFO", "w");
        static std::FILE* ack = control ? Open("GUMBRAWL_PERF_ACK", "r") : nullptr;
        if (!control) return;
        std::fputs(command, control);
        std::fflush(control);
        // perf answers once the command took effect.
        char line[16];
        if (ack) std::fgets(line, sizeof line, ack);
    }
};

}  // namespace bench_support
