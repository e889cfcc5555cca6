/*
 * Loads integer settings from a JSON file into a map, answers reads from that map, and writes the
 * whole map back after each change. Load and Save both ask DataFolderReadOnlyReason first, so the
 * data folder has to be claimed before the first Default() call for the load to respect another
 * copy's lock.
 */
#include "engine/platform/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {

namespace {

// Returns the pointer by reference so that Default can fill it and ResetDefault can empty it. A
// reference obtained from Default() dangles after a reset.
std::unique_ptr<SettingsStore>& DefaultStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

SettingsStore& SettingsStore::Default() {
    auto& store = DefaultStore();
    if (store) return *store;
    try {
        store = std::make_unique<SettingsStore>(PersistentDataPath() / "settings.json");
    } catch (const std::exception& e) {
        LogError("Settings are kept for this run only: {}", e.what());
        // The empty path makes the constructor skip Load and Save return early.
        store = std::make_unique<SettingsStore>(std::filesystem::path{});
    }
    return *store;
}

void SettingsStore::ResetDefault() { DefaultStore().reset(); }

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) {
    if (!_file.empty()) Load();
}

std::map<std::string, int> SettingsStore::ParseValues(const std::string& text, std::vector<std::string>& problems) {
    std::map<std::string, int> values;
    // The false turns exceptions off: bad syntax gives a discarded value instead.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(doc.is_discarded() ? "not valid JSON" : "not a JSON object");
        return values;
    }
    // Each entry stands alone, so one bad value does not cost the others. 3000000000 is unsigned
    // and above 2147483647, so it is reported; -5 takes the signed branch and is kept; 2.0 is a
    // float and is reported.
    for (const auto& [key, value] : doc.items()) {
        // Unsigned first: a number past INT64_MAX must not wrap round to a small one.
        const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t{INT32_MAX}
                          : value.is_number_integer()
                              ? value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX
                              : false;
        if (fits) values[key] = static_cast<int>(value.get<int64_t>());
        else problems.push_back("key '" + key + "' is " + value.dump() + ", not a 32-bit integer; ignored");
    }
    return values;
}

void SettingsStore::Load() {
    const bool mayWrite = DataFolderReadOnlyReason().empty();
    // Clearing up is a write too, and a temporary found here could belong to the copy that holds
    // the lock.
    if (mayWrite)
        for (const auto& stale : RemoveStaleTemporaries(_file))
            LogInfo("Settings: removed '{}' left by an interrupted write", stale.filename().string());
    const FileReadResult read = ReadFile(_file, kMaxFileBytes);
    if (read.missing) return;  // no settings yet
    if (!read.text) {
        LogWarning("Settings file '{}' cannot be read ({}); starting from defaults", _file.string(), read.error);
        return;
    }
    std::vector<std::string> problems;
    _values = ParseValues(*read.text, problems);
    for (const auto& p : problems) LogWarning("Settings file '{}': {}", _file.string(), p);
}

void SettingsStore::Save() const {
    if (_file.empty()) return;                        // no data folder: values live for this run only
    if (!DataFolderReadOnlyReason().empty()) return;  // another copy owns the folder: this run only
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) doc[key] = value;
    // Without the replace handler, dump would throw on a key that is not valid UTF-8.
    const auto result = AtomicReplace(_file, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!result) LogError("Settings were not saved: {}", result.error);
    else if (!result.warning.empty()) LogWarning("Settings are saved, but {}", result.warning);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    auto it = _values.find(key);
    // An unchanged value costs no disk write. An absent key is stored even when the value equals
    // the caller's default, so HasKey turns true.
    if (it != _values.end() && it->second == value) return;
    _values[key] = value;
    Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Save();
}

}  // namespace engine
