// The haptics service's browser device: navigator.vibrate, where the browser
// has it (phones' Chrome and Firefox); elsewhere there is no device and the
// service only records, as on a desktop without a rumble device.
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"

extern "C" {
// web/library.js: whether navigator.vibrate exists, and a vibration of ms milliseconds.
int gumbrawl_can_vibrate();
void gumbrawl_vibrate(int ms);
}

namespace engine {

namespace {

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
