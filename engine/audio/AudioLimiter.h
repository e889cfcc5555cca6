#pragma once
// The last stage of the mix: a look-ahead peak limiter on interleaved stereo.
// The output is delayed by a short window; the gain needed by every frame in
// that window is known before the frame is heard, so the gain glides down
// ahead of a peak (no clamp, no distortion) and rises back slowly after it.
// Below the ceiling the gain is exactly 1. Fixed-size state: processing never
// allocates, so it runs on the audio thread.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class AudioLimiter {
public:
    static constexpr int kLookAhead = 128;     // frames (2.9 ms at 44.1 kHz)
    static constexpr float kCeiling = 0.891f;  // -1 dBFS: no frame leaves louder

    explicit AudioLimiter(int sampleRate = 44100, float releaseSeconds = 0.15f);

    // Limits `frames` stereo frames in place (the output lags the input by kLookAhead - 1 frames).
    void Process(float* interleavedStereo, int frames);
    void Reset();

    float gain() const { return _smoothed; }      // the gain of the last frame out
    float lowestGain() const { return _lowest; }  // since the last ResetLowest()
    void ResetLowest() { _lowest = _smoothed; }
    static constexpr int latency() { return kLookAhead - 1; }

private:
    float Step(float needed);
    static size_t Slot(uint64_t frame) { return size_t(frame & (kLookAhead - 1)); }
    static_assert((kLookAhead & (kLookAhead - 1)) == 0, "the window is a power of two: slots are masks");

    float _release;  // per-frame share of the way back to 1
    // The delayed input.
    std::array<float, 2 * kLookAhead> _delay{};
    // The gain each of the last kLookAhead frames needs, and the running
    // minimum over them (a monotonic queue of frame numbers).
    std::array<float, kLookAhead> _needed{};
    std::array<uint64_t, kLookAhead> _queue{};
    size_t _queueHead = 0, _queueSize = 0;
    // The held gain after its release, averaged over the window.
    std::array<float, kLookAhead> _held{};
    double _heldSum = kLookAhead;
    float _released = 1;
    float _smoothed = 1;
    float _lowest = 1;
    uint64_t _frame = 0;
};

}  // namespace engine
