/*
 * Records a world's input as a compact stream of changes. In each frame's input step Capture asks
 * Records for what differs from the frame before; a frame without changes only lengthens the
 * current run of frames. Size and run length are published together in one atomic word, so a
 * snapshot taken at any moment, even in a signal handler, describes a whole stream. Serialise
 * turns such a snapshot into a complete replay by closing the open run and adding the ending.
 */
#include "engine/replay/InputRecorder.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/replay/InputRecords.h"

namespace engine {

using namespace replay_records;

namespace {

// The input step of the frame, before the UI reads the pointer.
constexpr int kRecordOrder = -100000;
// The open frame count and the input size share one word, so a signal
// handler never sees one without the other.
constexpr int kOpenBits = 24;
// 16,777,215 frames; the other 40 bits of the word hold the size.
constexpr uint64_t kOpenMax = (uint64_t(1) << kOpenBits) - 1;
// The most one frame's records can take.
constexpr size_t kFrameMax = 64 + 11 + 2 + kMaxTouches * 14 + 3 + kMaxText + 16;

// Bit order shared with the playback's kButtons case.
uint8_t ButtonBits(const InputState& in) {
    return uint8_t((in.mouseHeld ? 1 : 0) | (in.mouseDown ? 2 : 0) | (in.mouseUp ? 4 : 0) | (in.mousePresent ? 8 : 0));
}
uint8_t KeyBits(const InputState& in) {
    return uint8_t((in.backspace ? 1 : 0) | (in.enter ? 2 : 0) | (in.back ? 4 : 0) | (in.keyDown ? 8 : 0));
}
bool SameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].fingerId != b[i].fingerId || a[i].phase != b[i].phase ||
            std::memcmp(&a[i].position, &b[i].position, sizeof(glm::vec2)) != 0)
            return false;
    return true;
}
// Compares the bits, not the values: a NaN equals itself and is not stored again every frame,
// while 0 and -0 differ, so the replay gets back exactly what was there.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, 4) == 0; }

}  // namespace

struct InputRecorder::Core {
    Core(World& w, ReplayHeader h, InputRecorderOptions o) : world(w), header(std::move(h)), options(std::move(o)) {
        if (!options.wallClock) options.wallClock = [] { return std::chrono::system_clock::now(); };
        // The random state is taken at construction, so numbers drawn between this and the first
        // frame would be missing from a replay.
        const Random::State random = Random::GetState();
        for (int i = 0; i < 4; ++i) header.random[i] = random.s[i];
        header.screenWidth = world.screenWidth();
        header.screenHeight = world.screenHeight();
        header.clockStart = ToFileTime(options.wallClock());
        clockBase = header.clockStart;
        timeAtStart = world.unscaledTime();
        // Serialised once, after the last header field is set. The text does not change
        // afterwards, so a signal handler can read it.
        head = header.Serialise();
        // A tiny capacity is raised to four frames of the largest size, so that at least the first
        // frames fit.
        capacity = options.capacityBytes < 4 * kFrameMax ? 4 * kFrameMax : options.capacityBytes;
        // Not zeroed: only the bytes written are ever read, so the pages of
        // the unused rest are never touched and take no memory.
        buffer.reset(new uint8_t[capacity]);
        last.touches.reserve(kMaxTouches);
        last.textInput.reserve(kMaxText);
        lastWidth = header.screenWidth, lastHeight = header.screenHeight;
        // With no fixed step, -1 matches no real step, so the first frame stores its own.
        lastStep = header.fixedStep.value_or(-1.0f);
    }

    SystemTimePoint GameTime() const {
        const auto since = std::chrono::duration<double>(world.unscaledTime() - timeAtStart);
        return FromFileTime(clockBase) + std::chrono::duration_cast<SystemTimePoint::duration>(since);
    }

    void Capture();
    size_t Records(uint8_t* out);

