#pragma once
// Keys and tokens of the outside services, read from assets/sdk_config.json
// (shipped with empty values; a build fills its own). Never logged.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace gumbrawl::sdk {

struct SdkConfig {
    std::string adMediationSdkKey;
    std::string attributionAndroidToken;
    std::string attributionIosToken;

    // Reads the file through the asset database; a missing or broken file gives empty values (logged).
    static SdkConfig Load();
    // The values of the file's JSON; throws engine::AssetError naming the file and the field.
    static SdkConfig Read(const nlohmann::json& json);
};

}  // namespace gumbrawl::sdk
