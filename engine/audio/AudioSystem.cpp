/*
 * Drives the mixer from the frame loop while no device is open, either skipping the elapsed frames
 * or rendering them into the capture buffer. CaptureTo and CloseDevice set skipOnly to match, so
 * that Play knows whether samples will be needed.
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
    _mixer.skipOnly = !_capture;
}

void AudioSystem::CaptureTo(std::vector<float>* interleavedStereo) {
    _capture = interleavedStereo;
    if (!_output) _mixer.skipOnly = !_capture;
}

void AudioSystem::NullDeviceStep(float unscaledDelta) {
    if (_output || unscaledDelta <= 0) return;
    // The fraction of a frame left over is carried on: 0.001 s is 44.1 frames, so 44 move now and
    // 0.1 waits.
    _nullCarry += double(unscaledDelta) * _mixer.sampleRate();
    const int frames = int(_nullCarry);
    _nullCarry -= frames;
    if (frames <= 0) return;
    if (!_capture) {
        _mixer.Skip(frames);
        return;
    }
    const size_t at = _capture->size();
    _capture->resize(at + size_t(frames) * 2);
    _mixer.Render(_capture->data() + at, frames);
}

}  // namespace engine
