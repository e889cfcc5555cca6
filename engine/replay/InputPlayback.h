#pragma once
// Plays a replay's input back into a world: first in every frame's input
// step it writes the recorded input and screen over whatever the platform
// read, and compares the state fingerprints stored in the replay with the
// world's own. The driver steps the world by NextStep() each frame until
// Finished(), and installs GameClock() as the wall clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/FileTime.h"
#include "engine/replay/ReplayFile.h"

namespace engine {

class World;

class InputPlayback {
public:
    // `stateFingerprint` must compute what the recording's did (none: nothing is compared).
    InputPlayback(World& world, const ReplayFile& replay, std::function<uint64_t()> stateFingerprint);
    ~InputPlayback();
    InputPlayback(const InputPlayback&) = delete;
    InputPlayback& operator=(const InputPlayback&) = delete;

    // Puts the recorded random state back; call once, right before the first frame.
    void RestoreRandomState() const;
    std::function<SystemTimePoint()> GameClock() const;

    // The step of the next frame (as it was recorded).
    float NextStep();
    bool Finished() const;
    int64_t frame() const;  // frames played
    int64_t frames() const;

    // The first checkpoint whose fingerprint differs from the recording's.
    struct Divergence {
        int64_t frame = 0;
        uint64_t recorded = 0;
        uint64_t replayed = 0;
    };
    const std::optional<Divergence>& divergence() const;
    int64_t checkpointsCompared() const;

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

}  // namespace engine
