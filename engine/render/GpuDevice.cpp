#include "engine/render/GpuDevice.h"

namespace engine {
namespace {

GpuDevice*& Installed() {
    static GpuDevice* device = nullptr;
    return device;
}

}  // namespace

void InstallGpuDevice(GpuDevice* device) { Installed() = device; }
GpuDevice* InstalledGpuDevice() { return Installed(); }
void* CurrentGpuContext() { return Installed() ? Installed()->CurrentContext() : nullptr; }

}  // namespace engine
