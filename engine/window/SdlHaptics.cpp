// The haptics service's SDL device: rumble on the first haptic device that has
// it. Only window programs link it (headless ones only record).
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"

namespace engine {

namespace {

// Rumble through SDL's haptic API; strength and length per kind.
class SdlHapticDevice : public IHapticDevice {
public:
    explicit SdlHapticDevice(SDL_Haptic* haptic) : _haptic(haptic) {}
    ~SdlHapticDevice() override {
        SDL_HapticClose(_haptic);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    void Impulse(HapticKind kind) override {
        float strength = 0.3f;
        Uint32 ms = 20;
        if (kind == HapticKind::Medium) {
            strength = 0.6f;
            ms = 35;
        }
        if (kind == HapticKind::Heavy) {
            strength = 1.0f;
            ms = 60;
        }
        if (SDL_HapticRumblePlay(_haptic, strength, ms) != 0)
            LogWarning("Haptics: impulse failed ({})", SDL_GetError());
    }

private:
    SDL_Haptic* _haptic;
};

}  // namespace

bool Haptics::OpenDevice() {
    if (_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            LogInfo("Haptics: using '{}'", SDL_HapticName(i) ? SDL_HapticName(i) : "device");
            _device = std::make_unique<SdlHapticDevice>(h);
            return true;
        }
        SDL_HapticClose(h);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return false;
}

}  // namespace engine
