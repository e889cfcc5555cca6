/*
 * Implements the engine's GPU device with GL calls: it creates the scene and UI drawers and makes,
 * reads back and deletes the buffers behind render textures. The GL names live in the
 * RenderTexture passed in, so the device itself holds no state. Methods that bind a framebuffer
 * put the caller's binding back. InstallGlDevice hands the one instance to the engine.
 */
#include "engine/window/GlDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/render/GpuDevice.h"
#include "engine/render/Texture.h"
#include "engine/window/GlBackend.h"
#include "engine/window/GlUiDrawer.h"

namespace engine {
namespace {

// Apart from CurrentContext, the methods work on the GL context that is current at the call.
class GlDevice : public GpuDevice {
public:
    void* CurrentContext() const override { return SDL_GL_GetCurrentContext(); }
    std::unique_ptr<SceneDrawer> MakeSceneDrawer() override { return std::make_unique<GlBackend>(); }
    std::unique_ptr<UiDrawer> MakeUiDrawer() override { return std::make_unique<GlUiDrawer>(); }
    void DeleteTexture(unsigned texture) override { glDeleteTextures(1, &texture); }

    // Makes the GL names on the first call and reuses them later, so calling again after a size
    // change reallocates the storage under the same names.
    void CreateRenderTarget(RenderTexture& t) override {
        if (!t.glFramebuffer) {
            glGenFramebuffers(1, &t.glFramebuffer);
            glGenTextures(1, &t.glTexture);
            glGenRenderbuffers(1, &t.glDepth);
        }
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindTexture(GL_TEXTURE_2D, t.glTexture);
        // The null pointer reserves storage without filling it. Linear filtering without mip
        // levels lets the texture be sampled as it is.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, t.glDepth);
        // Depth and stencil share one packed buffer, which is why it is attached at the combined
        // attachment point below.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width(), t.height());
        glBindFramebuffer(GL_FRAMEBUFFER, t.glFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.glTexture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.glDepth);
        // A new texture starts see-through, not with whatever the driver left in it.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        // Records the size the storage was made for, so it can be compared with the texture's size
        // later.
        t.allocatedWidth = t.width();
        t.allocatedHeight = t.height();
    }

    void DeleteRenderTarget(RenderTexture& t) override {
        if (t.glFramebuffer) glDeleteFramebuffers(1, &t.glFramebuffer);
        if (t.glDepth) glDeleteRenderbuffers(1, &t.glDepth);
        if (t.glTexture) glDeleteTextures(1, &t.glTexture);
    }

    // Rows come bottom first, as glReadPixels delivers them: pixel (x, y) is at y * width + x with
    // y counted from the lower edge.
    std::vector<glm::u8vec4> ReadRenderTarget(const RenderTexture& t) override {
        std::vector<glm::u8vec4> out(size_t(t.width()) * size_t(t.height()));
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, t.glFramebuffer);
        // Rows must be tightly packed to fit the vector; an alignment of 8 would pad rows of odd
        // width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        return out;
    }
};

}  // namespace

void InstallGlDevice() {
    // Never destroyed: textures held in statics ask it for the context at exit.
    static GlDevice* device = new GlDevice;
    // Repeated calls pass the same pointer, as the static is set once.
    InstallGpuDevice(device);
}

}  // namespace engine
