#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/FileOps.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Call right after the failing call: strerror reads errno before anything else can change it.
std::string ErrnoText(const std::string& what, const fs::path& p) {
    const int error = errno;
    return what + " '" + p.string() + "': " + std::strerror(error);
}

bool SyncFolder(const fs::path& folder, std::string& error) {
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = fileops::OpenFolder(dir.c_str());
    if (fd < 0) {
        error = ErrnoText("cannot open folder", dir);
        return false;
    }
    bool ok = fileops::Fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot sync folder", dir);
    if (fileops::Close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close folder", dir);
    }
    return ok;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const long n = fileops::Write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the whole temporary file; on failure says why and removes it.
bool WriteTemporary(const fs::path& temp, const std::string& text, bool syncToDisk, std::string& error) {
    const int fd = fileops::Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) error = ErrnoText("cannot write", temp);
    if (ok && syncToDisk && fileops::Fsync(fd) != 0) {
        ok = false;
        error = ErrnoText("cannot sync", temp);
    }
    // A failed close may mean the data never reached the disk: never rename such a file.
    if (fileops::Close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close", temp);
    }
    if (!ok) fileops::Unlink(temp.c_str());
    return ok;
}

// Links (or copies) the current file to `backupTemp`; false with the cause on failure.
bool LinkAside(const fs::path& path, const fs::path& backupTemp, std::string& error) {
    if (FileExists(backupTemp)) fileops::Unlink(backupTemp.c_str());  // left by an earlier failure
    if (fileops::Link(path.c_str(), backupTemp.c_str()) == 0) return true;
    const int linkError = errno;
    if (linkError == EPERM || linkError == EOPNOTSUPP || linkError == EXDEV || linkError == EMLINK) {
        std::error_code ec;  // a file system without hard links: copy instead
        fs::copy_file(path, backupTemp, fs::copy_options::overwrite_existing, ec);
        if (!ec) return true;
        error = "cannot copy '" + path.string() + "' to '" + backupTemp.string() + "': " + ec.message();
    } else {
        error = "cannot link '" + path.string() + "' to '" + backupTemp.string() + "': " + std::strerror(linkError);
    }
    fileops::Unlink(backupTemp.c_str());
    return false;
}

std::string TemporaryPrefix(const fs::path& path) { return path.filename().string() + ".tmp-"; }

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

AtomicWriteResult AtomicReplace(const fs::path& path, const std::string& text,
                                const std::optional<fs::path>& keepBackupPath, bool syncToDisk) {
    AtomicWriteResult result;
    const fs::path temp = path.parent_path() / (TemporaryPrefix(path) + std::to_string(::getpid()));
    if (!WriteTemporary(temp, text, syncToDisk, result.error)) return result;

    // The backup is the file as it was before this write. It is linked aside
    // now and moved into place only once the new file is in place, so a failed
    // write never costs the older backup.
    std::optional<fs::path> backupTemp;
    if (keepBackupPath && FileExists(path)) {
        backupTemp = fs::path(keepBackupPath->string() + ".tmp");
        if (!LinkAside(path, *backupTemp, result.error)) {
            result.error = "cannot keep backup '" + keepBackupPath->string() + "': " + result.error;
            fileops::Unlink(temp.c_str());
            return result;
        }
    }

    if (fileops::Rename(temp.c_str(), path.c_str()) != 0) {
        result.error = ErrnoText("cannot rename over", path);
        fileops::Unlink(temp.c_str());
        if (backupTemp) fileops::Unlink(backupTemp->c_str());
        return result;
    }
    result.ok = true;  // from here on the new file is in place

    if (backupTemp) {
        if (fileops::Rename(backupTemp->c_str(), keepBackupPath->c_str()) != 0)
            result.warning = ErrnoText("the backup was not updated: cannot rename to", *keepBackupPath);
        // rename() of two links to one file does nothing: never leave the link behind.
        if (FileExists(*backupTemp)) fileops::Unlink(backupTemp->c_str());
    }
    std::string syncError;
    if (syncToDisk && !SyncFolder(path.parent_path(), syncError))
        result.warning += (result.warning.empty() ? "" : "; ") + syncError;
    return result;
}

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& path, const std::optional<fs::path>& keepBackupPath) {
    std::vector<fs::path> removed;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = TemporaryPrefix(path);
    const std::string backupTemp = keepBackupPath ? keepBackupPath->filename().string() + ".tmp" : std::string();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        bool ours = !backupTemp.empty() && name == backupTemp;
        if (!ours && name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            const std::string digits = name.substr(prefix.size());
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t pid = static_cast<pid_t>(std::stol(digits));
            // Another running copy of the game may be writing its own temporary right now.
            const bool running = pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
            ours = !running;
        }
        if (!ours || !entry.is_regular_file(ec)) continue;
        if (fileops::Unlink(entry.path().c_str()) == 0) removed.push_back(entry.path());
    }
    return removed;
}

}  // namespace engine
