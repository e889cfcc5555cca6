// Fuzz target: the outside services' keys (assets/sdk_config.json). Any text
// is read or refused with the file and the field named; what is read keeps
// the text's strings exactly.
#include "FuzzCheck.h"
#include "game/sdk/SdkConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameDataFile(data, size, "sdk_config.json", [](const nlohmann::json& json) {
        const auto config = gumbrawl::sdk::SdkConfig::Read(json);
        const auto* key = json.is_object() && json.contains("adMediationSdkKey") ? &json["adMediationSdkKey"] : nullptr;
        if (key && key->is_string() && key->get<std::string>() != config.adMediationSdkKey)
            fuzz::Broken("the key read differs from the file's");
    });
    return 0;
}
