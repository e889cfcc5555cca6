#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path ChooseFolder() {
    if (Override()) return *Override();
    if (const char* env = std::getenv("GUMBRAWL_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("Tovik", "Gumbrawl")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    // No pref path on this platform: fall back to a folder under the home directory.
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/Tovik/Gumbrawl";
}

}  // namespace

void SetPersistentDataPathOverride(std::optional<std::filesystem::path> folder) { Override() = std::move(folder); }

std::filesystem::path PersistentDataPath() {
    std::filesystem::path folder = ChooseFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw std::runtime_error("data folder '" + folder.string() + "' cannot be created: " +
                                 (ec ? ec.message() : "not a directory"));
    return folder;
}

bool IsWritableFolder(const std::filesystem::path& folder, std::string* error) {
    const auto probe = folder / ".write-probe";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out || !(out << "ok") || !out.flush()) {
            if (error) *error = "cannot write in '" + folder.string() + "'";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace engine
