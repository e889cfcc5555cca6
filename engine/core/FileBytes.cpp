/*
 * Collects a file in 64 KiB chunks, then lets the stream's error flag decide between the bytes and
 * nullopt.
 */
#include "engine/core/FileBytes.h"

#include <cstdio>
#include <memory>

namespace engine {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        // A short read means end of file or an error; a file of exactly 65536 bytes needs a second
        // read, which returns 0.
        if (n < sizeof buffer) break;
    }
    // A folder opens, but reading it fails.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace engine
