#pragma once
// The world's audio: one mixer and, once OpenDevice() succeeds, an SDL audio
// device that pulls from it on SDL's audio thread (the device lives in
// engine/window: only window programs link SDL). Until then (headless worlds,
// tests, no audio driver) a null device advances the voices in real time in the
// end-of-frame step, so nothing piles up. One per world, made on first use.
// The null device can also mix what it moves into a recording (tests and
// tools listen to a headless game that way).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class World;

// An open output device pulling from the mixer; closing is destroying it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
};

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& mixer() { return _mixer; }
    // Opens the default output through SDL; false (and the null device stays)
    // when SDL has no usable audio driver. Safe to call more than once.
    // Defined in engine/window (SdlAudioOutput.cpp).
    bool OpenDevice();
    void CloseDevice();
    bool hasDevice() const { return bool(_output); }

    // While set (and no device is open), the null device mixes each frame's
    // audio onto the end of `interleavedStereo` instead of skipping it; none stops.
    void CaptureTo(std::vector<float>* interleavedStereo);

    // Plays a clip once outside any source.
    uint32_t PlayOneShot(const AudioClipPtr& clip, float volume = 1) { return _mixer.Play(clip, 0, volume, false); }

private:
    void NullDeviceStep(float unscaledDelta);

    AudioMixer _mixer;
    std::unique_ptr<AudioOutput> _output;  // after the mixer: closed before it goes
    double _nullCarry = 0;
    std::vector<float>* _capture = nullptr;
};

}  // namespace engine
