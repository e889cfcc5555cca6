#pragma once
// The GPU as the render steps see it. A window program installs the GL device
// (engine/window) when it makes its context; the engine's renderers, textures
// and UI reach GL only through it. A program that installs none (headless)
// links neither GL nor SDL: no context is ever current there, and every render
// step is the null renderer.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class SceneDrawer;
class UiDrawer;
class RenderTexture;

class GpuDevice {
public:
    virtual ~GpuDevice() = default;
    // The GL context current on this thread; none when no context is.
    virtual void* CurrentContext() const = 0;
    // Drawers for the current context (made on first draw, dropped with their context).
    virtual std::unique_ptr<SceneDrawer> MakeSceneDrawer() = 0;
    virtual std::unique_ptr<UiDrawer> MakeUiDrawer() = 0;
    virtual void DeleteTexture(unsigned texture) = 0;
    // Makes or resizes the target's colour texture, depth buffer and framebuffer, cleared to transparent.
    virtual void CreateRenderTarget(RenderTexture& target) = 0;
    virtual void DeleteRenderTarget(RenderTexture& target) = 0;
    // The target's colour buffer, bottom row first.
    virtual std::vector<glm::u8vec4> ReadRenderTarget(const RenderTexture& target) = 0;
};

// The device the process draws with; none until a window program installs one.
void InstallGpuDevice(GpuDevice* device);
GpuDevice* InstalledGpuDevice();
// The current GL context through the installed device; none headless.
void* CurrentGpuContext();

// Whether textures, meshes and fonts keep the data only drawing reads: texture
// pixels, vertex and index lists, the font atlas. Kept by default (a window
// uploads it, and again after a lost context). A program that never draws
// turns it off before it builds anything: they then keep sizes, bounds,
// triangle counts and glyph metrics, everything else reads.
void SetDrawDataKept(bool kept);
bool DrawDataKept();

}  // namespace engine
