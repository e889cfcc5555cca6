#pragma once
// Named shader values shared by materials, property blocks and the globals:
// floats, ints, colours (RGBA floats) and textures. Lookups return whether the
// name is set so callers can fall back in the documented order
// (property block, then material, then global, then the shader's default).
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Texture;
using Color = glm::vec4;

struct ShaderProperties {
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Color> colors;
    std::map<std::string, std::shared_ptr<Texture>> textures;

    bool empty() const { return floats.empty() && ints.empty() && colors.empty() && textures.empty(); }
    void Clear() {
        floats.clear();
        ints.clear();
        colors.clear();
        textures.clear();
    }
    std::optional<float> FindFloat(const std::string& name) const;
    std::optional<int> FindInt(const std::string& name) const;
    std::optional<Color> FindColor(const std::string& name) const;
    std::shared_ptr<Texture> FindTexture(const std::string& name) const;
};

}  // namespace engine
