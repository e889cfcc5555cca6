#pragma once
// The persistent data folder: where the save, the settings and the analytics
// log live. The per-user folder by default (where SDL's pref path points); GUMBRAWL_DATA_DIR or --data-dir
// overrides it (tests, the bot). Created on first use.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder, created if missing. Throws std::runtime_error naming the folder
// when it cannot be created.
std::filesystem::path PersistentDataPath();
// $XDG_DATA_HOME/org/app/ or else $HOME/.local/share/org/app/, made (0700)
// where missing: the path SDL_GetPrefPath gives on Linux, byte for byte. None,
// with the reason in `error`, when neither variable is set or a folder cannot be made.
std::optional<std::filesystem::path> PerUserDataFolder(const std::string& org, const std::string& app,
                                                       std::string* error = nullptr);
// Set from the command line; wins over the environment and the per-user folder.
void SetPersistentDataPathOverride(std::optional<std::filesystem::path> folder);
// True when a file can be created in the folder (checked by writing a probe file).
bool IsWritableFolder(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace engine
