/*
 * Draws the scene into a multisampled framebuffer made of a colour and a depth-stencil
 * renderbuffer, then blits its colour into framebuffer 0. Create comes first, then BindAndClear
 * and ResolveToBackBuffer once per drawn frame. Create and Destroy keep the GL names, size and
 * sample count in step, so ready() and width() describe what exists. A GL context must be current,
 * also when a target that still holds names is destroyed.
 */
#include "engine/window/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/window/WindowBackend.h"

namespace engine {
namespace {

// ES resolves a multisampled buffer only into one of the same format, so the
// colour buffer copies the back buffer's.
GLenum BackBufferFormat(GlApi api) {
    // These defaults stand if a query fails, giving GL_RGB8. Red 5 picks GL_RGB565; red 8 with
    // alpha 8 picks GL_RGBA8.
    GLint red = 8, alpha = 0;
    const GLenum back = api == GlApi::Es ? GL_BACK : GL_BACK_LEFT;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, back, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, back, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    return red < 8 ? GL_RGB565 : alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

SceneTarget::~SceneTarget() { Destroy(); }

bool SceneTarget::Create(GlApi api, int samples, int width, int height, std::string& error) {
    Destroy();
    // Drops errors left by earlier GL calls, so that the check at the end sees just this
    // function's.
    while (glGetError() != GL_NO_ERROR) {}
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, int(most));
    if (samples < 2) {
        error = "the driver has no multisampled buffers";
        return false;
    }
    const GLenum format = BackBufferFormat(api);
    glGenRenderbuffers(1, &_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Running out of memory shows up as a GL error, not necessarily in the status, so both are
    // tested.
    if (status != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        error = "a " + std::to_string(samples) + "x multisampled buffer is not complete here";
        Destroy();
        return false;
    }
    _samples = samples;
    _width = width;
    _height = height;
    return true;
}

void SceneTarget::Destroy() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colour) glDeleteRenderbuffers(1, &_colour);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zero names make a repeated call do nothing and ready() return false.
    _framebuffer = _colour = _depth = 0;
    _samples = _width = _height = 0;
}

void SceneTarget::BindAndClear(const float rgba[4]) {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    // glClear obeys the depth mask, so depth would stay uncleared if earlier drawing had left
    // writes off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneTarget::ResolveToBackBuffer() {
    glDisable(GL_SCISSOR_TEST);  // a blit is clipped by the scissor
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // ES demands identical rectangles when resolving samples. Depth is left behind.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool IsSoftwareRenderer(const std::string& rendererName) {
    std::string name = rendererName;
    // The unsigned char parameter matters: tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static constexpr std::array kSoftware = {
        "llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "microsoft basic render"};
    // A substring is enough, since drivers add details: "llvmpipe (LLVM, 256 bits)" matches.
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](const char* s) { return name.find(s) != std::string::npos; });
}

}  // namespace engine
