#pragma once
// The key-value settings store of the player's preferences: integer values by
// string key, kept in one small JSON file ("settings.json") in the data folder.
// Every change is written at once through AtomicReplace (temporary file,
// fsync, rename, folder fsync), so a crash never loses or tears it. While
// another copy of the game owns the data folder, changes live for this run only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
public:
    // A settings file larger than this is not read (defaults, and a warning):
    // the real one is a few dozen bytes.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // The store of the persistent data folder (opened on first use).
    static SettingsStore& Default();
    // Forgets the default store so that the next Default() reopens the file
    // (tests that switch data folders, or a restart in a test).
    static void ResetDefault();

    // An empty path keeps the values in memory only.
    explicit SettingsStore(std::filesystem::path file);

    bool HasKey(const std::string& key) const { return _values.count(key) > 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    const std::filesystem::path& file() const { return _file; }

    // The values of a settings file's text; every entry that is not a 32-bit
    // integer is skipped and described in `problems`, an unusable text gives
    // no values and one problem. Never throws.
    static std::map<std::string, int> ParseValues(const std::string& text, std::vector<std::string>& problems);

private:
    void Load();
    void Save() const;
    std::filesystem::path _file;
    std::map<std::string, int> _values;
};

}  // namespace engine
