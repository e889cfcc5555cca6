#pragma once
// A named shader program: GLSL sources kept inside OpenGL ES 3.0 (no version
// line: the GL program builder writes it for the context at hand) and default
// values for its properties. The built-in ones are "Toon/Ramp"
// (the unit and diorama look), "Unlit/Color" and "Particles/Unlit".
// Global values (SetGlobal*) are shared by every material of every shader;
// a material or property block value of the same name takes precedence.
#include <memory>
#include <string>

#include "engine/render/ShaderProperties.h"

namespace engine {

class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);

    const std::string& name() const { return _name; }
    const std::string& vertexSource() const { return _vertex; }
    const std::string& fragmentSource() const { return _fragment; }
    ShaderProperties defaults;  // used when nothing else sets a name

    // Built-in shaders by name; none for an unknown name.
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::shared_ptr<Shader> Toon();

    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalInt(const std::string& name, int value);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static float GetGlobalFloat(const std::string& name);  // 0 when unset
    static int GetGlobalInt(const std::string& name);      // 0 when unset
    static Color GetGlobalColor(const std::string& name);  // transparent black when unset
    static const ShaderProperties& globals();
    static void ClearGlobals();

private:
    std::string _name, _vertex, _fragment;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace engine
