#include "engine/render/GpuDevice.h"

#include <atomic>

namespace engine {
namespace {

// Atomic: a window program may build its world on a second thread while the
// window, which installs the device, is being made (that thread then sees no
// current context and draws nothing until the world runs on the main thread).
std::atomic<GpuDevice*>& Installed() {
    static std::atomic<GpuDevice*> device{nullptr};
    return device;
}

std::atomic<bool>& Kept() {
    static std::atomic<bool> kept{true};
    return kept;
}

}  // namespace

void SetDrawDataKept(bool kept) { Kept().store(kept); }
bool DrawDataKept() { return Kept().load(); }

void InstallGpuDevice(GpuDevice* device) { Installed().store(device); }
GpuDevice* InstalledGpuDevice() { return Installed().load(); }
void* CurrentGpuContext() {
    GpuDevice* device = Installed().load();
    return device ? device->CurrentContext() : nullptr;
}

}  // namespace engine
