/*
 * Draws one camera's batches with instancing, using GL copies of shaders, meshes and textures that
 * are made on first use and kept. DrawCamera uploads every item's instance values once, then for
 * each batch picks the program, applies the material, fetches the mesh and points its instance
 * attributes at the batch's range. Meshes and 2-D textures are uploaded again when their version
 * changes, and the camera counter _draws ages out idle meshes. All of it needs the GL context the
 * object was made in to be current.
 */
#include "engine/window/GlBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Texture.h"
#include "engine/window/GlProgram.h"

namespace engine {
namespace {

// 16 + 4 + 4 floats, so 96 bytes an item, read by the shader as six vec4 attributes at locations 3
// to 8. The copies in DrawCamera and the offsets in BindInstanceRange must change with it.
constexpr int kInstanceFloats = 24;  // mat4 + tint + params

}  // namespace

// The one white pixel stands in wherever a sampler has no texture, so a shader that multiplies by
// its texture keeps its plain colour.
GlBackend::GlBackend() {
    glGenBuffers(1, &_instanceVbo);
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete without a filter set here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlBackend::~GlBackend() {
    if (!SDL_GL_GetCurrentContext()) return;  // the context took its objects along
    for (auto& [k, p] : _programs) glDeleteProgram(p.id);
    for (auto& [k, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteTextures(1, &_white);
}

// Programs are cached by the shader's address. If the build throws, nothing has been stored yet,
// so the next draw with that shader tries again.
GlBackend::Program& GlBackend::ProgramFor(const Shader& shader) {
    auto it = _programs.find(&shader);
    if (it != _programs.end()) return it->second;
    Program p;
    p.id = BuildGlProgram(shader.vertexSource(), shader.fragmentSource(), shader.name());
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, GLuint(i), sizeof name, nullptr, &size, &type, name);
        const std::string n = name;
        // The "u_" uniforms belong to the renderer, which sets them through the locations looked
        // up below; what remains is filled from the material.
        if (n.rfind("u_", 0) == 0) continue;
        // A uniform "kw_GLOW" gets the keyword "GLOW"; any other gets an empty keyword and is
        // looked up as a property.
        p.uniforms.push_back({glGetUniformLocation(p.id, name), type, n, n.rfind("kw_", 0) == 0 ? n.substr(3) : ""});
    }
    // A name the program does not use gives -1, which the glUniform calls silently ignore, so a
    // shader may leave out any of these.
    p.viewProj = glGetUniformLocation(p.id, "u_ViewProj");
    p.lightDir = glGetUniformLocation(p.id, "u_LightDir");
    p.lightColor = glGetUniformLocation(p.id, "u_LightColor");
    p.ambient = glGetUniformLocation(p.id, "u_Ambient");
    p.fill = glGetUniformLocation(p.id, "u_Fill");
    p.cameraPos = glGetUniformLocation(p.id, "u_CameraPos");
    p.time = glGetUniformLocation(p.id, "u_Time");
    p.hasMainTex = glGetUniformLocation(p.id, "u_HasMainTex");
    // Map nodes do not move on insertion, so the reference DrawCamera keeps in `bound` survives
    // later programs being added.
    return _programs.emplace(&shader, std::move(p)).first->second;
}

// Stamps the mesh as drawn even when its copy is current, since ForgetIdleMeshes goes by that
// stamp. A changed version refills the same GL buffers, so the vertex array keeps its name.
GlBackend::GpuMesh& GlBackend::MeshFor(const Mesh& mesh) {
    GpuMesh& g = _meshes[mesh.uid];
    g.lastDraw = _draws;
    if (g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    std::vector<uint32_t> all;
    g.ranges.clear();
    for (const auto& sub : mesh.submeshes) {
        // Submeshes share one index buffer, with offsets counted in indices: sizes 6 and 12 give
        // (0, 6) and (6, 12).
        g.ranges.emplace_back(all.size(), sub.size());
        all.insert(all.end(), sub.begin(), sub.end());
    }
    // The vertex array records the element buffer binding, so this must happen while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(uint32_t)), all.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(GLuint(3 + i));
        // Divisor 1 steps these attributes once per instance instead of once per vertex. The
        // vertex array keeps that setting; only the pointers change from batch to batch.
        glVertexAttribDivisor(GLuint(3 + i), 1);
    }
    BindInstanceRange(0);
    glBindVertexArray(0);
    g.version = mesh.version();
    return g;
}

// Needs the mesh's vertex array and _instanceVbo both bound, because each pointer call captures
// the current array buffer. For item 10 the base is byte 960, and the third attribute (location 5)
// starts at 992.
void GlBackend::BindInstanceRange(size_t firstItem) {
    const size_t base = firstItem * kInstanceFloats * sizeof(float);
    for (int i = 0; i < 6; ++i)
        glVertexAttribPointer(GLuint(3 + i), 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<void*>(base + size_t(i) * 4 * sizeof(float)));
}

// Brings a 2-D texture up to date and returns its GL name. An upload binds the texture on
// whichever unit is active, so the caller selects its unit first. Other kinds of texture are used
// as they are, and one without a GL name falls back to white.
unsigned GlBackend::TextureFor(Texture* texture) {
    if (!texture) return _white;
    if (auto* t2 = dynamic_cast<Texture2D*>(texture)) {
        // Forgetting the uploaded version lets the check below send the pixels to the newly
        // adopted context.
        if (t2->AdoptCurrentGlContext()) t2->uploadedVersion = 0;
        if (!t2->glTexture) glGenTextures(1, &t2->glTexture);
        if (t2->uploadedVersion != t2->version()) {
            glBindTexture(GL_TEXTURE_2D, t2->glTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t2->pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            t2->uploadedVersion = t2->version();
        }
    }
    return texture->glTexture ? texture->glTexture : _white;
}

// Writes every keyword, float, int, vec4 and 2-D sampler uniform in the list, falling back to zero
// or the white texture when no source has a value. Nothing set by the previous material on the
// same program can therefore linger. `overrides` may be null and is then skipped in the chain.
void GlBackend::ApplyMaterial(const Program& p, const Material& m, const ShaderProperties* overrides) {
    const ShaderProperties& mine = m.properties();
    const ShaderProperties& globals = Shader::globals();
    const ShaderProperties& defaults = m.shader()->defaults;
    int unit = 0;
    for (const Uniform& u : p.uniforms) {
        if (!u.keyword.empty()) {
            glUniform1i(u.location, m.IsKeywordEnabled(u.keyword) ? 1 : 0);
            continue;
        }
        // Property block, then material, then global, then the shader's default.
        const ShaderProperties* chain[4] = {overrides, &mine, &globals, &defaults};
        switch (u.type) {
            case GL_FLOAT: {
                float v = 0.0f;
                for (auto* c : chain)
                    if (c)
                        if (auto f = c->FindFloat(u.name)) {
                            v = *f;
                            break;
                        }
                glUniform1f(u.location, v);
                break;
            }
            case GL_INT: {
                int v = 0;
                for (auto* c : chain)
                    if (c)
                        if (auto f = c->FindInt(u.name)) {
                            v = *f;
                            break;
                        }
                glUniform1i(u.location, v);
                break;
            }
            case GL_FLOAT_VEC4: {
                Color v(0.0f);
                for (auto* c : chain)
                    if (c)
                        if (auto f = c->FindColor(u.name)) {
                            v = *f;
                            break;
                        }
                glUniform4fv(u.location, 1, glm::value_ptr(v));
                break;
            }
            case GL_SAMPLER_2D: {
                std::shared_ptr<Texture> t;
                for (auto* c : chain)
                    if (c)
                        if ((t = c->FindTexture(u.name))) break;
                // The unit is chosen before TextureFor runs, so an upload's bind lands on this
                // unit and not on one already filled for an earlier sampler.
                glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, TextureFor(t.get()));
                glUniform1i(u.location, unit++);
                if (u.name == "_MainTex" && p.hasMainTex >= 0) glUniform1i(p.hasMainTex, t ? 1 : 0);
                break;
            }
            default: break;
        }
    }
    // Code that binds a texture without choosing a unit expects unit 0.
    glActiveTexture(GL_TEXTURE0);
}

void GlBackend::ForgetIdleMeshes() {
    std::erase_if(_meshes, [this](const auto& entry) {
        const GpuMesh& m = entry.second;
        // The sweep runs every 256 cameras, so a mesh can outlive the limit a little: last drawn
        // at 100, it is kept at 1792 and dropped at 2048.
        if (_draws - m.lastDraw <= kMeshIdleDraws) return false;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        return true;
    });
}

// The items of a batch must lie side by side from batch.first on and share material, mesh, submesh
// and overrides, since only the first is consulted for those. `sun` may be null, in which case
// fixed light values are used.
void GlBackend::DrawCamera(Camera& camera, const DirectionalLight* sun, const std::vector<DrawItem>& items,
                           const std::vector<DrawBatch>& batches, World& world) {
    // Done before any mesh is fetched, so no GpuMesh reference is held while entries are erased.
    if (++_draws % 256 == 0) ForgetIdleMeshes();
    int width = world.screenWidth(), height = world.screenHeight();
    GLint previousFbo = 0;
    // The caller may have its own framebuffer bound, so it is remembered and put back instead of
    // assuming the window's.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    if (RenderTexture* rt = camera.targetTexture.get()) {
        rt->EnsureCreated();
        glBindFramebuffer(GL_FRAMEBUFFER, rt->glFramebuffer);
        width = rt->width();
        height = rt->height();
    }
    glViewport(0, 0, width, height);
    // Depth clears obey the depth mask; left off, the old depth values would stay.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the camera mirrors z (left-handed world), which flips winding
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 viewProj = camera.viewProjectionMatrix();
    const glm::vec3 lightDir = glm::normalize(sun ? sun->direction() : glm::vec3(0.3f, -1.0f, 0.4f));
    const Color lightColor = sun ? sun->color * sun->intensity : Color(1.0f);
    const Color ambient = sun ? sun->ambient : Color(0.55f, 0.6f, 0.7f, 1.0f);
    const float fill = sun ? sun->fill : DirectionalLight::kDefaultFill;
    const glm::vec3 eye = camera.transform()->position();
    const float time = float(world.time());

    // Every item's instance values go up in one upload; a batch points its
    // mesh's instance attributes at its own range. The buffer is orphaned each
    // time (the driver may still read last frame's) and grows by doubling.
    _instanceData.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        float* dst = &_instanceData[i * kInstanceFloats];
        // Matrix in floats 0 to 15, tint in 16 to 19, params in 20 to 23; item 2's tint thus
        // starts at float 64.
        std::memcpy(dst, glm::value_ptr(it.model), 16 * sizeof(float));
        std::memcpy(dst + 16, glm::value_ptr(it.tint), 4 * sizeof(float));
        std::memcpy(dst + 20, glm::value_ptr(it.params), 4 * sizeof(float));
    }
    const size_t instanceBytes = _instanceData.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // With room for 100 items (9600 bytes), 101 items grow it to 19200, while 300 go straight to
    // the 28800 they need.
    if (instanceBytes > _instanceBytes) _instanceBytes = std::max(instanceBytes, _instanceBytes * 2);
    if (_instanceBytes > 0) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceBytes), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instanceBytes), _instanceData.data());
    }

    const Program* bound = nullptr;
    const Material* applied = nullptr;
    for (const DrawBatch& batch : batches) {
        const DrawItem& first = items[batch.first];
        const Material& mat = *first.material;
        const Program& prog = ProgramFor(*mat.shader());
        // Uniform values belong to a program, so the camera and light values are sent at each
        // switch, even back to one used earlier in this call.
        if (&prog != bound) {
            glUseProgram(prog.id);
            glUniformMatrix4fv(prog.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(prog.lightDir, 1, glm::value_ptr(lightDir));
            glUniform4fv(prog.lightColor, 1, glm::value_ptr(lightColor));
            glUniform4fv(prog.ambient, 1, glm::value_ptr(ambient));
            glUniform1f(prog.fill, fill);
            glUniform3fv(prog.cameraPos, 1, glm::value_ptr(eye));
            glUniform1f(prog.time, time);
            bound = &prog;
            // The new program has not had this material's values, and the texture units may hold
            // another material's textures.
            applied = nullptr;
        }
        if (applied != &mat || first.overrides) {
            ApplyMaterial(prog, mat, first.overrides);
            // After a batch with overrides nothing counts as applied, so a following batch of the
            // same material gets its own values back.
            applied = first.overrides ? nullptr : &mat;
        }
        // Queue 2499 is still opaque, 2500 blends. Blended surfaces are tested against depth but
        // do not write it, so they do not hide what is drawn after them; their order is the
        // batches' order.
        const bool transparent = mat.renderQueue >= 2500;
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // Closed opaque meshes hide their back faces; quads are seen from both sides.
        if (transparent) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        GpuMesh& gm = MeshFor(*first.mesh);
        // A submesh the mesh does not have is skipped; the cast turns a negative index into a huge
        // one, which is caught here too.
        if (size_t(first.submesh) >= gm.ranges.size()) continue;
        // MeshFor leaves no vertex array bound after an upload, so this bind has to come after it.
        glBindVertexArray(gm.vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // GL 3.3 has no base-instance draw call, so the attributes themselves are moved to the
        // batch's first item.
        BindInstanceRange(batch.first);
        const auto [offset, count] = gm.ranges[size_t(first.submesh)];
        // The offset becomes bytes here: a range of (6, 12) draws 12 indices from byte 24.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(offset * sizeof(uint32_t)), GLsizei(batch.count));
    }
    // Unbound so that a later element buffer bind elsewhere cannot alter the last mesh's vertex
    // array.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    // A render texture may have changed the viewport; it goes back to the full screen size, not to
    // whatever was set before the call.
    glViewport(0, 0, world.screenWidth(), world.screenHeight());
}

}  // namespace engine
