#pragma once
// Records a session's input into a replay as it is played: first in every
// frame's input step it compares the world's input, screen, frame step and
// wall clock with the frame before and appends what changed to a buffer of
// fixed size (made once: a frame allocates nothing), with a state
// fingerprint every few frames. Full, it stops and says so. Whatever feeds
// the input (the window's events, a bot) feeds it before the world steps.
// The buffer can be read from a signal handler (see BlackBox).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/platform/FileTime.h"
#include "engine/replay/ReplayFile.h"

namespace engine {

class World;

struct InputRecorderOptions {
    size_t capacityBytes = size_t(16) << 20;  // about six hours of play with a busy pointer
    // The game's state in 64 bits, asked every checkpointInterval frames from
    // inside the frame: it must not allocate. None: no checkpoints.
    std::function<uint64_t()> stateFingerprint;
    // The clock the game's clock keeps within clockDriftSeconds of (the wall clock by default).
    std::function<SystemTimePoint()> wallClock;
    double clockDriftSeconds = 0.5;
};

class InputRecorder {
public:
    // Starts with the next frame. Fills the header's random state, screen and
    // clock start from the world as it is now; the caller fills the rest.
    InputRecorder(World& world, ReplayHeader header, InputRecorderOptions options);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The wall clock the game must read while it is recorded (install it with
    // Clock::SetSource): the recorded clock start plus the world's unscaled
    // time, moved to the wall clock when they drift apart (and recorded).
    std::function<SystemTimePoint()> GameClock() const;

    const ReplayHeader& header() const;
    int64_t frames() const;  // frames recorded so far
    bool full() const;       // the buffer filled up; frames after it are not kept
    size_t inputBytes() const;
    // The whole replay so far: head, input, end record and the tail.
    std::string Serialise(const ReplayEnding& ending) const;

    // For a signal handler: the head's bytes, the input recorded so far and
    // the frames not yet closed by a step record. Reads only memory that
    // stays put while the recorder lives.
    struct Snapshot {
        const char* head;
        size_t headSize;
        const uint8_t* input;
        size_t inputSize;
        uint64_t openFrames;
    };
    Snapshot SignalSafeSnapshot() const;

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

}  // namespace engine
