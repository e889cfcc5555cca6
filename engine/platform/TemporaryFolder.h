#pragma once
// A new empty folder under the system's temporary folder (TMPDIR), removed
// with everything in it when this goes: a run's data folder that must never
// be the player's own.
#include <filesystem>
#include <string>

namespace engine {

class TemporaryFolder {
public:
    // `prefix` starts the folder's name; path() is empty (and error() says
    // why) when none could be made.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    const std::string& error() const { return _error; }

private:
    std::filesystem::path _path;
    std::string _error;
};

}  // namespace engine
