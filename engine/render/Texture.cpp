#include "engine/render/Texture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
// GL objects are deleted only while their own context is current; without it
// they died with their context already.
bool Texture::OwnsCurrentGlNames() const { return glContext && glContext == SDL_GL_GetCurrentContext(); }

bool Texture::AdoptCurrentGlContext() {
    void* current = SDL_GL_GetCurrentContext();
    if (glContext == current) return false;
    glContext = current;
    ForgetGlNames();
    return true;
}

void RenderTexture::ForgetGlNames() {
    glTexture = glFramebuffer = glDepth = 0;
    allocatedWidth = allocatedHeight = 0;
}

Texture2D::Texture2D(int width, int height, glm::u8vec4 fill) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    _pixels.assign(size_t(_width) * size_t(_height), fill);
}

Texture2D::~Texture2D() {
    if (glTexture && OwnsCurrentGlNames()) glDeleteTextures(1, &glTexture);
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[size_t(y) * size_t(_width) + size_t(x)] = c;
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[size_t(y) * size_t(_width) + size_t(x)];
}

RenderTexture::RenderTexture(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

RenderTexture::~RenderTexture() {
    if (!OwnsCurrentGlNames()) return;
    if (glFramebuffer) glDeleteFramebuffers(1, &glFramebuffer);
    if (glDepth) glDeleteRenderbuffers(1, &glDepth);
    if (glTexture) glDeleteTextures(1, &glTexture);
}

void RenderTexture::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    ++_version;
}

void RenderTexture::EnsureCreated() {
    if (!SDL_GL_GetCurrentContext()) return;
    AdoptCurrentGlContext();
    if (glFramebuffer && allocatedWidth == width() && allocatedHeight == height()) return;
    if (!glFramebuffer) {
        glGenFramebuffers(1, &glFramebuffer);
        glGenTextures(1, &glTexture);
        glGenRenderbuffers(1, &glDepth);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindTexture(GL_TEXTURE_2D, glTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, glDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width(), height());
    glBindFramebuffer(GL_FRAMEBUFFER, glFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, glDepth);
    // A new texture starts see-through, not with whatever the driver left in it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    allocatedWidth = width();
    allocatedHeight = height();
}

std::vector<glm::u8vec4> RenderTexture::ReadPixels() const {
    std::vector<glm::u8vec4> out;
    if (!glFramebuffer || !OwnsCurrentGlNames()) return out;
    out.resize(size_t(_width) * size_t(_height));
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, glFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return out;
}

}  // namespace engine
