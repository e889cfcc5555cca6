#pragma once
// One game per data folder. A running copy holds an advisory lock (flock) on
// "gumbrawl.lock" in its data folder for as long as it runs; the OS lets go of
// it however the process ends, so a crash or a kill never leaves a stale lock.
// A second copy on the same folder finds the lock taken and plays without
// saving: it reads the save and the settings but writes, moves and removes
// nothing there. Platforms without such locks (the browser) never claim one.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "gumbrawl.lock";

    // Tries to take the lock at once (never waits).
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return _fd >= 0; }
    // Another process holds the lock (as opposed to a folder that takes none).
    bool heldElsewhere() const { return _heldElsewhere; }
    // Why the lock is not held; empty when it is.
    const std::string& problem() const { return _problem; }

private:
    int _fd = -1;
    bool _heldElsewhere = false;
    std::string _problem;
};

// Takes the lock of the persistent data folder for the rest of the process.
// When another copy holds it, the data folder becomes read-only for this
// process and the reason is returned; empty when this process may write
// (also when the folder takes no locks, which is logged).
std::string ClaimPersistentDataFolder();
// Empty while this process may write in the data folder; otherwise why not.
const std::string& DataFolderReadOnlyReason();
// Sets (or with an empty text clears) the reason; for the claim and tests.
void SetDataFolderReadOnlyReason(std::string reason);

}  // namespace engine
