#pragma once
// A whole file read in one go through the C library (no iostreams), for
// authored data: assets and fonts. The save and the settings read through
// platform/AtomicFile, which also says why a read failed.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes as they are; nullopt when it cannot be opened or read
// (missing, a folder, no permission).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace engine
