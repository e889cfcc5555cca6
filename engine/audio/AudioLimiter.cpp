#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioLimiter::AudioLimiter(int sampleRate, float releaseSeconds)
    : _release(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) * float(std::max(sampleRate, 1))))) {
    Reset();
}

void AudioLimiter::Reset() {
    _delay.fill(0.0f);
    _needed.fill(1.0f);
    _held.fill(1.0f);
    _heldSum = kLookAhead;
    _queueHead = _queueSize = 0;
    _released = _smoothed = _lowest = 1.0f;
    _frame = 0;
}

// The gain for the frame leaving now, given the gain the frame entering needs.
// Every frame in the window is heard at no more than the gain it needs: the
// held minimum covers the whole window, its release only rises slower than the
// hold, and the average of values no larger than a frame's need is no larger.
float AudioLimiter::Step(float needed) {
    const size_t slot = Slot(_frame);
    _needed[slot] = needed;
    // Running minimum of the window: drop the queue's tail that is no lower, then its expired head.
    while (_queueSize > 0 && _needed[Slot(_queue[Slot(_queueHead + _queueSize - 1)])] >= needed) --_queueSize;
    _queue[Slot(_queueHead + _queueSize)] = _frame;
    ++_queueSize;
    while (_queue[_queueHead] + kLookAhead <= _frame) {
        _queueHead = Slot(_queueHead + 1);
        --_queueSize;
    }
    const float hold = _needed[Slot(_queue[_queueHead])];
    _released = hold < _released ? hold : _released + (hold - _released) * _release;
    _heldSum += double(_released) - double(_held[slot]);
    _held[slot] = _released;
    ++_frame;
    return std::min(1.0f, float(_heldSum * (1.0 / kLookAhead)));
}

void AudioLimiter::Process(float* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        float& left = out[2 * f];
        float& right = out[2 * f + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        _smoothed = Step(needed);
        _lowest = std::min(_lowest, _smoothed);
        // The frame kLookAhead - 1 frames back leaves; this one takes its place in the delay.
        const size_t write = Slot(_frame - 1), read = Slot(_frame);
        const float delayedLeft = _delay[2 * read], delayedRight = _delay[2 * read + 1];
        _delay[2 * write] = left;
        _delay[2 * write + 1] = right;
        left = delayedLeft * _smoothed;
        right = delayedRight * _smoothed;
    }
}

}  // namespace engine
