#pragma once
// The GL 3.3 drawing of the render step: compiled shader programs, uploaded
// meshes and textures, render-texture framebuffers, and one instanced draw per
// batch. Made through the GL device the first time RenderService draws with
// a GL context current; never made headless. A mesh's GPU copy goes once no
// camera has drawn the mesh for a while (meshes come and go with each round;
// one drawn again is uploaded again).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SceneDrawer.h"

namespace engine {

class DirectionalLight;
class Texture;

class GlBackend : public SceneDrawer {
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;
    void DrawCamera(Camera& camera, const DirectionalLight* sun, const std::vector<DrawItem>& items,
                    const std::vector<DrawBatch>& batches, World& world) override;
    size_t uploadedMeshes() const { return _meshes.size(); }
    // Cameras drawn without a mesh after which its GPU copy is let go.
    static constexpr uint64_t kMeshIdleDraws = 1800;

private:
    struct Uniform {
        int location;
        unsigned type;
        std::string name;
        std::string keyword;  // "kw_X" uniforms: X, the material keyword they mirror
    };
    struct Program {
        unsigned id = 0;
        std::vector<Uniform> uniforms;
        int viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, fill = -1, cameraPos = -1, time = -1;
        int hasMainTex = -1;  // set with the material: whether "_MainTex" has a texture
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::vector<std::pair<size_t, size_t>> ranges;  // (offset, count) per submesh
        uint64_t version = 0;
        uint64_t lastDraw = 0;  // _draws when a camera last drew it
    };
    Program& ProgramFor(const Shader& shader);
    GpuMesh& MeshFor(const Mesh& mesh);
    void ForgetIdleMeshes();
    unsigned TextureFor(Texture* texture);
    // Points the bound mesh's instance attributes at the values of one item onwards.
    void BindInstanceRange(size_t firstItem);
    void ApplyMaterial(const Program& p, const Material& m, const ShaderProperties* overrides);

    std::map<const Shader*, Program> _programs;
    std::map<uint64_t, GpuMesh> _meshes;
    unsigned _instanceVbo = 0;
    unsigned _white = 0;
    std::vector<float> _instanceData;
    size_t _instanceBytes = 0;  // capacity of the instance buffer
    uint64_t _draws = 0;        // cameras drawn
};

}  // namespace engine
