#pragma once
// The GPU device on GL through SDL's contexts: what the window installs so the
// engine's render steps, textures and UI draw. InstallGlDevice() is called by
// the window when it makes its context (and by any program that makes a GL
// context of its own); installing twice is harmless.
namespace engine {

void InstallGlDevice();

}  // namespace engine
