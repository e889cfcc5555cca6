#pragma once
// The save's write-back property, shared by the tests and the save fuzz target:
// a record read from any text writes back a file that reads as the same record,
// with nothing left to repair, and writes the same text again.
#include <optional>
#include <string>
#include <vector>

#include "game/core/SaveGame.h"

namespace testing_support {

// nullopt when the property holds for `loaded`, else what broke it.
inline std::optional<std::string> WriteBackProblem(gumbrawl::SaveGame loaded) {
    const std::string text = loaded.ToJSON();  // also refreshes chestsJsons in `loaded`
    std::vector<std::string> repairs;
    gumbrawl::SaveGame again;
    try {
        again = gumbrawl::SaveGame::FromJSON(text, &repairs);
    } catch (const std::exception& e) {
        return "the written file is refused: " + std::string(e.what()) + "\n" + text;
    }
    if (!repairs.empty()) return "the written file needs a repair: " + repairs.front() + "\n" + text;
    if (!(again == loaded)) return "the written file reads as another record\n" + text;
    if (again.ToJSON() != text) return "the record writes another text the second time\n" + text;
    return std::nullopt;
}

}  // namespace testing_support
