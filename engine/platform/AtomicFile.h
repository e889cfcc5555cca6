#pragma once
// Whole-file helpers for files that must never be lost half-written (the save,
// the settings). AtomicReplace writes a temporary file beside the target,
// flushes and fsyncs it, renames it over the target and fsyncs the folder.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct AtomicWriteResult {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

// The whole file as bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);

// Replaces `path` with `text`. When keepBackupPath is given and `path` exists,
// the old file is first hard-linked (or copied) there, replacing any older backup.
// On failure the old file at `path` is untouched and the temporary is removed.
// `syncToDisk` false skips the two fsyncs (benchmarks measure them apart).
AtomicWriteResult AtomicReplace(const std::filesystem::path& path, const std::string& text,
                                const std::optional<std::filesystem::path>& keepBackupPath = std::nullopt,
                                bool syncToDisk = true);

}  // namespace engine
