/*
 * Reads authored files under one root folder, whose default is picked when the shared instance is
 * first used. A name becomes a path, then text, then parsed JSON, and a failure on the way names
 * the full path. Registered content sits in separate maps.
 */
#include "engine/assets/AssetDatabase.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/assets/JsonReader.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {

AssetDatabase& AssetDatabase::Get() {
    static AssetDatabase db;
    return db;
}

AssetDatabase::AssetDatabase() {
    if (const char* dir = std::getenv("GUMBRAWL_ASSETS_DIR"); dir && *dir) _root = dir;
    else _root = std::filesystem::path(GUMBRAWL_SOURCE_DIR) / "assets";
}

std::filesystem::path AssetDatabase::PathOf(const std::string& name) const {
    std::filesystem::path p = _root / name;
    // "units/knight" becomes "units/knight.json", while "notes.txt" stays as it is.
    if (!p.has_extension()) p += ".json";
    return p;
}

std::string AssetDatabase::LoadText(const std::string& name) const {
    const auto path = PathOf(name);
    std::optional<std::string> text = ReadFileBytes(path);
    if (!text) throw AssetError(path.string(), "", "cannot be read (missing?)");
    return std::move(*text);
}

nlohmann::json AssetDatabase::LoadJson(const std::string& name) const {
    return JsonReader::Parse(LoadText(name), PathOf(name).string());
}

std::vector<std::string> AssetDatabase::ListJson(const std::string& folder) const {
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty list instead of a throw.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_root / folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back((std::filesystem::path(folder) / entry.path().stem()).string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void AssetDatabase::Clear() {
    _templates.clear();
    _scenes.clear();
    _typed.clear();
}

}  // namespace engine
