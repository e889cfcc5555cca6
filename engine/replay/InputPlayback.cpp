/*
 * Feeds a recorded input stream back into a world, one frame at a time. Prepare decodes records
 * into `model`, and Apply, run as an early input step, copies that state into the world, checks a
 * pending fingerprint and moves to the next frame. The driver asks for NextStep before it runs a
 * frame, so either call may be the one that decodes. The state lives in a shared Core that the
 * frame step and the clock hold weakly, so both may outlive the playback.
 */
#include "engine/replay/InputPlayback.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/replay/InputRecords.h"

namespace engine {

using namespace replay_records;

namespace {
constexpr int kPlaybackOrder = -100000;  // as the recorder: before the UI reads the pointer
}

struct InputPlayback::Core {
    Core(World& w, const ReplayFile& replay, std::function<uint64_t()> fingerprint)
        : world(w),
          header(replay.header),
          input(replay.input),
          frames(replay.frames),
          stateFingerprint(std::move(fingerprint)),
          reader(input.data(), input.size()) {
        width = header.screenWidth, height = header.screenHeight;
        // Without a fixed step this value only stands in until the first step record: the recorder
        // then starts from -1, which makes its first frame store a step.
        step = header.fixedStep.value_or(1.0f / 60.0f);
        clockBase = header.clockStart;
        timeAtStart = world.unscaledTime();
    }

    // Reads the records of the next frame when a new run of frames starts.
    void Prepare() {
        // NextStep and Apply both call this for the same frame; the flag lets the first call read
        // and the second pass, until Apply clears it.
        if (prepared || frame >= frames) return;
        prepared = true;
        // A step record counts the frames of a run and follows the records of the run's first
        // frame. For a mouse move in frame 0 and a click in frame 3 the stream holds mouse, step
        // 3, buttons, step 1: frames 1 and 2 read nothing, and frame 3 reads the buttons.
        if (stepsLeft > 0) return;
        for (;;) {
            uint8_t tag = 0, b = 0;
            uint64_t v = 0, w = 0;
            float x = 0, y = 0;
            if (!reader.Byte(tag) || tag == kEnd) {
                // Cutting the total to the frames played makes Finished() true.
                frames = frame;  // checked when read: only an end can be met here
                return;
            }
            switch (tag) {
                case kStep: reader.Varint(v), stepsLeft = int64_t(v); return;
                case kStepTime: reader.Float(step); break;
                case kMouse: reader.Float(x), reader.Float(y), model.mousePosition = {x, y}; break;
                case kButtons:
                    reader.Byte(b);
                    // The bits are those ButtonBits packs in the recorder; both sides must change
                    // together.
                    model.mouseHeld = b & 1, model.mouseDown = b & 2, model.mouseUp = b & 4, model.mousePresent = b & 8;
                    break;
                case kTouches:
                    reader.Byte(b);
                    model.touches.clear();
                    for (int i = 0; i < b; ++i) {
                        uint8_t phase = 0;
                        reader.Varint(v), reader.Float(x), reader.Float(y), reader.Byte(phase);
                        model.touches.push_back({int(Unzigzag(v)), {x, y}, TouchPhase(phase)});
                    }
                    break;
                case kKeys:
                    reader.Byte(b);
                    model.backspace = b & 1, model.enter = b & 2, model.back = b & 4, model.keyDown = b & 8;
                    break;
                case kText:
                    reader.Varint(v);
                    model.textInput.assign(reinterpret_cast<const char*>(reader.here()), size_t(v));
                    reader.Skip(size_t(v));
                    break;
                case kScreen: reader.Varint(v), reader.Varint(w), width = int(v), height = int(w); break;
                // Stored as a difference, so the jumps add up on the clock's start.
                case kClock: reader.Varint(v), clockBase += Unzigzag(v); break;
                case kCheckpoint: reader.U64(v), checkpoint = v; break;
                default: frames = frame; return;  // not met: the reader checked every record
            }
        }
    }

