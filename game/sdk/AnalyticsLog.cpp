/*
 * Writes each analytics event as one JSON line, opening and closing the file every time. Append
 * builds the whole line first, rotates the file if the line would not fit, then writes; a failed
 * rotation or write becomes a warning and the caller carries on.
 */
#include "game/sdk/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileTime.h"

namespace gumbrawl::sdk {
namespace fs = std::filesystem;

fs::path AnalyticsLog::Path() {
    if (_path) return *_path;
    return engine::PersistentDataPath() / "analytics.jsonl";
}

void AnalyticsLog::Append(const std::string& event, std::optional<int> level, std::optional<int> attempts,
                          std::optional<double> value) {
    // Another copy of the game owns the data folder: its log is not ours to write.
    if (!_path && !engine::DataFolderReadOnlyReason().empty()) return;
    try {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["event"] = event;
        if (level) line["level"] = *level;
        if (attempts) line["attempts"] = *attempts;
        if (value) line["value"] = *value;
        const auto now = engine::Clock::Now();
        line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        // dump throws on text that is not valid UTF-8; the catch below then drops the event before
        // the file is touched.
        const std::string text = line.dump() + "\n";

        const fs::path path = Path();
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        // A file that does not exist yet sets ec and skips rotation. With the default cap of
        // 262144 bytes, 262100 plus a 44-byte line still fits, while a 45-byte line rotates first.
        if (!ec && size + text.size() > maxBytes) {
            fs::rename(path, fs::path(path.string() + ".1"), ec);  // replaces the older rotation
            if (ec) engine::LogWarning("analytics: could not rotate '{}': {}", path.string(), ec.message());
        }
        std::FILE* out = std::fopen(path.c_str(), "ab");
        const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // Closes even after a short write, and counts as part of the write because buffered bytes
        // may only fail when flushed here.
        const bool closed = out && std::fclose(out) == 0;
        if (!written || !closed) engine::LogWarning("analytics: could not append to '{}'", path.string());
    } catch (const std::exception& e) {
        engine::LogWarning("analytics: event '{}' dropped: {}", event, e.what());
    }
}

}  // namespace gumbrawl::sdk
