#pragma once
// The toon lighting values every ramp-shaded material reads, and the push of
// them into the global shader values. A plain value held by RampRenderSettings.
#include <glm/glm.hpp>

namespace Tovik::RampShading {

struct RampSettings {
    int attenuationPower = 2;
    float lightMinimum = 0.1f;
    float lightMaximum = 1.0f;
    float shadowIntencity = 0.75f;
    float shadowMapClip = 0.5f;
    float realtimeShadowClip = 0.0f;
    glm::vec4 selfShadowColor{0.0f, 0.0f, 0.05660379f, 1.0f};

    int AttenuationPower() const { return attenuationPower; }
    void AttenuationPower(int v) { attenuationPower = v; }
    float LightMinimum() const { return lightMinimum; }
    void LightMinimum(float v) { lightMinimum = v; }
    float LightMaximum() const { return lightMaximum; }
    void LightMaximum(float v) { lightMaximum = v; }
    float ShadowIntencity() const { return shadowIntencity; }
    void ShadowIntencity(float v) { shadowIntencity = v; }
    float ShadowMapClip() const { return shadowMapClip; }
    void ShadowMapClip(float v) { shadowMapClip = v; }
    float RealtimeShadowClip() const { return realtimeShadowClip; }
    void RealtimeShadowClip(float v) { realtimeShadowClip = v; }
    glm::vec4 SelfShadowColor() const { return selfShadowColor; }
    void SelfShadowColor(const glm::vec4& v) { selfShadowColor = v; }

    // Pushes these values into the shader globals.
    void UpdateShaderSettings() const;
    // Pushes the given values; the two clips are halved on the way.
    static void UpdateShaderSettings(int attenuationPower, const glm::vec4& selfShadowColor, float lightMinimum,
                                     float lightMaximum, float shadowIntencity, float shadowMapClip,
                                     float realtimeShadowClip);
};

}  // namespace Tovik::RampShading
