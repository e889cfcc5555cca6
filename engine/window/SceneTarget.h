#pragma once
// The multisampled picture the 3-D cameras draw into. The window's own
// buffers stay single-sampled (cheap to make, cheap to read back); when the
// cameras are done, the scene is resolved into the back buffer and the UI
// draws on top of it with its own smooth edges. Sized to the drawable and
// remade when that changes. Needs the window's GL context current.
#include <string>

namespace engine {

enum class GlApi;

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes (or remakes) the buffers with up to `samples` samples; false, with
    // the reason in `error`, when the driver cannot: the window then draws
    // straight into its back buffer.
    bool Create(GlApi api, int samples, int width, int height, std::string& error);
    void Destroy();
    bool ready() const { return _framebuffer != 0; }
    int samples() const { return _samples; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Binds it for drawing and clears it to `rgba`.
    void BindAndClear(const float rgba[4]);
    // Resolves it into the window's back buffer and binds that for drawing.
    void ResolveToBackBuffer();

private:
    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    unsigned _depth = 0;
    int _samples = 0;
    int _width = 0;
    int _height = 0;
};

// True for drivers that draw on the CPU (llvmpipe, softpipe, SwiftShader and
// the like), where multisampling costs a fifth of the frame rate.
bool IsSoftwareRenderer(const std::string& rendererName);

}  // namespace engine
