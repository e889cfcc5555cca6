#pragma once
// The world's haptics service: impulses light / medium / heavy go to a device
// when one is open (SDL's haptic subsystem, or one set by a test) and are
// recorded otherwise. One per world, made on first use; OpenDevice() is called
// by the windowed program, headless worlds only record.
#include <memory>

#include "engine/haptics/HapticRecorder.h"
#include "engine/haptics/IHapticDevice.h"

namespace engine {

class World;

class Haptics {
public:
    explicit Haptics(World& world) : _world(&world) {}
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Impulse(HapticKind kind);

    // Opens the first SDL haptic device with rumble; false when there is none.
    // Defined in engine/window (SdlHaptics.cpp).
    bool OpenDevice();
    void SetDevice(std::unique_ptr<IHapticDevice> device) { _device = std::move(device); }
    bool hasDevice() const { return bool(_device); }
    HapticRecorder& recorder() { return _recorder; }

private:
    World* _world;
    std::unique_ptr<IHapticDevice> _device;
    HapticRecorder _recorder;
};

}  // namespace engine
