#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : _mixer(44100) {
    _mixer.skipOnly = true;  // the null device until OpenDevice succeeds
    World* w = &world;
    world.AddFrameStep(FramePhase::EndOfFrame, 100, [this, w] { NullDeviceStep(w->unscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() { CloseDevice(); }

bool AudioSystem::OpenDevice() {
    if (_device != 0) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogWarning("Audio: no audio driver ({}); sounds are mixed silently", SDL_GetError());
            return false;
        }
        _ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = _mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer's format is required as asked: SDL converts if the hardware differs.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        LogWarning("Audio: cannot open an output device ({}); sounds are mixed silently", SDL_GetError());
        if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsSubsystem = false;
        return false;
    }
    _mixer.skipOnly = false;
    SDL_PauseAudioDevice(_device, 0);
    LogInfo("Audio: device open at {} Hz through '{}'", have.freq, SDL_GetCurrentAudioDriver());
    return true;
}

void AudioSystem::CloseDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);  // returns once the callback has stopped
        _device = 0;
        _mixer.skipOnly = true;
    }
    if (_ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsSubsystem = false;
    }
}

void AudioSystem::Callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<AudioSystem*>(self);
    audio->_mixer.Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void AudioSystem::NullDeviceStep(float unscaledDelta) {
    if (_device != 0 || unscaledDelta <= 0) return;
    _nullCarry += double(unscaledDelta) * _mixer.sampleRate();
    const int frames = int(_nullCarry);
    _nullCarry -= frames;
    if (frames > 0) _mixer.Skip(frames);
}

}  // namespace engine
