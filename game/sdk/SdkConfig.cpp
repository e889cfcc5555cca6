/*
 * Turns the SDK configuration JSON into a plain struct; Load wraps Read so that callers get empty
 * keys instead of an AssetError.
 */
#include "game/sdk/SdkConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

namespace gumbrawl::sdk {

SdkConfig SdkConfig::Read(const nlohmann::json& json) {
    SdkConfig c;
    engine::JsonReader r(json, "sdk_config.json");
    c.adMediationSdkKey = r.StringOr("adMediationSdkKey", "");
    c.attributionAndroidToken = r.StringOr("attributionAndroidToken", "");
    c.attributionIosToken = r.StringOr("attributionIosToken", "");
    return c;
}

SdkConfig SdkConfig::Load() {
    // Only AssetError is handled here; other exceptions pass to the caller.
    try {
        return Read(engine::AssetDatabase::Get().LoadJson("sdk_config"));
    } catch (const engine::AssetError& e) {
        engine::LogWarning("sdk: no usable SDK configuration ({}); services start without keys", e.what());
    }
    // Reached only after the catch, with every field empty.
    return {};
}

}  // namespace gumbrawl::sdk
