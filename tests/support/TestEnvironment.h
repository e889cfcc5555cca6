#pragma once
// Every test program runs in a sandbox: before main, HOME, the XDG homes and
// the game's data folder (GUMBRAWL_DATA_DIR) are pointed into a folder made
// for this process and removed when it exits, so no test can reach the
// player's own settings, save or analytics log, even through a default path.
#include <filesystem>

namespace testing_support {

// The sandbox root; HOME is "<root>/home", the data folder "<root>/data".
const std::filesystem::path& SandboxFolder();

}  // namespace testing_support
