#pragma once
// Keeps every impulse sent while no haptic device is present, with the frame
// and game time it was sent at, so tests and the bot can read what was felt.
#include <cstdint>
#include <vector>

#include "engine/haptics/HapticKind.h"

namespace engine {

class HapticRecorder {
public:
    HapticRecorder() { _entries.reserve(256); }  // a round's impulses: recording one allocates nothing
    struct Entry {
        HapticKind kind;
        int64_t frame;
        double unscaledTime;
    };
    void Record(HapticKind kind, int64_t frame, double unscaledTime) {
        _entries.push_back({kind, frame, unscaledTime});
    }
    const std::vector<Entry>& entries() const { return _entries; }
    size_t Count(HapticKind kind) const {
        size_t n = 0;
        for (const auto& e : _entries) n += e.kind == kind;
        return n;
    }
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
