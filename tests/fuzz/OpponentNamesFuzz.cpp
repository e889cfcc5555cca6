// Fuzz target: the opponent names text (names.txt). Any text gives trimmed,
// non-empty names, or a refusal that names the file.
#include "FuzzCheck.h"
#include "game/core/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        for (const auto& name : gumbrawl::GameDataLoader::ReadNames(fuzz::Text(data, size), "names.txt")) {
            if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.front() == '#')
                fuzz::Broken("an untrimmed, empty or comment name: '" + name + "'");
        }
    } catch (const engine::AssetError& e) {
        if (e.file() != "names.txt") fuzz::Broken(std::string("refusal names another file: ") + e.what());
    }
    return 0;
}
