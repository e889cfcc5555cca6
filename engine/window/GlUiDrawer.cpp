/*
 * Draws a UI draw list with one GL program, one vertex array and two streamed buffers. The
 * constructor sets these up once; Draw then uploads the list's vertices and indices and issues one
 * indexed draw per command, switching scissor and textures between them. Each vertex carries its
 * own mode and corner radius, so sprites, glyphs and plain quads need no change of program. If
 * setup fails, the object stays usable but not ready, and Draw does nothing.
 */
#include "engine/window/GlUiDrawer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/window/GlProgram.h"

namespace engine {

namespace {

// Positions are in pixels with the origin at the lower left. On an 800x600 screen, (200, 300) maps
// to (-0.5, 0) in clip space. The attribute locations must match the attr calls in the
// constructor.
const char* kVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec2 aRadiusMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vRadiusMode;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vHalf = aHalf; vRadiusMode = aRadiusMode;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A mode of 2 uses the vertex colour alone, 1 takes alpha from the font atlas's red channel, and 0
// multiplies by the sprite. With a radius, d is the signed distance to the rounded edge, and alpha
// fades over one unit around it. For half size (50, 20) and radius 8, the point (50, 0) gives d =
// 0 and alpha 0.5, while the corner (50, 20) gives d of about 3.3 and is discarded.
const char* kFragment = R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec2 vRadiusMode;
uniform sampler2D uTex;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vRadiusMode.y > 1.5) {
    } else if (vRadiusMode.y > 0.5) {
        c.a *= texture(uFont, vUv).r;
    } else {
        c *= texture(uTex, vUv);
    }
    float r = vRadiusMode.x;
    if (r > 0.0) {
        vec2 q = abs(vLocal) - vHalf + vec2(r);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Streams `bytes` into a buffer bound at `target`, orphaning the old store
// (the driver may still read it) and growing it by doubling when short.
void Stream(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    // The first call reserves at least 64 KiB, even for no data. When 100 KiB arrive at a capacity
    // of 64, the larger of 100 and 128 is taken.
    if (bytes > capacity || capacity == 0) {
        capacity = std::max<size_t>(bytes, std::max<size_t>(capacity * 2, 64 * 1024));
    }
    glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

}  // namespace

// Without a context or with a failed shader build, it returns early and ready() stays false, so a
// UI fault doesn't stop the program.
GlUiDrawer::GlUiDrawer() : _context(SDL_GL_GetCurrentContext()) {
    if (!_context) return;
    try {
        _program = BuildGlProgram(kVertex, kFragment, "UI");
    } catch (const std::exception& e) {
        LogError("UI renderer disabled: {}", e.what());
        _program = 0;
        return;
    }
    _uScreen = glGetUniformLocation(_program, "uScreen");
    _uTex = glGetUniformLocation(_program, "uTex");
    _uFont = glGetUniformLocation(_program, "uFont");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array remembers this binding, as well as the buffer behind each attribute below,
    // so both buffers are bound while it is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const GLsizei stride = sizeof(UiVertex);
    auto attr = [&](GLuint i, GLint n, size_t off) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(off));
    };
    attr(0, 2, offsetof(UiVertex, pos));
    attr(1, 2, offsetof(UiVertex, uv));
    attr(2, 4, offsetof(UiVertex, color));
    attr(3, 2, offsetof(UiVertex, local));
    attr(4, 2, offsetof(UiVertex, halfSize));
    attr(5, 2, offsetof(UiVertex, radius));  // radius and mode are adjacent
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    _white = CreateTexture(white, 1, 1);
}

GlUiDrawer::~GlUiDrawer() {
    // GL objects die with their context; delete them only if it is still current.
    if (!_context || SDL_GL_GetCurrentContext() != _context) return;
    for (auto& [font, tex] : _fontTextures) glDeleteTextures(1, &tex);
    if (_white) glDeleteTextures(1, &_white);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
}

// Returns 0 for missing pixels, an empty size or no context; Draw treats a texture of 0 as white.
// The name isn't recorded here, so the destructor doesn't delete it and it is the caller's to
// release.
unsigned GlUiDrawer::CreateTexture(const unsigned char* rgba, int w, int h) {
    if (!_context || !rgba || w <= 0 || h <= 0) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// Uploads a font's atlas the first time it is asked for and caches it by the font's address.
unsigned GlUiDrawer::FontTexture(const Font* font) {
    auto it = _fontTextures.find(font);
    if (it != _fontTextures.end()) return it->second;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The atlas has one byte per texel, so rows can have any length. Under GL's default alignment
    // of 4, a 509-wide row would be read as 512 bytes and the glyphs would be skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlasWidth(), font->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font->atlasPixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _fontTextures.emplace(font, tex);
    return tex;
}

// Paints commands in list order without depth testing, so later ones cover earlier ones. Returns
// the number of draw calls, 0 if not ready or the list is empty.
size_t GlUiDrawer::Draw(const UiDrawList& list, int w, int h) {
    if (!ready() || list.commands().empty()) return 0;
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own source factor of 1, so the target collects true coverage: alpha 0.5 over
    // an empty target leaves 0.5, where the colour factors would leave 0.25. This matters when the
    // target is itself shown as a texture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_uScreen, float(w), float(h));
    glUniform1i(_uTex, 0);
    glUniform1i(_uFont, 1);
    // The vertex array comes first because the index buffer binding below is stored in it.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    Stream(GL_ARRAY_BUFFER, list.vertices().data(), list.vertices().size() * sizeof(UiVertex), _vboBytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    Stream(GL_ELEMENT_ARRAY_BUFFER, list.indices().data(), list.indices().size() * sizeof(uint32_t), _iboBytes);
    size_t drawCalls = 0;
    for (const UiDrawCmd& cmd : list.commands()) {
        if (cmd.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor also counts from the lower left, so clip needs no flip. The corner is
            // truncated and the size rounded: a left edge of 10.7 and width of 20.6 become 10 and
            // 21.
            glScissor(GLint(cmd.clip.min.x), GLint(cmd.clip.min.y), GLsizei(cmd.clip.width() + 0.5f),
                      GLsizei(cmd.clip.height() + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The font goes on unit 1 and the sprite on unit 0, as set in the sampler uniforms. Unit 1
        // is active while FontTexture runs, since a first upload binds there. Both samplers get a
        // texture even if the command uses one or neither.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, cmd.texture.font ? FontTexture(cmd.texture.font) : _white);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cmd.texture.texture ? cmd.texture.texture : _white);
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
        ++drawCalls;
    }
    // A scissor left on would also crop later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    return drawCalls;
}

}  // namespace engine
