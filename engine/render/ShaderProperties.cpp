/*
 * Number lookups try the map of the requested type first, then convert from the other number type;
 * colours and textures have no such fallback.
 */
#include "engine/render/ShaderProperties.h"

namespace engine {

std::optional<float> ShaderProperties::FindFloat(const std::string& name) const {
    if (auto it = floats.find(name); it != floats.end()) return it->second;
    if (auto it = ints.find(name); it != ints.end()) return float(it->second);
    return std::nullopt;
}
// When a name is in both maps the int wins. A float is cut toward zero, so 2.9 reads as 2.
std::optional<int> ShaderProperties::FindInt(const std::string& name) const {
    if (auto it = ints.find(name); it != ints.end()) return it->second;
    if (auto it = floats.find(name); it != floats.end()) return int(it->second);
    return std::nullopt;
}
std::optional<Color> ShaderProperties::FindColor(const std::string& name) const {
    if (auto it = colors.find(name); it != colors.end()) return it->second;
    return std::nullopt;
}
// Null means either an unset name or one set to a null texture.
std::shared_ptr<Texture> ShaderProperties::FindTexture(const std::string& name) const {
    if (auto it = textures.find(name); it != textures.end()) return it->second;
    return nullptr;
}

}  // namespace engine
