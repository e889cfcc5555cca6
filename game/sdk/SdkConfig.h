#pragma once
// Keys and tokens of the outside services, read from assets/sdk_config.json
// (shipped with empty values; a build fills its own). Never logged.
#include <string>

namespace gumbrawl::sdk {

struct SdkConfig {
    std::string adMediationSdkKey;
    std::string attributionAndroidToken;
    std::string attributionIosToken;

    // Reads the file through the asset database; a missing file gives empty values (logged).
    static SdkConfig Load();
};

}  // namespace gumbrawl::sdk
