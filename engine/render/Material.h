#pragma once
// A shader with its named values and keywords. Materials are shared assets
// (shared_ptr); a renderer's `materials()` hands out per-renderer copies made
// on first access ("<name> (Instance)") so that one unit can be recoloured
// without touching the others, while `sharedMaterials` edits reach everyone.
#include <set>
#include <string>

#include "engine/render/Shader.h"

namespace engine {

class Material {
public:
    explicit Material(ShaderPtr shader, std::string name = "Material");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    // A copy for one renderer, named "<name> (Instance)".
    static std::shared_ptr<Material> Instance(const Material& source);

    std::string name;
    const ShaderPtr& shader() const { return _shader; }
    void SetShader(ShaderPtr shader) {
        _shader = std::move(shader);
        ++_version;
    }

    void SetFloat(const std::string& n, float v) {
        _props.floats[n] = v;
        ++_version;
    }
    void SetInt(const std::string& n, int v) {
        _props.ints[n] = v;
        ++_version;
    }
    void SetColor(const std::string& n, const Color& v) {
        _props.colors[n] = v;
        ++_version;
    }
    void SetTexture(const std::string& n, std::shared_ptr<Texture> t) {
        _props.textures[n] = std::move(t);
        ++_version;
    }
    // Reads the material's value, else the shader's default; 0 / black / none.
    float GetFloat(const std::string& n) const;
    int GetInt(const std::string& n) const;
    Color GetColor(const std::string& n) const;
    std::shared_ptr<Texture> GetTexture(const std::string& n) const;
    bool HasProperty(const std::string& n) const;

    // "_Color", the main colour.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    void EnableKeyword(const std::string& keyword) {
        _keywords.insert(keyword);
        ++_version;
    }
    void DisableKeyword(const std::string& keyword) {
        _keywords.erase(keyword);
        ++_version;
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) > 0; }
    const std::set<std::string>& keywords() const { return _keywords; }

    const ShaderProperties& properties() const { return _props; }
    int renderQueue = 2000;  // transparent materials draw from 3000 up, after opaque ones
    uint64_t version() const { return _version; }

private:
    ShaderPtr _shader;
    ShaderProperties _props;
    std::set<std::string> _keywords;
    uint64_t _version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
