#pragma once
// Per-renderer overrides of material values that do not copy the material
// (so renderers sharing one material still batch together). A renderer keeps
// its own copy: Get, change, Set again.
#include <string>

#include "engine/render/ShaderProperties.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& n, float v) { props.floats[n] = v; }
    void SetInt(const std::string& n, int v) { props.ints[n] = v; }
    void SetColor(const std::string& n, const Color& v) { props.colors[n] = v; }
    void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { props.textures[n] = std::move(t); }
    float GetFloat(const std::string& n) const { return props.FindFloat(n).value_or(0.0f); }
    Color GetColor(const std::string& n) const { return props.FindColor(n).value_or(Color(0.0f)); }
    bool HasProperty(const std::string& n) const {
        return props.floats.count(n) || props.ints.count(n) || props.colors.count(n) || props.textures.count(n);
    }
    bool isEmpty() const { return props.empty(); }
    void Clear() { props.Clear(); }

    ShaderProperties props;
};

}  // namespace engine
