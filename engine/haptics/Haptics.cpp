/*
 * Plays an impulse on the device when one is set, otherwise records it, never both.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/World.h"

namespace engine {

Haptics::~Haptics() = default;

void Haptics::Impulse(HapticKind kind) {
    if (_device) {
        _device->Impulse(kind);
        return;
    }
    _recorder.Record(kind, _world->frameCount(), _world->unscaledTime());
}

}  // namespace engine