    World& world;
    ReplayHeader header;
    InputRecorderOptions options;
    std::string head;
    std::unique_ptr<uint8_t[]> buffer;
    size_t capacity = 0;
    size_t size = 0;
    uint64_t open = 0;
    std::atomic<uint64_t> published{0};  // size << kOpenBits | open
    int64_t frame = 0;
    // Once set, Capture returns at once: the frame count and the published stream stay as they
    // were.
    bool full = false;
    InputState last;  // the frame before, its one-frame edges cleared
    int lastWidth = 0, lastHeight = 0;
    float lastStep = -1.0f;
    int64_t clockBase = 0;
    double timeAtStart = 0;
};

// Writes this frame's changes to `out` and returns their length, 0 for a quiet frame. `out` must
// hold kFrameMax bytes, as nothing here checks the room; the cuts on touches and text keep to that
// bound.
size_t InputRecorder::Core::Records(uint8_t* out) {
    size_t n = 0;
    const InputState& in = world.input();
    // Frame 0 is a checkpoint too: with an interval of 60 the frames are 0, 60, 120 and so on.
    if (options.stateFingerprint && frame % header.checkpointInterval == 0) {
        out[n++] = kCheckpoint;
        n += PutU64(out + n, options.stateFingerprint());
    }
    // A fixed-step replay stores a step only where a frame did not step the fixed one
    // (the inspector's time scale); a recorded-step replay stores each change.
    if (!SameFloat(world.unscaledDeltaTime(), lastStep)) {
        lastStep = world.unscaledDeltaTime();
        out[n++] = kStepTime;
        n += PutFloat(out + n, lastStep);
    }
    const SystemTimePoint wall = options.wallClock();
    // The game clock runs on world time and is corrected only when it strays too far. With a limit
    // of 2 seconds, a wall clock 3 seconds ahead moves the base by those 3 seconds, and the
    // playback adds the same difference.
    if (std::abs(std::chrono::duration<double>(wall - GameTime()).count()) > options.clockDriftSeconds) {
        const int64_t delta = ToFileTime(wall) - ToFileTime(GameTime());
        clockBase += delta;
        out[n++] = kClock;
        n += PutVarint(out + n, Zigzag(delta));
    }
    if (world.screenWidth() != lastWidth || world.screenHeight() != lastHeight) {
        lastWidth = world.screenWidth(), lastHeight = world.screenHeight();
        out[n++] = kScreen;
        n += PutVarint(out + n, uint64_t(lastWidth < 1 ? 1 : lastWidth));
        n += PutVarint(out + n, uint64_t(lastHeight < 1 ? 1 : lastHeight));
    }
    if (!SameFloat(in.mousePosition.x, last.mousePosition.x) || !SameFloat(in.mousePosition.y, last.mousePosition.y)) {
        out[n++] = kMouse;
        n += PutFloat(out + n, in.mousePosition.x);
        n += PutFloat(out + n, in.mousePosition.y);
    }
    // `last` has its edges cleared, so a press costs one record: with the mouse present the bits
    // are 11 (8 + 2 + 1) in the frame of the press, and the next frame's 9 equals the cleared
    // copy.
    if (ButtonBits(in) != ButtonBits(last)) {
        out[n++] = kButtons;
        out[n++] = ButtonBits(in);
    }
    if (!SameTouches(in.touches, last.touches)) {
        const size_t count = in.touches.size() < kMaxTouches ? in.touches.size() : kMaxTouches;
        out[n++] = kTouches;
        out[n++] = uint8_t(count);
        for (size_t i = 0; i < count; ++i) {
            const Touch& t = in.touches[i];
            n += PutVarint(out + n, Zigzag(t.fingerId));
            n += PutFloat(out + n, t.position.x);
            n += PutFloat(out + n, t.position.y);
            out[n++] = uint8_t(t.phase);
        }
    }
    // Checked against zero and not against `last`: keys count for one frame, so a key down in two
    // frames running is stored twice.
    if (KeyBits(in) != 0) {
        out[n++] = kKeys;
        out[n++] = KeyBits(in);
    }
    if (!in.textInput.empty()) {
        const size_t length = in.textInput.size() < kMaxText ? in.textInput.size() : kMaxText;
        out[n++] = kText;
        n += PutVarint(out + n, length);
        std::memcpy(out + n, in.textInput.data(), length);
        n += length;
    }
    return n;
}

