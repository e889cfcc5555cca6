#include "engine/platform/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

std::unique_ptr<SettingsStore>& DefaultStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Small enough that a temp-file-and-rename is all the safety it needs.
bool WriteReplacing(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const auto temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) {
            error = "cannot write '" + temp + "'";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace '" + file.string() + "': " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

SettingsStore& SettingsStore::Default() {
    auto& store = DefaultStore();
    if (store) return *store;
    try {
        store = std::make_unique<SettingsStore>(PersistentDataPath() / "settings.json");
    } catch (const std::exception& e) {
        LogError("Settings are kept for this run only: {}", e.what());
        store = std::make_unique<SettingsStore>(std::filesystem::path{});
    }
    return *store;
}

void SettingsStore::ResetDefault() { DefaultStore().reset(); }

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) {
    if (!_file.empty()) Load();
}

void SettingsStore::Load() {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return;  // no settings yet
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, value] : doc.items()) {
            if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
                _values[key] = static_cast<int>(value.get<int64_t>());
            else
                LogWarning("Settings file '{}': key '{}' is not an integer; ignored", _file.string(), key);
        }
    } catch (const std::exception& e) {
        LogWarning("Settings file '{}' is unreadable ({}); starting from defaults", _file.string(), e.what());
        _values.clear();
    }
}

void SettingsStore::Save() const {
    if (_file.empty()) return;  // no data folder: values live for this run only
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) doc[key] = value;
    std::string error;
    if (!WriteReplacing(_file, doc.dump(), error)) LogError("Settings were not saved: {}", error);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) return;
    _values[key] = value;
    Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Save();
}

}  // namespace engine
