// The engine's built-in shaders and the global shader values.
#include <map>

#include "engine/render/Shader.h"

namespace engine {
namespace {

// Shared vertex stage: per-vertex position/normal/uv, per-instance model
// matrix, tint and params (x flash, y highlight amount override). What does
// not change across a triangle worth interpolating per pixel is done here:
// the rim (fresnel) light per vertex, the highlight pulse once per instance.
const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aParams;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform float u_Time;
uniform float _FresnelPower;
uniform float _HighlightSpeed;
out vec3 vNormal;
out vec2 vShade;          // x the mesh's own height (gradients), y the rim light
out vec2 vUv;
flat out vec4 vTint;      // per instance: no interpolation
flat out vec4 vParams;    // x flash, y highlight amount (< 0: material's), z highlight pulse
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = mat3(model) * aNormal;
    float facing = max(dot(normalize(normal), normalize(u_CameraPos - world.xyz)), 0.0);
    vShade = vec2(aPosition.y, pow(1.0 - facing, max(_FresnelPower, 0.01)));
    vNormal = normal;
    vUv = aUv;
    vTint = aTint;
    vParams = vec4(aParams.xy, 0.5 + 0.5 * sin(u_Time * _HighlightSpeed * 6.2831853), 0.0);
    gl_Position = u_ViewProj * world;
}
)";

// Rim, highlight and flash are laid over the lit colour in that order, so a full flash hides the
// rest while alpha stays the albedo's. u_LightDir points the way the light travels, hence the
// minus sign. A power of 1 or less leaves lambert as it is, and the loop stops at the eighth
// power. The 1e-4 floor avoids a division by zero when the gradient's top and bottom are equal;
// with the defaults, height 0.25 gives g = 0.75.
const char* kToonFragment = R"(in vec3 vNormal;
in vec2 vShade;
in vec2 vUv;
flat in vec4 vTint;
flat in vec4 vParams;
uniform vec3 u_LightDir;      // normalised by the backend
uniform int u_HasMainTex;     // 0: no texture set, skip the fetch
uniform vec4 u_LightColor;
uniform vec4 u_Ambient;
uniform float u_Fill;         // the ambient's share on faces the sun does not reach
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _StartColor;
uniform vec4 _EndColor;
uniform float _GradientBottom;
uniform float _GradientTop;
uniform vec4 _FresnelColor;
uniform float _HighlightAmount;
uniform vec4 _HighlightColor;
uniform int kw_HIGHLIGHT_ACTIVE;
uniform int _RampAttenPow;
uniform vec4 _RampSelfShadowColor;
uniform float _RampLightMin;
uniform float _RampLightMax;
uniform float _RampShadowIntencity;
uniform float _RampShadowMapClip;
uniform float _RampRealtimeShadowClip;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, -u_LightDir) * 0.5 + 0.5, 0.0);
    float atten = lambert;  // lambert ^ _RampAttenPow (small whole powers)
    for (int i = 1; i < _RampAttenPow && i < 8; ++i) atten *= lambert;
    // The toon step: lit above the clip, shadowed below it.
    float lit = smoothstep(_RampShadowMapClip - 0.04, _RampShadowMapClip + 0.04, atten);
    float light = mix(_RampLightMin, _RampLightMax, lit);
    float g = clamp((vShade.x - _GradientBottom) / max(_GradientTop - _GradientBottom, 1e-4), 0.0, 1.0);
    vec4 albedo = mix(_StartColor, _EndColor, g) * _Color * vTint;
    if (u_HasMainTex != 0) albedo *= texture(_MainTex, vUv);
    // The sun goes through the toon step; the fill is the ambient colour from
    // a sky above and the ground below, strongest where the sun does not
    // reach, so a turned-away face stays its own colour, darker and cooler.
    vec3 shadowed = mix(albedo.rgb, albedo.rgb * _RampSelfShadowColor.rgb, _RampShadowIntencity);
    vec3 sun = mix(shadowed, albedo.rgb, lit) * u_LightColor.rgb * light;
    float sky = 0.8 + 0.2 * n.y;
    vec3 col = sun + albedo.rgb * u_Ambient.rgb * mix(u_Fill * sky, 0.35, lit);
    col += _FresnelColor.rgb * _FresnelColor.a * vShade.y;
    float amount = vParams.y >= 0.0 ? vParams.y : _HighlightAmount;
    if (kw_HIGHLIGHT_ACTIVE != 0) col = mix(col, _HighlightColor.rgb, clamp(amount * vParams.z, 0.0, 1.0));
    col = mix(col, vec3(1.0), clamp(vParams.x, 0.0, 1.0));
    fragColor = vec4(col, albedo.a);
}
)";

// Unlike the toon stage it samples _MainTex without asking u_HasMainTex, so whatever is bound
// there multiplies the colour. The flash moves the colour towards white and leaves alpha alone:
// 0.5 takes a channel from 0.2 to 0.6.
const char* kUnlitFragment = R"(in vec2 vUv;
flat in vec4 vTint;
flat in vec4 vParams;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec4 c = _Color * vTint * texture(_MainTex, vUv);
    fragColor = vec4(mix(c.rgb, vec3(1.0), clamp(vParams.x, 0.0, 1.0)), c.a);
}
)";

