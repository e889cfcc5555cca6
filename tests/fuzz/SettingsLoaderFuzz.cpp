// Fuzz target: the settings loader. Any text gives 32-bit values without a
// throw, and the values written back read as the same values, with no problem.
#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const auto values = engine::SettingsStore::ParseValues(fuzz::Text(data, size), problems);
    nlohmann::json written = nlohmann::json::object();
    for (const auto& [key, value] : values) written[key] = value;
    std::vector<std::string> again;
    if (engine::SettingsStore::ParseValues(written.dump(), again) != values || !again.empty())
        fuzz::Broken("written settings read back differently: " + written.dump());
    return 0;
}
