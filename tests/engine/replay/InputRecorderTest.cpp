/*
 * Records a scripted session, parses the bytes and plays them back in a fresh World, then requires
 * the game to have seen the same frames. RecordSession and PlaySession both use WatchFrames to
 * note one SeenFrame per step. Each note draws a random number, so the generator's state moves on
 * every frame and can serve as the fingerprint that checkpoints compare. Generator and clock are
 * reached through static calls, so both functions set them up before the first step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/replay/InputPlayback.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayFile.h"

namespace {

using engine::InputState;
using engine::TouchPhase;
using engine::World;

// What the game saw in one frame: the input after the platform wrote it, the
// screen, the step and the wall clock.
struct SeenFrame {
    glm::vec2 mouse;
    bool held, down, up;
    std::vector<engine::Touch> touches;
    std::string text;
    bool back, enter, keyDown;
    int width, height;
    float step;
    int64_t clock;
    uint64_t random;
};

// The touch counts are compared first, which keeps the index valid for both lists. The step is
// compared by its bytes, so even a difference in the last bit counts as a failed replay.
bool SameFrame(const SeenFrame& a, const SeenFrame& b) {
    if (a.touches.size() != b.touches.size()) return false;
    for (size_t i = 0; i < a.touches.size(); ++i)
        if (a.touches[i].fingerId != b.touches[i].fingerId || a.touches[i].phase != b.touches[i].phase ||
            a.touches[i].position != b.touches[i].position)
            return false;
    return a.mouse == b.mouse && a.held == b.held && a.down == b.down && a.up == b.up && a.text == b.text &&
           a.back == b.back && a.enter == b.enter && a.keyDown == b.keyDown && a.width == b.width &&
           a.height == b.height && std::memcmp(&a.step, &b.step, 4) == 0 && a.clock == b.clock && a.random == b.random;
}

// Watches every frame from the input step, after the recorder or the player.
void WatchFrames(World& world, std::vector<SeenFrame>& seen) {
    // The step keeps references to the world and the list, so both have to outlive the last Step.
    world.AddFrameStep(engine::FramePhase::Input, 0, [&world, &seen] {
        const InputState& in = world.input();
        seen.push_back({in.mousePosition, in.mouseHeld, in.mouseDown, in.mouseUp, in.touches, in.textInput, in.back,
                        in.enter, in.keyDown, world.screenWidth(), world.screenHeight(), world.unscaledDeltaTime(),
                        engine::Clock::NowFileTime(), engine::Random::NextBits()});
    });
}

// A session as a platform would feed it: a press and drag, a tap inside one
// frame, a finger, Esc, typed text, a resize, uneven steps and a clock jump.
void FeedFrame(World& world, int f) {
    // Frames must be fed in order from 0: frames 16 and 18 change touches[0], which exists because
    // frame 15 added it.
    InputState& in = world.input();
    // The drag covers frames 3 to 8. At frame 3 the pointer is at x = 10 + 3 * 7.5 = 32.5 and y =
    // 400 - 3 = 397.
    if (f >= 3 && f < 9) in.mousePosition = {10.0f + float(f) * 7.5f, 400.0f - float(f)};
    if (f == 3) in.mouseHeld = in.mouseDown = true;
    if (f == 8) in.mouseHeld = false, in.mouseUp = true;
    if (f == 12) in.mouseDown = in.mouseUp = true;  // pressed and released within one frame
    if (f == 15) in.touches.push_back({7, {100.0f, 200.0f}, TouchPhase::Began});
    if (f == 16) in.touches[0].position = {120.0f, 210.0f}, in.touches[0].phase = TouchPhase::Moved;
    if (f == 18) in.touches[0].phase = TouchPhase::Ended;
    if (f == 20) in.back = in.keyDown = true;
    if (f == 21) in.textInput = "Zoë", in.enter = true;
    if (f == 25) world.SetScreenSize(720, 1280);
}

struct Recorded {
    std::string bytes;
    std::vector<SeenFrame> seen;
};

// An empty fixedStep gives uneven steps that have to be stored in the recording. The default
// capacity is 1 MiB, enough for the round trips.
Recorded RecordSession(int frames, std::optional<float> fixedStep, size_t capacity = size_t(1) << 20) {
    World world;
    // The size is set before the recorder is made. The header below never names it, yet the round
    // trip expects 540 in the file, so it has to come from the world.
    world.SetScreenSize(540, 960);
    engine::Random::InitState(99);
    // File time counts in units of 100 ns, so 1000000000 of them put the start 100 seconds after
    // the Unix epoch.
    engine::SystemTimePoint wall = engine::FromFileTime(engine::kFileTimeUnixEpoch + 1000000000LL);
    engine::ReplayHeader header;
    header.gameVersion = "test";
    header.fixedStep = fixedStep;
    header.checkpointInterval = 10;
    // Quotes and a line break in the contents show that an attached file survives inside the text
    // head.
    header.files.emplace_back("save", "{\"gold\":5}\nsecond line");
    engine::InputRecorderOptions options;
    options.capacityBytes = capacity;
    // Holds a reference to the local time, so the loop below moves the recorder's clock just by
    // adding to it.
    options.wallClock = [&wall] { return wall; };
    options.stateFingerprint = [] { return engine::Random::GetState().s[0]; };
    engine::InputRecorder recorder(world, header, options);
    const engine::ScopedClockSource clock(recorder.GameClock());
    Recorded out;
    WatchFrames(world, out.seen);
    for (int f = 0; f < frames; ++f) {
        FeedFrame(world, f);
        // Without a fixed step, frames 0 to 3 take 0.0161, 0.0176, 0.0177 and 0.0161 seconds.
        float dt = fixedStep ? *fixedStep : (f % 3 == 0 ? 0.0161f : 0.0175f + 0.0001f * float(f));
        if (fixedStep && f == 40) dt = *fixedStep * 0.25f;  // the inspector's time scale, for one frame
        // The wall clock moves before the step, so the frame being stepped already sees the new
        // time.
        wall += std::chrono::microseconds(int64_t(double(dt) * 1e6));
        if (f == 30) wall += std::chrono::seconds(10);  // the machine slept: the game's clock catches up
        world.Step(dt);
    }
    engine::ReplayEnding ending;
    ending.outcome = 0x1234;
    ending.outcomeLines = {"round 1 victory"};
    out.bytes = recorder.Serialise(ending);
    return out;
}

// divergedBy is written only when a divergence was found, so the caller's empty optional stays
// empty after a clean replay. The default corruptFrom of -1 turns the corruption off.
std::vector<SeenFrame> PlaySession(const engine::ReplayFile& file, std::optional<int64_t>* divergedBy = nullptr,
                                   int corruptFrom = -1) {
    World world;
    engine::Random::InitState(12345);  // whatever it was: the replay puts the recorded state back
    int frame = 0;
    engine::InputPlayback playback(world, file, [&frame, corruptFrom] {
        // Flips the lowest bit of the fingerprint from the chosen frame on. The generator itself
        // is left alone, so the game still sees the right numbers.
        return engine::Random::GetState().s[0] ^ (corruptFrom >= 0 && frame >= corruptFrom ? 1 : 0);
    });
    // Has to come before the first step, as WatchFrames draws a number there and would otherwise
    // start from the wrong seed.
    playback.RestoreRandomState();
    const engine::ScopedClockSource clock(playback.GameClock());
    std::vector<SeenFrame> seen;
    WatchFrames(world, seen);
    // The counter goes up after the step, so during it the fingerprint callback reads the number
    // of the running frame.
    for (; !playback.Finished(); ++frame) world.Step(playback.NextStep());
    if (divergedBy && playback.divergence()) *divergedBy = playback.divergence()->frame;
    return seen;
}

class InputReplayRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(InputReplayRoundTrip, PlaysBackEveryFrameAsTheGameSawIt) {
    const bool fixed = GetParam();
    const Recorded recorded = RecordSession(60, fixed ? std::optional<float>(1.0f / 60.0f) : std::nullopt);
    const engine::ReplayFile file = engine::ParseReplay(recorded.bytes, "session");
    EXPECT_EQ(file.frames, 60);
    // 60 frames with a checkpoint every 10.
    EXPECT_EQ(file.checkpoints, 6);
    EXPECT_EQ(file.header.screenWidth, 540);
    ASSERT_NE(file.header.File("save"), nullptr);
    EXPECT_EQ(*file.header.File("save"), "{\"gold\":5}\nsecond line");
    EXPECT_EQ(file.ending.outcome, 0x1234u);
    EXPECT_EQ(file.ending.outcomeLines, std::vector<std::string>{"round 1 victory"});

    std::optional<int64_t> diverged;
    const std::vector<SeenFrame> played = PlaySession(file, &diverged);
    ASSERT_EQ(played.size(), recorded.seen.size());
    for (size_t f = 0; f < played.size(); ++f) EXPECT_TRUE(SameFrame(played[f], recorded.seen[f])) << "frame " << f;
    EXPECT_FALSE(diverged);
    // The clock jump of the recording's frame 30 reached the game, and the replay.
    EXPECT_GT(recorded.seen[30].clock - recorded.seen[29].clock, 9 * 10000000LL);
}

INSTANTIATE_TEST_SUITE_P(StepPolicies, InputReplayRoundTrip, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FixedStep" : "RecordedSteps"; });

TEST(InputReplay, ADivergenceIsFoundAtTheFirstCheckpointAfterIt) {
    const engine::ReplayFile file = engine::ParseReplay(RecordSession(60, 1.0f / 60.0f).bytes, "session");
    std::optional<int64_t> diverged;
    PlaySession(file, &diverged, 33);
    ASSERT_TRUE(diverged);
    // Fingerprints are wrong from frame 33 on, so the checkpoints up to 30 agree and 40 is the
    // first that can show it.
    EXPECT_EQ(*diverged, 40);  // checkpoints every 10 frames
}

TEST(InputReplay, AFullBufferKeepsTheFramesBeforeIt) {
    const Recorded recorded = RecordSession(400, std::nullopt, 1);  // the smallest buffer there is
    const engine::ReplayFile file = engine::ParseReplay(recorded.bytes, "full");
    EXPECT_GT(file.frames, 0);
    EXPECT_LT(file.frames, 400);
    const std::vector<SeenFrame> played = PlaySession(file);
    ASSERT_EQ(played.size(), size_t(file.frames));
    // Frame f of the replay is compared with frame f of the session, so the buffer must keep the
    // start and drop what comes later.
    for (size_t f = 0; f < played.size(); ++f) EXPECT_TRUE(SameFrame(played[f], recorded.seen[f])) << "frame " << f;
}

}  // namespace