    void Apply() {
        Prepare();
        if (frame >= frames) return;
        InputState& in = world.input();
        in.mousePosition = model.mousePosition;
        in.mouseHeld = model.mouseHeld, in.mouseDown = model.mouseDown, in.mouseUp = model.mouseUp;
        in.mousePresent = model.mousePresent;
        in.touches = model.touches;
        in.textInput = model.textInput;
        in.backspace = model.backspace, in.enter = model.enter, in.back = model.back, in.keyDown = model.keyDown;
        world.SetScreenSize(width, height);
        if (checkpoint) {
            ++compared;
            // Without a fingerprint function the recorded value is compared with itself: the
            // checkpoint is counted but cannot diverge.
            const uint64_t mine = stateFingerprint ? stateFingerprint() : *checkpoint;
            // Only the first difference is kept, since later ones mostly follow from it; the
            // replay plays on.
            if (mine != *checkpoint && !divergence) {
                divergence = Divergence{frame, *checkpoint, mine};
                LogWarning("The replay diverges from its recording by frame {} (state {} instead of {})", frame,
                           HexDigest(mine), HexDigest(*checkpoint));
            }
            checkpoint.reset();
        }
        --stepsLeft;
        ++frame;
        prepared = false;
        // Clears the one-frame edges as the recorder does with its own copy, so a frame without
        // records repeats held buttons but not the press.
        model.BeginFrame();
    }

    // The recorded start plus the world's unscaled time since then, so the clock follows the
    // replayed steps and not the machine's time.
    SystemTimePoint GameTime() const {
        const auto since = std::chrono::duration<double>(world.unscaledTime() - timeAtStart);
        return FromFileTime(clockBase) + std::chrono::duration_cast<SystemTimePoint::duration>(since);
    }

    World& world;
    ReplayHeader header;
    // A copy of the replay's bytes. It must stay declared before `reader`, which is built from its
    // data, because members are initialised in this order.
    std::vector<uint8_t> input;
    int64_t frames = 0;
    std::function<uint64_t()> stateFingerprint;
    replay_records::RecordReader reader;
    InputState model;
    int width = 0, height = 0;
    float step = 0;
    int64_t clockBase = 0;
    double timeAtStart = 0;
    int64_t stepsLeft = 0;
    bool prepared = false;
    int64_t frame = 0;
    // Set by Prepare and used up by Apply, so the comparison waits until the frame's input is in
    // the world.
    std::optional<uint64_t> checkpoint;
    std::optional<Divergence> divergence;
    int64_t compared = 0;
};

InputPlayback::InputPlayback(World& world, const ReplayFile& replay, std::function<uint64_t()> stateFingerprint)
    : _core(std::make_shared<Core>(world, replay, std::move(stateFingerprint))) {
    world.AddFrameStep(FramePhase::Input, kPlaybackOrder, [core = std::weak_ptr<Core>(_core)] {
        if (auto c = core.lock()) c->Apply();
    });
}

InputPlayback::~InputPlayback() = default;

void InputPlayback::RestoreRandomState() const {
    Random::State state;
    for (int i = 0; i < 4; ++i) state.s[i] = _core->header.random[i];
    Random::SetState(state);
}

std::function<SystemTimePoint()> InputPlayback::GameClock() const {
    return [core = std::weak_ptr<Core>(_core)] {
        auto c = core.lock();
        return c ? c->GameTime() : std::chrono::system_clock::now();
    };
}

float InputPlayback::NextStep() {
    // The step of a frame is stored among that frame's own records, so they must be read before
    // the frame runs.
    _core->Prepare();
    return _core->step;
}
bool InputPlayback::Finished() const { return _core->frame >= _core->frames; }
int64_t InputPlayback::frame() const { return _core->frame; }
int64_t InputPlayback::frames() const { return _core->frames; }
const std::optional<InputPlayback::Divergence>& InputPlayback::divergence() const { return _core->divergence; }
int64_t InputPlayback::checkpointsCompared() const { return _core->compared; }

}  // namespace engine
