#pragma once
// The local analytics transport of the SDK stand-ins: one JSON object per
// line in "<data folder>/analytics.jsonl", capped in size with one rotation
// (the full file becomes analytics.jsonl.1). Never fails the game: a write
// error is logged once per failure and dropped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gumbrawl::sdk {

class AnalyticsLog {
public:
    static inline uintmax_t maxBytes = 256 * 1024;

    // Appends {"event", "level", "attempts", "time"}; level/attempts omitted when absent.
    static void Append(const std::string& event, std::optional<int> level, std::optional<int> attempts,
                       std::optional<double> value = std::nullopt);
    // The file; the data folder's analytics.jsonl unless set (tests).
    static std::filesystem::path Path();
    static void SetPath(std::optional<std::filesystem::path> path) { _path = std::move(path); }

private:
    static inline std::optional<std::filesystem::path> _path;
};

}  // namespace gumbrawl::sdk
