#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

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
bool LinkAside(const fs::path& path, const fs::path& backupTemp, bool syncToDisk, std::string& error) {
    if (fileops::Link(path.c_str(), backupTemp.c_str()) == 0) return true;
    const int linkError = errno;
    if (linkError == EPERM || linkError == EOPNOTSUPP || linkError == EXDEV || linkError == EMLINK) {
        // A file system without hard links: a copy, written as carefully as the file itself.
        const FileReadResult old = ReadFile(path);
        std::string writeError;
        if (old.text && WriteTemporary(backupTemp, *old.text, syncToDisk, writeError)) return true;
        error = "cannot copy '" + path.string() + "' aside: " + (old.text ? writeError : old.error);
    } else {
        error = "cannot link '" + path.string() + "' to '" + backupTemp.string() + "': " + std::strerror(linkError);
    }
    fileops::Unlink(backupTemp.c_str());
    return false;
}

std::string TemporaryPrefix(const fs::path& path) { return path.filename().string() + ".tmp-"; }

// Makes room for a temporary file at `temp`: a file left there by an earlier
// failure is removed; anything else (a folder, say) is renamed out of the way,
// which `warning` reports. False with the cause when the place stays taken.
bool ClearWay(const fs::path& temp, std::string& warning) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0) return true;  // free
    if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && fileops::Unlink(temp.c_str()) == 0) return true;
    fs::path aside = temp.string() + ".in-the-way";
    for (int n = 2; FileExists(aside) && n < 100; ++n) aside = temp.string() + ".in-the-way-" + std::to_string(n);
    if (fileops::Rename(temp.c_str(), aside.c_str()) == 0) {
        warning =
            "moved '" + temp.filename().string() + "', which was in the way, to '" + aside.filename().string() + "'";
        return true;
    }
    warning = ErrnoText("cannot move out of the way", temp);
    return false;
}

void AddWarning(std::string& warnings, const std::string& warning) {
    if (!warning.empty()) warnings += (warnings.empty() ? "" : "; ") + warning;
}

std::string Describe(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

}  // namespace

FileReadResult ReadFile(const fs::path& path, size_t maxBytes) {
    FileReadResult result;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code ec;
            result.error = "it is a link to '" + fs::read_symlink(path, ec).string() + "', which does not exist";
        } else if (error == ENOENT) {
            result.missing = true;
            result.error = "it does not exist";
        } else {
            result.error = std::strerror(error);
        }
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = Describe(st.st_mode);
        return result;
    }
    const auto tooLarge = [&](uint64_t size) {
        result.tooLarge = true;
        result.error = "it is larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) + ")";
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        tooLarge(static_cast<uint64_t>(st.st_size));
        return result;
    }
    // Non-blocking, and checked again once open: a FIFO put in its place meanwhile never blocks the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = Describe(st.st_mode);
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = std::strerror(errno);
                break;
            }
            if (n == 0) {
                result.text = std::move(text);
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
            if (text.size() > maxBytes) {  // it grew since the check
                tooLarge(text.size());
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) { return ReadFile(path).text; }

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WriteTarget(const fs::path& path) {
    fs::path target = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return path;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (fs::is_symlink(fs::symlink_status(target, ec))) return path;  // a loop
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    return fs::is_directory(folder, ec) ? target : path;
}

AtomicWriteResult AtomicReplace(const fs::path& path, const std::string& text,
                                const std::optional<fs::path>& keepBackupPath, bool syncToDisk) {
    AtomicWriteResult result;
    // A link the player made (into a synced folder, say) stays a link: its target is replaced.
    const fs::path target = WriteTarget(path);
    const std::string pid = std::to_string(::getpid());
    const fs::path temp = target.parent_path() / (TemporaryPrefix(target) + pid);
    std::string warning;
    ClearWay(temp, warning);
    AddWarning(result.warning, warning);
    if (!WriteTemporary(temp, text, syncToDisk, result.error)) return result;

    // The backup is the file as it was before this write. It is linked aside
    // now and moved into place only once the new file is in place, so a failed
    // write never costs the older backup.
    std::optional<fs::path> backupTemp;
    std::error_code ec;
    if (keepBackupPath && fs::is_regular_file(target, ec)) {
        backupTemp = keepBackupPath->parent_path() / (TemporaryPrefix(*keepBackupPath) + pid);
        warning.clear();
        const bool clear = ClearWay(*backupTemp, warning);
        AddWarning(result.warning, warning);
        if (!clear) {
            AddWarning(result.warning, "the backup was not updated");
            backupTemp.reset();
        } else if (!LinkAside(target, *backupTemp, syncToDisk, result.error)) {
            result.error = "cannot keep backup '" + keepBackupPath->string() + "': " + result.error;
            fileops::Unlink(temp.c_str());
            return result;
        }
    }

    if (fileops::Rename(temp.c_str(), target.c_str()) != 0) {
        result.error = ErrnoText("cannot rename over", target);
        fileops::Unlink(temp.c_str());
        if (backupTemp) fileops::Unlink(backupTemp->c_str());
        return result;
    }
    result.ok = true;  // from here on the new file is in place

    if (backupTemp) {
        if (fileops::Rename(backupTemp->c_str(), keepBackupPath->c_str()) != 0)
            AddWarning(result.warning, ErrnoText("the backup was not updated: cannot rename to", *keepBackupPath));
        // rename() of two links to one file does nothing: never leave the link behind.
        if (FileExists(*backupTemp)) fileops::Unlink(backupTemp->c_str());
    }
    std::string syncError;
    if (syncToDisk && !SyncFolder(target.parent_path(), syncError)) AddWarning(result.warning, syncError);
    if (syncToDisk && backupTemp && keepBackupPath->parent_path() != target.parent_path() &&
        !SyncFolder(keepBackupPath->parent_path(), syncError))
        AddWarning(result.warning, syncError);
    return result;
}

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& path, const std::optional<fs::path>& keepBackupPath) {
    std::vector<fs::path> removed;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::vector<std::string> prefixes{TemporaryPrefix(path)};
    if (keepBackupPath) prefixes.push_back(TemporaryPrefix(*keepBackupPath));
    const std::string oldBackupTemp = keepBackupPath ? keepBackupPath->filename().string() + ".tmp" : std::string();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        bool ours = !oldBackupTemp.empty() && name == oldBackupTemp;
        for (const std::string& prefix : prefixes) {
            if (ours || name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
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
