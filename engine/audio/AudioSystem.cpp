/*
 * Advances the mixer by unscaled frame time whenever no output device is open, and returns it to
 * that mode when the device closes.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : _mixer(44100) {
    _mixer.skipOnly = true;  // the null device until OpenDevice succeeds
    World* w = &world;
    world.AddFrameStep(FramePhase::EndOfFrame, 100, [this, w] { NullDeviceStep(w->unscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() { CloseDevice(); }

void AudioSystem::CloseDevice() {
    _output.reset();  // returns once the device has stopped pulling
    _mixer.skipOnly = true;
}

void AudioSystem::NullDeviceStep(float unscaledDelta) {
    if (_output || unscaledDelta <= 0) return;
    _nullCarry += double(unscaledDelta) * _mixer.sampleRate();
    const int frames = int(_nullCarry);
    // The fraction is carried over so rounding never adds up: 0.001 s is about 44.1 frames, so 44
    // are skipped and 0.1 waits.
    _nullCarry -= frames;
    if (frames > 0) _mixer.Skip(frames);
}

}  // namespace engine
