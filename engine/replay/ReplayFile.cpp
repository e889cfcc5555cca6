/*
 * Turns a replay's head and ending into text, and reads a whole replay back into a checked
 * ReplayFile. ReadReplay loads the bytes and hands them to ParseReplay, which takes the head
 * through HeadReader, gives what follows the "input" line to CheckInput, and reads the text after
 * the end record as the tail. What Serialise and SerialiseEnding write has to stay in step with
 * what ParseReplay accepts. A malformed value stops the parse with an exception that carries the
 * replay's name, so a caller gets a complete result or none.
 */
#include "engine/replay/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/platform/AtomicFile.h"
#include "engine/replay/InputRecords.h"

namespace engine {

namespace {

using namespace replay_records;

// The first limit is for the whole file as ReadReplay loads it, the second for one stored file as
// its head line declares it. ParseReplay called directly applies only the second.
constexpr size_t kMaxReplayBytes = size_t(1) << 30;
constexpr size_t kMaxFileBytes = size_t(64) << 20;

[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw std::runtime_error("replay '" + name + "': " + what);
}

// Writes the value twice: in decimal for people, and as its bits in hex, the only part ParseReplay
// reads back, so no rounding can creep in. 0.5 becomes "0.5 3f000000".
std::string FloatText(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %08x", double(f), unsigned(bits));
    return text;
}

// True only if the whole text is one number that fits T: "12x", an empty text and an overflow all
// fail. Since "12x" still stores 12 in out, the result must be checked before out is used.
template <class T> bool Number(std::string_view text, T& out, int base = 10) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && p == text.data() + text.size();
}

// The head, line by line, and the named files' bytes between them.
class HeadReader {
public:
    // Keeps references to both strings, so they must outlive the reader.
    HeadReader(const std::string& bytes, const std::string& name) : _bytes(bytes), _name(name) {}
    std::string Line() {
        const size_t nl = _bytes.find('\n', _at);
        // The length limit stops a file with no line breaks from being taken for one huge head
        // line.
        if (nl == std::string::npos || nl - _at > 4096) Fail(_name, "the head ends early (not a whole replay)");
        std::string line = _bytes.substr(_at, nl - _at);
        _at = nl + 1;
        return line;
    }
    // Must be called right after the Line that gave the size. Going by the count instead of
    // searching for a line end lets the stored bytes hold line breaks of their own.
    std::string Take(size_t n) {
        // The extra byte is the line break written after the stored bytes. _at never passes the
        // end, because both methods leave it just after a line break they found, so the
        // subtraction can't wrap.
        if (_bytes.size() - _at < n + 1 || _bytes[_at + n] != '\n') Fail(_name, "a stored file is cut short");
        std::string out = _bytes.substr(_at, n);
        _at += n + 1;
        return out;
    }
    size_t at() const { return _at; }

private:
    const std::string& _bytes;
    const std::string& _name;
    size_t _at = 0;
};

// The line's words, split at white space (the C locale's).
std::vector<std::string> Words(const std::string& line) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (size_t at = line.find_first_not_of(kSpace); at != std::string::npos; at = line.find_first_not_of(kSpace, at)) {
        // For the last word end may be npos: substr then stops at the line's end, and the next
        // search from npos finds nothing, which ends the loop.
        const size_t end = line.find_first_of(kSpace, at);
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Walks the input records, checking every value; returns where the tail starts.
size_t CheckInput(const uint8_t* data, size_t size, ReplayFile& file, const std::string& name) {
    RecordReader r(data, size);
    // Fail throws, so no case goes on after a bad value, and the fields it read are not used.
    auto bad = [&](const char* what) { Fail(name, std::string("the input is damaged: ") + what); };
    for (;;) {
        uint8_t tag = 0;
        if (!r.Byte(tag)) bad("it has no end (a file cut short)");
        uint64_t v = 0, w = 0;
        float x = 0, y = 0;
        uint8_t b = 0;
        switch (tag) {
            case kStep:
                // A step of zero frames is refused: a step record has to play at least the frame
                // its preceding records describe.
                if (!r.Varint(v) || v == 0 || v > (uint64_t(1) << 40)) bad("a step count out of range");
                file.frames += int64_t(v);
                break;
            // The end tag is already consumed here, so the offset counts it as part of the input.
            case kEnd: return size_t(r.here() - data);
            case kStepTime:
                // Written as !(x >= 0) so that NaN fails too. Zero passes here, unlike a fixed
                // step in the head.
                if (!r.Float(x) || !(x >= 0.0f) || x > 1.0f) bad("a frame step out of range");
                break;
            case kMouse:
                if (!r.Float(x) || !r.Float(y) || !std::isfinite(x) || !std::isfinite(y)) bad("a mouse position");
                break;
            case kButtons:
                if (!r.Byte(b) || b > 0x0f) bad("mouse buttons");
                break;
            case kTouches: {
                if (!r.Byte(b) || b > kMaxTouches) bad("a touch count");
                for (int i = 0; i < b; ++i) {
                    uint8_t phase = 0;
                    // The finger id travels as a 64-bit varint, so it is checked to fit 32 bits
                    // after the zigzag is undone.
                    if (!r.Varint(v) || Unzigzag(v) < INT32_MIN || Unzigzag(v) > INT32_MAX || !r.Float(x) ||
                        !r.Float(y) || !std::isfinite(x) || !std::isfinite(y) || !r.Byte(phase) || phase > 4)
                        bad("a touch");
                }
                break;
            }
            case kKeys:
                if (!r.Byte(b) || b > 0x0f) bad("keys");
                break;
            case kText:
                // The length is checked before the skip; the bytes themselves are not checked to
                // be valid UTF-8.
                if (!r.Varint(v) || v > kMaxText || !r.Skip(size_t(v))) bad("typed text");
                break;
            case kScreen:
                if (!r.Varint(v) || !r.Varint(w) || v < 1 || w < 1 || v > 16384 || w > 16384) bad("a screen size");
                break;
            case kClock:
                // Any 64-bit value is a valid zigzag number, so only the varint's form can be
                // wrong.
                if (!r.Varint(v)) bad("a clock change");
                break;
            case kCheckpoint:
                if (!r.U64(v)) bad("a state fingerprint");
                ++file.checkpoints;
                break;
            default: bad("an unknown record");
        }
    }
}

}  // namespace

// Searches in stored order, so the first of two files with the same name wins. The pointer lasts
// only while files is left unchanged.
const std::string* ReplayHeader::File(const std::string& name) const {
    for (const auto& [n, bytes] : files)
        if (n == name) return &bytes;
    return nullptr;
}

std::string ReplayHeader::Serialise() const {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%s %d\n", kReplayMagic, kReplayFormatVersion);
    out += line;
    out += "game " + gameVersion + "\n";
    out += "assets " + assetsFingerprint + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "random";
    for (uint64_t s : random) out += " " + HexDigest(s);
    out += "\n";
    out += fixedStep ? "step fixed " + FloatText(*fixedStep) + "\n" : std::string("step recorded\n");
    out += "clock " + std::to_string(clockStart) + "\n";
    out += "screen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n";
    out += "checkpoints " + std::to_string(checkpointInterval) + "\n";
    for (const auto& [name, bytes] : files) {
        // The size leaves out the line break added after the bytes: "abc" stored as save gives
        // "file save 3", then abc and a line break. The parser wants exactly three words here, so
        // a name can't contain white space.
        out += "file " + name + " " + std::to_string(bytes.size()) + "\n";
        out += bytes;
        out += "\n";
    }
    out += "input\n";
    return out;
}

std::string SerialiseEnding(const ReplayEnding& ending) {
    std::string out;
    if (!ending.note.empty()) out += "note " + ending.note + "\n";
    if (ending.outcome) out += "outcome " + HexDigest(*ending.outcome) + "\n";
    // The two-space indent marks an outcome line, so one that begins with "note " is not read back
    // as the note.
    for (const auto& line : ending.outcomeLines) out += "  " + line + "\n";
    return out;
}

ReplayFile ParseReplay(const std::string& bytes, const std::string& name) {
    ReplayFile file;
    HeadReader head(bytes, name);
    const auto magic = Words(head.Line());
    int format = 0;
    if (magic.size() != 2 || magic[0] != kReplayMagic) Fail(name, "not a replay file");
    if (!Number(magic[1], format) || format < 1) Fail(name, "not a replay file (no format number)");
    // An older format number is let through; only a newer one is refused, before any other head
    // line is interpreted.
    if (format > kReplayFormatVersion)
        Fail(name, "made in replay format " + magic[1] + ", this program reads format " +
                       std::to_string(kReplayFormatVersion) + " (a newer game recorded it)");
    ReplayHeader& h = file.header;
    bool sawStep = false, sawScreen = false;
    for (;;) {
        // Lines may come in any order up to "input", and a repeated single-value line overrides
        // the earlier one, while each "file" line adds another entry.
        const std::string line = head.Line();
        if (line == "input") break;
        const auto w = Words(line);
        const std::string key = w.empty() ? "" : w[0];
        auto need = [&](size_t n) {
            if (w.size() != n) Fail(name, "the head line '" + line.substr(0, 80) + "' is malformed");
        };
        // The version and the fingerprint are the rest of the line, not a word, so spaces in them
        // survive; 5 is the length of "game " with its space.
        if (key == "game") h.gameVersion = line.size() > 5 ? line.substr(5) : "";
        else if (key == "assets") h.assetsFingerprint = line.size() > 7 ? line.substr(7) : "";
        else if (key == "seed") {
            need(2);
            if (!Number(w[1], h.seed)) Fail(name, "the seed is not a number");
        } else if (key == "random") {
            need(5);
            for (int i = 0; i < 4; ++i)
                if (!Number(w[size_t(i) + 1], h.random[i], 16)) Fail(name, "the random state is malformed");
        } else if (key == "step") {
            sawStep = true;
            if (w.size() == 2 && w[1] == "recorded") h.fixedStep.reset();
            else if (w.size() == 4 && w[1] == "fixed") {
                uint32_t bits = 0;
                float step = 0;
                // Only the hex bits count; the decimal in w[2] is ignored, even if someone edits
                // it.
                if (!Number(w[3], bits, 16)) Fail(name, "the fixed step is malformed");
                std::memcpy(&step, &bits, 4);
                if (!(step > 0.0f) || step > 1.0f) Fail(name, "the fixed step is out of range");
                h.fixedStep = step;
            } else Fail(name, "the step policy is malformed");
        } else if (key == "clock") {
            need(2);
            if (!Number(w[1], h.clockStart)) Fail(name, "the clock is not a number");
        } else if (key == "screen") {
            need(3);
            sawScreen = Number(w[1], h.screenWidth) && Number(w[2], h.screenHeight) && h.screenWidth >= 1 &&
                        h.screenHeight >= 1 && h.screenWidth <= 16384 && h.screenHeight <= 16384;
            if (!sawScreen) Fail(name, "the screen size is out of range");
        } else if (key == "checkpoints") {
            need(2);
            if (!Number(w[1], h.checkpointInterval) || h.checkpointInterval < 1)
                Fail(name, "the checkpoint interval is out of range");
        } else if (key == "file") {
            need(3);
            size_t size = 0;
            if (!Number(w[2], size) || size > kMaxFileBytes) Fail(name, "a stored file's size is out of range");
            // The stored bytes begin straight after this line, so they must be taken now, or the
            // next Line would read them as head text.
            h.files.emplace_back(w[1], head.Take(size));
        } else {
            // Lines a later version adds are skipped; an empty key is damage.
            if (key.empty()) Fail(name, "the head has an empty line");
        }
    }
    // Only these three are required. A head without the seed, random state, clock or checkpoint
    // interval keeps the defaults of ReplayHeader.
    if (!sawStep || !sawScreen || h.gameVersion.empty()) Fail(name, "the head lacks the game, step or screen");
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data()) + head.at();
    const size_t inputSize = bytes.size() - head.at();
    const size_t used = CheckInput(data, inputSize, file, name);
    // Copied only after the check, with the end record included and the tail left out.
    file.input.assign(data, data + used);
    // The tail: a note, the outcome and its lines.
    const std::string_view tail = std::string_view(bytes).substr(head.at() + used);
    for (size_t at = 0; at < tail.size();) {
        // A last line without a line break still counts. Lines with none of the known prefixes are
        // skipped, and an empty tail leaves the ending without an outcome.
        const size_t end = std::min(tail.find('\n', at), tail.size());
        const std::string line(tail.substr(at, end - at));
        at = end + 1;
        if (line.rfind("note ", 0) == 0) file.ending.note = line.substr(5);
        else if (line.rfind("outcome ", 0) == 0) {
            uint64_t v = 0;
            if (!Number(std::string_view(line).substr(8), v, 16)) Fail(name, "the outcome fingerprint is malformed");
            file.ending.outcome = v;
        } else if (line.rfind("  ", 0) == 0) file.ending.outcomeLines.push_back(line.substr(2));
    }
    return file;
}

ReplayFile ReadReplay(const std::filesystem::path& path) {
    const FileReadResult read = ReadFile(path, kMaxReplayBytes);
    if (!read.text) {
        // No text means the read failed; a missing file and one over the size limit get their own
        // words, anything else the reader's error.
        throw std::runtime_error("replay '" + path.string() + "': " +
                                 (read.missing    ? "no such file"
                                  : read.tooLarge ? "too large"
                                                  : read.error));
    }
    return ParseReplay(*read.text, path.string());
}

// Passing an earlier digest as the seed continues it: "a" and then "b" gives the digest of "ab".
// Empty data returns the seed unchanged.
uint64_t StableDigest(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string HexDigest(uint64_t value) {
    // Sixteen digits and the terminating null. Zeros pad the front, so 255 gives
    // "00000000000000ff" and every digest has the same width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace engine
