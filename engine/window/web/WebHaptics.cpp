// The haptics service's browser device: navigator.vibrate, where the browser
// has it (phones' Chrome and Firefox); elsewhere there is no device and the
// service only records, as on a desktop without a rumble device.
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"

namespace engine {

namespace {

EM_JS(int, gumbrawl_can_vibrate, (), { return typeof navigator != = 'undefined' && 'vibrate' in navigator ? 1 : 0; });
EM_JS(void, gumbrawl_vibrate, (int ms), {
    try {
        navigator.vibrate(ms);
    } catch (e) {}
});

// The same lengths as the desktop's rumble: light, medium, heavy.
class VibrateDevice : public IHapticDevice {
public:
    void Impulse(HapticKind kind) override {
        gumbrawl_vibrate(kind == HapticKind::Heavy ? 60 : kind == HapticKind::Medium ? 35 : 20);
    }
};

}  // namespace

bool Haptics::OpenDevice() {
    if (_device) return true;
    if (!gumbrawl_can_vibrate()) return false;
    LogInfo("Haptics: using navigator.vibrate");
    _device = std::make_unique<VibrateDevice>();
    return true;
}

}  // namespace engine
