// The audio system's SDL output: a device that pulls the mixer on SDL's audio
// thread. Only window programs link it (headless ones keep the null device).
#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput(SDL_AudioDeviceID device, bool ownsSubsystem) : _device(device), _ownsSubsystem(ownsSubsystem) {}
    ~SdlAudioOutput() override {
        SDL_CloseAudioDevice(_device);  // returns once the callback has stopped
        if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    SDL_AudioDeviceID _device;
    bool _ownsSubsystem;
};

void Pull(void* mixer, uint8_t* stream, int bytes) {
    static_cast<AudioMixer*>(mixer)->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace

bool AudioSystem::OpenDevice() {
    if (_output) return true;
    bool ownsSubsystem = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogWarning("Audio: no audio driver ({}); sounds are mixed silently", SDL_GetError());
            return false;
        }
        ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = _mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Pull;
    want.userdata = &_mixer;
    SDL_AudioSpec have{};
    // The mixer's format is required as asked: SDL converts if the hardware differs.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        LogWarning("Audio: cannot open an output device ({}); sounds are mixed silently", SDL_GetError());
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _output = std::make_unique<SdlAudioOutput>(device, ownsSubsystem);
    _mixer.skipOnly = false;
    SDL_PauseAudioDevice(device, 0);
    LogInfo("Audio: device open at {} Hz through '{}'", have.freq, SDL_GetCurrentAudioDriver());
    return true;
}

}  // namespace engine
