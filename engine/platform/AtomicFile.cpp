#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const std::string& what, const fs::path& p) {
    return what + " '" + p.string() + "': " + std::strerror(errno);
}

bool FsyncFolder(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) { error = ErrnoText("cannot open folder", folder); return false; }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot sync folder", folder);
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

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
    return fs::exists(path, ec);
}

AtomicWriteResult AtomicReplace(const fs::path& path, const std::string& text,
                                const std::optional<fs::path>& keepBackupPath, bool syncToDisk) {
    AtomicWriteResult result;
    const fs::path folder = path.parent_path();
    const fs::path temp = fs::path(path.string() + ".tmp-" + std::to_string(::getpid()));

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) { result.error = ErrnoText("cannot create", temp); return result; }
    bool ok = WriteAll(fd, text);
    if (!ok) result.error = ErrnoText("cannot write", temp);
    if (ok && syncToDisk && ::fsync(fd) != 0) { ok = false; result.error = ErrnoText("cannot sync", temp); }
    if (::close(fd) != 0 && ok) { ok = false; result.error = ErrnoText("cannot close", temp); }
    if (!ok) {
        ::unlink(temp.c_str());
        return result;
    }

    if (keepBackupPath && FileExists(path)) {
        // The backup is the file as it was before this write: link it aside
        // (cheap, atomic), fall back to a copy on file systems without links.
        const fs::path backupTemp = fs::path(keepBackupPath->string() + ".tmp");
        std::error_code ec;
        fs::remove(backupTemp, ec);
        fs::create_hard_link(path, backupTemp, ec);
        if (ec) fs::copy_file(path, backupTemp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(backupTemp, *keepBackupPath, ec);
        if (ec) {
            fs::remove(backupTemp, ec);
            ::unlink(temp.c_str());
            result.error = "cannot keep backup '" + keepBackupPath->string() + "': " + ec.message();
            return result;
        }
    }

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        result.error = ErrnoText("cannot rename over", path);
        ::unlink(temp.c_str());
        return result;
    }
    if (syncToDisk && !FsyncFolder(folder, result.error)) return result;  // the data is in place; report the sync
    result.ok = true;
    return result;
}

}  // namespace engine