// Draws a soft disc on a quad whose uv runs from 0 to 1. r is the squared distance from the
// centre, so no square root is needed; beyond 1 the fade would go negative, and those corners are
// discarded. Halfway out r is 0.25 and alpha is still about 0.94 of full.
const char* kParticleFragment = R"(in vec2 vUv;
flat in vec4 vTint;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec2 d = vUv * 2.0 - 1.0;
    float r = dot(d, d);
    if (r > 1.0) discard;
    fragColor = vec4(_Color.rgb * vTint.rgb, _Color.a * vTint.a * (1.0 - r * r));
}
)";

// Fades sooner than the particle disc: halfway out alpha is 0.75 of the centre's. Of the tint only
// alpha counts. The 0.25 offset makes the default strength of 0.75 fully opaque at the centre, and
// a strength of 0 still leaves a faint blob.
const char* kBlobFragment = R"(in vec2 vUv;
flat in vec4 vTint;
uniform vec4 _RampSelfShadowColor;
uniform float _RampShadowIntencity;
out vec4 fragColor;
void main() {
    vec2 d = vUv * 2.0 - 1.0;
    float r = dot(d, d);
    if (r > 1.0) discard;
    float a = (1.0 - r) * vTint.a * clamp(_RampShadowIntencity + 0.25, 0.0, 1.0);
    fragColor = vec4(_RampSelfShadowColor.rgb * 0.5, a);
}
)";

// Keys each shader by its own name(), so the lookup name and the shader's name cannot drift apart.
// All of them share kVertex.
std::map<std::string, std::shared_ptr<Shader>> MakeBuiltins() {
    std::map<std::string, std::shared_ptr<Shader>> out;
    auto toon = std::make_shared<Shader>("Toon/Ramp", kVertex, kToonFragment);
    auto& d = toon->defaults;
    // Ones are neutral, since these colours multiply. The alpha of _FresnelColor is the rim's
    // strength: 0.25 adds at most a quarter to a channel.
    d.colors = {{"_Color", Color(1)},          {"_StartColor", Color(1)},
                {"_EndColor", Color(1)},       {"_FresnelColor", Color(1, 1, 1, 0.25f)},
                {"_HighlightColor", Color(1)}, {"_RampSelfShadowColor", Color(0, 0, 0.05660379f, 1)}};
    d.floats = {{"_GradientBottom", -0.5f},       {"_GradientTop", 0.5f},          {"_FresnelPower", 3.0f},
                {"_HighlightAmount", 0.0f},       {"_HighlightSpeed", 1.0f},       {"_RampLightMin", 0.1f},
                {"_RampLightMax", 1.0f},          {"_RampShadowIntencity", 0.75f}, {"_RampShadowMapClip", 0.25f},
                {"_RampRealtimeShadowClip", 0.0f}};
    // Works together with _RampShadowMapClip: a face edge-on to the sun has lambert 0.5, squared
    // 0.25, exactly the clip, so the shadow line falls there. A power of 3 would give 0.125 and
    // put that face fully in shadow unless the clip is lowered too.
    d.ints = {{"_RampAttenPow", 2}};
    out[toon->name()] = toon;
    auto unlit = std::make_shared<Shader>("Unlit/Color", kVertex, kUnlitFragment);
    unlit->defaults.colors = {{"_Color", Color(1)}};
    out[unlit->name()] = unlit;
    auto particles = std::make_shared<Shader>("Particles/Unlit", kVertex, kParticleFragment);
    particles->defaults.colors = {{"_Color", Color(1)}};
    out[particles->name()] = particles;
    auto blob = std::make_shared<Shader>("Shadow/Blob", kVertex, kBlobFragment);
    // Copied once the toon's values are set, so blobs start with the same shadow colour and
    // strength; a toon default assigned after this line would not reach them.
    blob->defaults = toon->defaults;
    out[blob->name()] = blob;
    return out;
}

// Built on first use, so it is ready even for a call made during static initialisation. One set
// serves the whole process, not one per world.
ShaderProperties& Globals() {
    static ShaderProperties globals;
    return globals;
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : _name(std::move(name)), _vertex(std::move(vertexSource)), _fragment(std::move(fragmentSource)) {}

// The table is built on the first call and kept. Callers asking for the same name share one Shader
// object, so an edit to its defaults reaches them all. The match is exact, and an unknown name
// gives null.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static const auto builtins = MakeBuiltins();
    auto it = builtins.find(name);
    return it == builtins.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Toon() { return Find("Toon/Ramp"); }

void Shader::SetGlobalFloat(const std::string& name, float value) { Globals().floats[name] = value; }
void Shader::SetGlobalInt(const std::string& name, int value) { Globals().ints[name] = value; }
void Shader::SetGlobalColor(const std::string& name, const Color& value) { Globals().colors[name] = value; }
// A name that was never set reads as zero, just like one set to zero; look in globals() to tell
// them apart.
float Shader::GetGlobalFloat(const std::string& name) { return Globals().FindFloat(name).value_or(0.0f); }
int Shader::GetGlobalInt(const std::string& name) { return Globals().FindInt(name).value_or(0); }
Color Shader::GetGlobalColor(const std::string& name) { return Globals().FindColor(name).value_or(Color(0.0f)); }
// This is the live set, not a snapshot: later Set and Clear calls show through the reference.
const ShaderProperties& Shader::globals() { return Globals(); }
void Shader::ClearGlobals() { Globals().Clear(); }

}  // namespace engine
