/*
 * Resolves a material's property values: the material's own value wins, then the shader's default,
 * then zero or none. Global shader values are not consulted here.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(ShaderPtr shader, std::string n) : name(std::move(n)), _shader(std::move(shader)) {
    // Lets a failed Shader::Find be passed straight in. SetShader has no such fallback, so the
    // getters still test for null.
    if (!_shader) _shader = Shader::Find("Unlit/Color");
}

std::shared_ptr<Material> Material::Instance(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->name = source.name + " (Instance)";
    return copy;
}

float Material::GetFloat(const std::string& n) const {
    if (auto v = _props.FindFloat(n)) return *v;
    if (_shader)
        if (auto v = _shader->defaults.FindFloat(n)) return *v;
    return 0.0f;
}
int Material::GetInt(const std::string& n) const {
    if (auto v = _props.FindInt(n)) return *v;
    if (_shader)
        if (auto v = _shader->defaults.FindInt(n)) return *v;
    return 0;
}
Color Material::GetColor(const std::string& n) const {
    if (auto v = _props.FindColor(n)) return *v;
    if (_shader)
        if (auto v = _shader->defaults.FindColor(n)) return *v;
    return Color(0.0f);
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
    // A texture set to null counts as unset here and falls through to the default, though
    // HasProperty still reports its name.
    if (auto t = _props.FindTexture(n)) return t;
    return _shader ? _shader->defaults.FindTexture(n) : nullptr;
}
bool Material::HasProperty(const std::string& n) const {
    auto has = [&](const ShaderProperties& p) {
        return p.floats.count(n) || p.ints.count(n) || p.colors.count(n) || p.textures.count(n);
    };
    return has(_props) || (_shader && has(_shader->defaults));
}

}  // namespace engine