// Adds one frame to the stream. If input came in frames 0 and 3, frame 0 stores its records and
// opens a run, frames 1 and 2 raise `open` to 3, and frame 3 writes step 3, then its own records,
// and opens a run of 1.
void InputRecorder::Core::Capture() {
    if (full) return;
    uint8_t records[kFrameMax];
    const size_t n = Records(records);
    // A run at the cap is closed even without records, because one more frame would carry into the
    // size bits of the published word.
    if (n > 0 || open == kOpenMax) {
        uint8_t step[11];
        const size_t s = open > 0 ? (step[0] = kStep, 1 + PutVarint(step + 1, open)) : 0;
        // Room is kept for the last step and the end record.
        if (size + s + n + 16 > capacity) {
            full = true;
            LogWarning("The replay's buffer is full after frame {}: later input is not kept", frame);
            return;
        }
        std::memcpy(buffer.get() + size, step, s);
        std::memcpy(buffer.get() + size + s, records, n);
        size += s + n;
        open = 1;  // this frame opens the next run (also after a long quiet run closed at the cap)
    } else {
        ++open;
    }
    // Published after the bytes are in place. A handler that interrupts the copying still sees the
    // old size, and the bytes below it are untouched. A size of 100 with 3 open frames gives 100 *
    // 16777216 + 3 = 1677721603.
    published.store((uint64_t(size) << kOpenBits) | open, std::memory_order_release);
    ++frame;
    // What the next frame starts from: this one with its edges cleared.
    last.mousePosition = world.input().mousePosition;
    last.mouseHeld = world.input().mouseHeld;
    last.mouseDown = world.input().mouseDown;
    last.mouseUp = world.input().mouseUp;
    last.mousePresent = world.input().mousePresent;
    last.touches.clear();
    // Cut to the same count as the stored record, which also keeps within the space reserved at
    // the start.
    for (size_t i = 0; i < world.input().touches.size() && i < kMaxTouches; ++i)
        last.touches.push_back(world.input().touches[i]);
    last.BeginFrame();
}

InputRecorder::InputRecorder(World& world, ReplayHeader header, InputRecorderOptions options)
    : _core(std::make_shared<Core>(world, std::move(header), std::move(options))) {
    // The step holds the core weakly, so it does nothing once the recorder is gone.
    world.AddFrameStep(FramePhase::Input, kRecordOrder, [core = std::weak_ptr<Core>(_core)] {
        if (auto c = core.lock()) c->Capture();
    });
}

InputRecorder::~InputRecorder() = default;

std::function<SystemTimePoint()> InputRecorder::GameClock() const {
    return [core = std::weak_ptr<Core>(_core)] {
        auto c = core.lock();
        // A clock that outlives the recorder falls back to the system's time.
        return c ? c->GameTime() : std::chrono::system_clock::now();
    };
}

const ReplayHeader& InputRecorder::header() const { return _core->header; }
int64_t InputRecorder::frames() const { return _core->frame; }
bool InputRecorder::full() const { return _core->full; }
size_t InputRecorder::inputBytes() const { return _core->size; }

InputRecorder::Snapshot InputRecorder::SignalSafeSnapshot() const {
    // One load gives a matching size and run length. The head and buffer pointers are fixed after
    // construction, so nothing here allocates or locks.
    const uint64_t word = _core->published.load(std::memory_order_acquire);
    return {_core->head.data(), _core->head.size(), _core->buffer.get(), size_t(word >> kOpenBits), word & kOpenMax};
}

// Works on a snapshot and leaves the buffer alone, so recording can go on afterwards.
std::string InputRecorder::Serialise(const ReplayEnding& ending) const {
    const Snapshot s = SignalSafeSnapshot();
    std::string out(s.head, s.headSize);
    out.append(reinterpret_cast<const char*>(s.input), s.inputSize);
    uint8_t close[12];
    size_t n = 0;
    // The open run is not in the buffer yet. Without this step record the playback would meet the
    // end early and drop the run's frames.
    if (s.openFrames > 0) close[n++] = kStep, n += PutVarint(close + n, s.openFrames);
    close[n++] = kEnd;
    out.append(reinterpret_cast<const char*>(close), n);
    out += SerialiseEnding(ending);
    return out;
}

}  // namespace engine
