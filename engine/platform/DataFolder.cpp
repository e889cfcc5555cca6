/*
 * Picks the folder for persistent data, creates it, and can test whether a folder takes writes.
 * PersistentDataPath chooses again on each call and keeps no cached result, so an override set or
 * cleared later counts from the next call. It throws when the chosen folder cannot be made, while
 * the per-user lookup and the write test report failure through their return value and an optional
 * message.
 */
#include "engine/platform/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// First match wins: the override, then a non-empty environment variable taken as it stands, then
// the per-user folder.
std::filesystem::path ChooseFolder() {
    if (Override()) return *Override();
    if (const char* env = std::getenv("GUMBRAWL_DATA_DIR"); env && *env) return env;
    std::string error;
    if (auto pref = PerUserDataFolder("Tovik", "Gumbrawl", &error)) return *pref;
    // Neither XDG_DATA_HOME nor HOME: a folder under the working directory.
    return std::filesystem::path(".") / ".local/share/Tovik/Gumbrawl";
}

}  // namespace

std::optional<std::filesystem::path> PerUserDataFolder(const std::string& org, const std::string& app,
                                                       std::string* error) {
    // $XDG_DATA_HOME/org/app/, else $HOME/.local/share/org/app/: the folder
    // SDL_GetPrefPath names on Linux, letter for letter with its closing '/'.
    // An empty XDG_DATA_HOME counts as unset (the XDG rule).
    std::string base;
    const char* append = "/";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = home;
        append = "/.local/share/";
    } else {
        if (error) *error = "neither XDG_DATA_HOME nor HOME is set";
        return std::nullopt;
    }
    // base is non-empty here, so back() is valid. Skipping the leading slash avoids a double one:
    // "/home/u/" plus ".local/share/".
    if (base.back() == '/') ++append;
    std::string path = base + append + (org.empty() ? "" : org + "/") + app + "/";
    // Each missing folder on the way is made private to the user (0700), as SDL does.
    for (size_t i = 1; i < path.size(); ++i) {
        // The closing slash gets the last folder made too: "/a/b/" creates "/a", then "/a/b".
        // Starting at 1 skips the root's empty prefix.
        if (path[i] != '/') continue;
        const std::string prefix = path.substr(0, i);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = "cannot create '" + prefix + "'";
            return std::nullopt;
        }
    }
    return std::filesystem::path(path);
}

void SetPersistentDataPathOverride(std::optional<std::filesystem::path> folder) { Override() = std::move(folder); }

std::filesystem::path PersistentDataPath() {
    std::filesystem::path folder = ChooseFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw std::runtime_error("data folder '" + folder.string() +
                                 "' cannot be created: " + (ec ? ec.message() : "not a directory"));
    return folder;
}

bool IsWritableFolder(const std::filesystem::path& folder, std::string* error) {
    const auto probe = folder / ".write-probe";
    std::FILE* out = std::fopen(probe.c_str(), "wb");
    const bool written = out && std::fputs("ok", out) >= 0;
    // Output is buffered, so a full disk may show only at fclose, which runs even after a failed
    // fputs.
    const bool closed = out && std::fclose(out) == 0;
    if (!written || !closed) {
        if (error) *error = "cannot write in '" + folder.string() + "'";
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace engine
