/*
 * Loads the ramp asset from the resource store on first request, keeps it in a shared static and
 * copies its values into global shader parameters, where a later push replaces an earlier one.
 * Start-up goes through InitializeShaders, which fetches the asset with GetInstance and then
 * pushes it. Changing a field of the settings does not reach the shaders until the next push.
 */
#include "libs/ramp_shading/RampRenderSettings.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace Tovik::RampShading {

void RampSettings::UpdateShaderSettings() const {
    UpdateShaderSettings(attenuationPower, selfShadowColor, lightMinimum, lightMaximum, shadowIntencity, shadowMapClip,
                         realtimeShadowClip);
}

void RampSettings::UpdateShaderSettings(int attenuationPower, const glm::vec4& selfShadowColor, float lightMinimum,
                                        float lightMaximum, float shadowIntencity, float shadowMapClip,
                                        float realtimeShadowClip) {
    using engine::Shader;
    Shader::SetGlobalInt("_RampAttenPow", attenuationPower);
    Shader::SetGlobalColor("_RampSelfShadowColor", selfShadowColor);
    Shader::SetGlobalFloat("_RampLightMin", lightMinimum);
    Shader::SetGlobalFloat("_RampLightMax", lightMaximum);
    Shader::SetGlobalFloat("_RampShadowIntencity", shadowIntencity);
    // Halved, so the default shadowMapClip of 0.5 arrives as 0.25.
    Shader::SetGlobalFloat("_RampShadowMapClip", shadowMapClip * 0.5f);
    Shader::SetGlobalFloat("_RampRealtimeShadowClip", realtimeShadowClip * 0.5f);
}

std::shared_ptr<const RampRenderSettings> RampRenderSettings::instance;

std::shared_ptr<const RampRenderSettings> RampRenderSettings::GetInstance() {
    // A failed load leaves instance null, so the next call tries again.
    if (!instance) {
        instance = engine::Resources::Load<RampRenderSettings>(AssetName);
        if (instance) instance->OnEnable();
    }
    return instance;
}

void RampRenderSettings::InitializeShaders() {
    instance = GetInstance();
    // A first load has already pushed through OnEnable; this push also covers an asset that was
    // loaded earlier.
    if (instance) instance->settings.UpdateShaderSettings();
    else engine::LogInfo("Can't find ramp settings in resources");
}

void RampRenderSettings::InitializeOnGameStart() { InitializeShaders(); }

void RampRenderSettings::OnEnable() const { settings.UpdateShaderSettings(); }

}  // namespace Tovik::RampShading
