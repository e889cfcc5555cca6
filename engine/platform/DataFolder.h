#pragma once
// The persistent data folder: where the save, the settings and the analytics
// log live. SDL's pref path by default; GUMBRAWL_DATA_DIR or --data-dir
// overrides it (tests, the bot). Created on first use.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder, created if missing. Throws std::runtime_error naming the folder
// when it cannot be created.
std::filesystem::path PersistentDataPath();
// Set from the command line; wins over the environment and SDL.
void SetPersistentDataPathOverride(std::optional<std::filesystem::path> folder);
// True when a file can be created in the folder (checked by writing a probe file).
bool IsWritableFolder(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace engine
