#pragma once
// Images the shaders sample. Texture2D holds RGBA8 pixels on the CPU (the GL
// backend uploads them; none where draw data is not kept, see DrawDataKept);
// RenderTexture is a colour + depth target a camera can draw into (the unit
// preview) and the UI can show. Shared through shared_ptr.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return _width; }
    int height() const { return _height; }
    uint64_t version() const { return _version; }
    // GL name of the colour texture once uploaded (0 headless).
    unsigned glTexture = 0;
    // The GL context the names belong to. Names of another context (one that
    // was lost, as on a phone's pause, or replaced) are dropped, not used:
    // the caller then makes them anew. True when something was dropped.
    void* glContext = nullptr;
    bool AdoptCurrentGlContext();

protected:
    virtual void ForgetGlNames() { glTexture = 0; }
    bool OwnsCurrentGlNames() const;
    int _width = 0, _height = 0;
    uint64_t _version = 1;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, glm::u8vec4 fill = glm::u8vec4(255));
    ~Texture2D() override;
    // Without pixels kept, SetPixel does nothing and GetPixel gives the fill.
    void SetPixel(int x, int y, glm::u8vec4 c);
    glm::u8vec4 GetPixel(int x, int y) const;
    void Apply() { ++_version; }  // marks the pixels for upload
    const std::vector<glm::u8vec4>& pixels() const { return _pixels; }
    uint64_t uploadedVersion = 0;

private:
    std::vector<glm::u8vec4> _pixels;
    glm::u8vec4 _fill;
};

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;
    void Resize(int width, int height);
    // Makes (or resizes) the GL colour texture, depth buffer and framebuffer
    // now, cleared to transparent, so glTexture can be shown before the first
    // camera pass. Cameras call it before drawing; no-op without a GL context.
    void EnsureCreated();
    // Reads the colour buffer back (bottom row first); empty headless.
    std::vector<glm::u8vec4> ReadPixels() const;
    unsigned glFramebuffer = 0, glDepth = 0;
    int allocatedWidth = 0, allocatedHeight = 0;

private:
    void ForgetGlNames() override;
};

}  // namespace engine
