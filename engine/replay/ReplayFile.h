#pragma once
// A replay: what a session started from (the program's version and data,
// the random state, the frame step, the clock, the screen and a few named
// files such as the save) and the input of every frame, with a state
// fingerprint every few frames and, at the end, the outcome fingerprint.
// Text head, compact binary input, text tail; docs/replays.md has the layout.
// The engine gives the named files and fingerprints no meaning: the program does.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

inline constexpr int kReplayFormatVersion = 1;
inline constexpr const char* kReplayMagic = "GUMBRAWL-REPLAY";

struct ReplayHeader {
    std::string gameVersion;
    std::string assetsFingerprint;      // hex digest of the data the session read
    uint64_t seed = 0;                  // the seed the program was given (for people; the state below is exact)
    uint64_t random[4] = {0, 0, 0, 0};  // the random generator's state at the first frame
    std::optional<float> fixedStep;     // every frame steps this; none: each frame's step is stored
    int64_t clockStart = 0;             // the wall clock at the first frame, in file time
    int screenWidth = 0;
    int screenHeight = 0;
    int checkpointInterval = 30;                             // frames between two state fingerprints
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes (the save, the settings)

    const std::string* File(const std::string& name) const;
    // The head's text, up to and including the line that starts the input.
    std::string Serialise() const;
};

// How the recording ended, read from the tail.
struct ReplayEnding {
    std::optional<uint64_t> outcome;        // none: a black box written on a crash, or a recording cut short
    std::vector<std::string> outcomeLines;  // the outcome in words, one line each
    std::string note;                       // "signal 11", "on demand", "full after frame N", ...
};

struct ReplayFile {
    ReplayHeader header;
    std::vector<uint8_t> input;  // the input records, checked to be whole and well formed
    int64_t frames = 0;          // frames the input steps
    int64_t checkpoints = 0;     // state fingerprints in the input
    ReplayEnding ending;
};

// Reads and checks a whole replay. Throws std::runtime_error naming the file
// and what is wrong: not a replay, a newer format, a damaged input.
ReplayFile ReadReplay(const std::filesystem::path& path);
ReplayFile ParseReplay(const std::string& bytes, const std::string& name);
// The tail's text for an ending.
std::string SerialiseEnding(const ReplayEnding& ending);

// Stable 64-bit digest (FNV-1a) of bytes, for fingerprints kept in files.
uint64_t StableDigest(const void* data, size_t size, uint64_t seed = 0xcbf29ce484222325ull);
inline uint64_t StableDigest(const std::string& text, uint64_t seed = 0xcbf29ce484222325ull) {
    return StableDigest(text.data(), text.size(), seed);
}
std::string HexDigest(uint64_t value);

}  // namespace engine
