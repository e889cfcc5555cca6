#pragma once
// Whole-file helpers for files that must never be lost half-written (the save,
// the settings). AtomicReplace writes a temporary file beside the target,
// flushes and fsyncs it, renames it over the target and fsyncs the folder.
// Every disk call goes through engine::fileops, so tests can fail any of them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AtomicWriteResult {
    bool ok = false;
    std::string error;    // why the write failed (with the OS cause); empty when ok
    std::string warning;  // the new file is in place, but something after it failed
    explicit operator bool() const { return ok; }
};

// A whole-file read that says why it failed.
struct FileReadResult {
    std::optional<std::string> text;  // the bytes; none when missing, unreadable or too large
    bool missing = false;             // nothing at the path (not even a link)
    bool tooLarge = false;            // more than the limit: not read in
    std::string error;                // the cause in words ("is a folder", "... is a link to ..."); empty when read
};
// Reads a regular file (following links) of at most `maxBytes`. A folder, a
// FIFO, a device or a dangling link is refused with its cause and never opened
// for reading in a way that could block.
FileReadResult ReadFile(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);
// The whole file as bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);
// Where a write to `path` lands: the end of its chain of symbolic links when
// it is one whose target's folder exists, else `path` itself.
std::filesystem::path WriteTarget(const std::filesystem::path& path);

// Replaces `path` with `text`; a symbolic link at `path` is kept and its target
// replaced (see WriteTarget). When keepBackupPath is given and `path` exists,
// the old file becomes the backup once the new one is in place (hard link, or
// a copy on file systems without links). On failure the old file at `path` and
// the old backup are untouched and no temporary is left behind. A failure after
// the new file is in place (the backup rename, the folder sync) is a success
// with a warning. Something that is not ours in a temporary file's place (a
// folder, say) is moved aside, or the backup skipped, with a warning: it never
// fails the write. `syncToDisk` false skips the fsyncs (benchmarks measure them apart).
AtomicWriteResult AtomicReplace(const std::filesystem::path& path, const std::string& text,
                                const std::optional<std::filesystem::path>& keepBackupPath = std::nullopt,
                                bool syncToDisk = true);

// Removes what an AtomicReplace killed half-way leaves beside `path`: its
// "<name>.tmp-<pid>" and "<backup name>.tmp-<pid>" files (of processes no
// longer running) and the older "<backup name>.tmp". Nothing else is touched.
// Returns the removed files.
std::vector<std::filesystem::path> RemoveStaleTemporaries(
    const std::filesystem::path& path, const std::optional<std::filesystem::path>& keepBackupPath = std::nullopt);

}  // namespace engine
