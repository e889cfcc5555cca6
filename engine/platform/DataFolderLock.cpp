/*
 * Claims the data folder by opening the lock file and taking a non-blocking flock on its
 * descriptor, which the DataFolderLock object then owns until it is destroyed.
 * ClaimPersistentDataFolder keeps that object in a static and turns its outcome into the
 * process-wide read-only reason, which SettingsStore checks before it changes anything on disk.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

std::string& ReadOnlyReason() {
    static std::string reason;
    return reason;
}

// The process id the holder wrote into the lock file, or "" when unknown.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return "";
    std::string text(buffer, static_cast<size_t>(n));
    // For blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
    // erased. "4321\n" becomes "4321".
    text.erase(text.find_last_not_of("\n ") + 1);
    return text.find_first_not_of("0123456789") == std::string::npos ? text : "";
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        _problem = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the calls below may change errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            _heldElsewhere = true;
            const std::string holder = HolderOf(fd);
            _problem = "another copy of the game" + (holder.empty() ? "" : " (process " + holder + ")") +
                       " is using the data folder '" + folder.string() + "'";
        } else {
            _problem = "cannot lock '" + file.string() + "': " + std::strerror(error);
        }
        ::close(fd);
        return;
    }
    // Who holds it, for the second copy's message; the lock itself is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncated first, or a shorter id would keep the tail of a longer one: "99\n" over "12345\n"
    // would leave "99\n45\n". A failure here costs only the message, not the lock.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        LogDebug("DataFolderLock: could not write the process id into '{}'", file.string());
    _fd = fd;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing the last descriptor releases the flock
}

std::string ClaimPersistentDataFolder() {
    static std::unique_ptr<DataFolderLock> claim;
    // A repeated call must not open the file again: a second descriptor's flock conflicts with the
    // first even within one process, so the game would find itself locked out.
    if (claim && claim->held()) return "";
    std::filesystem::path folder;
    try {
        folder = PersistentDataPath();
    } catch (const std::exception&) {
        return "";  // no folder at all: the save and the settings say so themselves
    }
    claim = std::make_unique<DataFolderLock>(folder);
    if (claim->held()) {
        SetDataFolderReadOnlyReason("");
        return "";
    }
    // Only a lock held by another process stops writing; any other failure leaves the reason as it
    // was.
    if (!claim->heldElsewhere()) {
        LogWarning("Data folder: {}; two copies of the game on it would not notice each other", claim->problem());
        return "";
    }
    SetDataFolderReadOnlyReason(claim->problem());
    LogError("Data folder: {}; this copy plays without saving", claim->problem());
    return claim->problem();
}

const std::string& DataFolderReadOnlyReason() { return ReadOnlyReason(); }

void SetDataFolderReadOnlyReason(std::string reason) { ReadOnlyReason() = std::move(reason); }

}  // namespace engine
