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
    const int slot = int(_frame % kLookAhead);
    _needed[size_t(slot)] = needed;
    // Running minimum of the window: drop the queue's tail that is no lower, then its expired head.
    while (_queueSize > 0) {
        const int back = (_queueHead + _queueSize - 1) % kLookAhead;
        if (_needed[size_t(_queue[size_t(back)] % kLookAhead)] < needed) break;
        --_queueSize;
    }
    _queue[size_t((_queueHead + _queueSize) % kLookAhead)] = _frame;
    ++_queueSize;
    while (_queue[size_t(_queueHead)] <= _frame - kLookAhead) {
        _queueHead = (_queueHead + 1) % kLookAhead;
        --_queueSize;
    }
    const float hold = _needed[size_t(_queue[size_t(_queueHead)] % kLookAhead)];
    _released = hold < _released ? hold : _released + (hold - _released) * _release;
    _heldSum += double(_released) - double(_held[size_t(slot)]);
    _held[size_t(slot)] = _released;
    ++_frame;
    return std::min(1.0f, float(_heldSum / kLookAhead));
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
        const int write = int((_frame - 1) % kLookAhead);
        const int read = int(_frame % kLookAhead);
        const float delayedLeft = _delay[size_t(2 * read)], delayedRight = _delay[size_t(2 * read + 1)];
        _delay[size_t(2 * write)] = left;
        _delay[size_t(2 * write + 1)] = right;
        left = delayedLeft * _smoothed;
        right = delayedRight * _smoothed;
    }
}

}  // namespace engine
