/*
 * Keeps the CPU side of textures and decides when their GL names may be used, while the installed
 * device does the GL work. Names belong to one context: when another is adopted they are zeroed,
 * and destructors free them only under their own. A render target is rebuilt when its allocated
 * size differs from the wanted one.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/GpuDevice.h"

namespace engine {
// GL objects are deleted only while their own context is current; without it
// they died with their context already.
bool Texture::OwnsCurrentGlNames() const { return glContext && glContext == CurrentGpuContext(); }

bool Texture::AdoptCurrentGlContext() {
    void* current = CurrentGpuContext();
    if (glContext == current) return false;
    glContext = current;
    // The old names are not deleted here: in the new context the same numbers could belong to
    // other objects.
    ForgetGlNames();
    return true;
}

void RenderTexture::ForgetGlNames() {
    glTexture = glFramebuffer = glDepth = 0;
    allocatedWidth = allocatedHeight = 0;
}

Texture2D::Texture2D(int width, int height, glm::u8vec4 fill) : _fill(fill) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    if (DrawDataKept()) _pixels.assign(size_t(_width) * size_t(_height), fill);
}

Texture2D::~Texture2D() {
    if (glTexture && OwnsCurrentGlNames()) InstalledGpuDevice()->DeleteTexture(glTexture);
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return;
    _pixels[size_t(y) * size_t(_width) + size_t(x)] = c;
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
    if (_pixels.empty()) return _fill;
    // Reads outside the image give the nearest edge pixel, while SetPixel ignores such writes: in
    // an image 4 wide, x = 9 reads column 3.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[size_t(y) * size_t(_width) + size_t(x)];
}

RenderTexture::RenderTexture(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

RenderTexture::~RenderTexture() {
    if (OwnsCurrentGlNames()) InstalledGpuDevice()->DeleteRenderTarget(*this);
}

void RenderTexture::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    ++_version;
}

void RenderTexture::EnsureCreated() {
    if (!CurrentGpuContext()) return;
    // Must come before the size check: in a new context it zeroes the framebuffer name, so the
    // target is made again even at an unchanged size.
    AdoptCurrentGlContext();
    if (glFramebuffer && allocatedWidth == width() && allocatedHeight == height()) return;
    InstalledGpuDevice()->CreateRenderTarget(*this);
}

std::vector<glm::u8vec4> RenderTexture::ReadPixels() const {
    if (!glFramebuffer || !OwnsCurrentGlNames()) return {};
    return InstalledGpuDevice()->ReadRenderTarget(*this);
}

}  // namespace engine
