#pragma once
// The world's audio: one mixer and, once OpenDevice() succeeds, an SDL audio
// device that pulls from it on SDL's audio thread. Until then (headless worlds,
// tests, no audio driver) a null device advances the voices in real time in the
// end-of-frame step, so nothing piles up. One per world, made on first use.
#include <cstdint>

#include "engine/audio/AudioMixer.h"

namespace engine {

class World;

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& mixer() { return _mixer; }
    // Opens the default output through SDL; false (and the null device stays)
    // when SDL has no usable audio driver. Safe to call more than once.
    bool OpenDevice();
    void CloseDevice();
    bool hasDevice() const { return _device != 0; }

    // Plays a clip once outside any source.
    uint32_t PlayOneShot(const AudioClipPtr& clip, float volume = 1) { return _mixer.Play(clip, 0, volume, false); }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void NullDeviceStep(float unscaledDelta);

    AudioMixer _mixer;
    uint32_t _device = 0;
    bool _ownsSubsystem = false;
    double _nullCarry = 0;
};

}  // namespace engine
