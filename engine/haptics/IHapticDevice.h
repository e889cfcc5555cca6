#pragma once
// A device that can play a haptic impulse (SDL's haptic device, a test fake).
#include "engine/haptics/HapticKind.h"

namespace engine {

class IHapticDevice {
public:
    virtual ~IHapticDevice() = default;
    virtual void Impulse(HapticKind kind) = 0;
};

}  // namespace engine
