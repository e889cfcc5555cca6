#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "support/AudioMeasure.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

AudioClipPtr Constant(float value, int frames, int rate = 44100) {
    return std::make_shared<AudioClip>("const", rate, std::vector<float>(size_t(frames), value));
}

using testing_support::Heard;
using testing_support::Settled;

TEST(AudioMixer, OverlappingOneShotsAddUpAndEndOnTheirOwn) {
    AudioMixer m;
    m.Play(Constant(0.25f, 100), 0, 1, false);
    m.Play(Constant(0.125f, 50), 0, 1, false);
    auto out = Heard(m, 120);
    EXPECT_FLOAT_EQ(out[0], 0.375f);  // left
    EXPECT_FLOAT_EQ(out[1], 0.375f);  // right
    EXPECT_FLOAT_EQ(out[2 * 48], 0.375f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.25f);  // the short one has ended
    EXPECT_FLOAT_EQ(out[2 * 110], 0.0f);  // both have ended
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixer, VolumesOfVoiceGroupCategoryAndMasterMultiply) {
    AudioMixer m;
    const int g = m.CreateGroup();
    m.SetGroup(g, 0.5f, false);
    m.SetMasterVolume(0.5f);
    m.SetCategory(AudioCategory::Rewards, {.gain = 0.5f});
    m.Play(Constant(0.8f, 4410), g, 0.5f, false, AudioCategory::Rewards);
    EXPECT_FLOAT_EQ(Heard(m, 1)[0], 0.05f);
}

// A crowd of loud voices comes out quieter, never clipped: the sum of five
// 0.5 voices would be 2.5.
TEST(AudioMixer, ACrowdIsLimitedBelowFullScale) {
    AudioMixer m;
    for (int i = 0; i < 5; ++i) m.Play(Constant(0.5f, 4410), 0, 1, false);
    const auto out = Heard(m, 2000);
    EXPECT_LE(testing_support::Peak(out), AudioLimiter::kCeiling + 1e-5f);
    EXPECT_NEAR(out.back(), AudioLimiter::kCeiling, 1e-3f) << "held at the ceiling, not squashed below it";
    EXPECT_LT(m.limiterGain(), 0.5f);
}

// A cut is a click: a stopped voice, a muted group and a voice pushed out by
// a cap all glide to silence over the fade, in small steps.
TEST(AudioMixer, StopsAndMutesGlideToSilence) {
    const int fade = int(AudioMixer::kFadeSeconds * 44100.0f);
    for (const char* how : {"stop", "mute", "cap"}) {
        AudioMixer m;
        const int g = m.CreateGroup();
        m.SetCategory(AudioCategory::Combat, {.maxVoicesPerSound = 1});
        const auto clip = Constant(0.5f, 44100);
        const uint32_t v = m.Play(clip, g, 1, false);
        Heard(m, 2000);  // past the moment a copy would join it
        if (std::string(how) == "stop") m.Stop(v);
        if (std::string(how) == "mute") m.SetGroup(g, 1, true);
        if (std::string(how) == "cap") m.Play(clip, g, 0, false);  // a silent newcomer pushes it out
        EXPECT_FALSE(std::string(how) != "mute" && m.IsPlaying(v)) << how;
        const auto out = Heard(m, fade + 10);
        float largestStep = 0;
        for (int f = 1; f < fade + 10; ++f) largestStep = std::max(largestStep, std::abs(out[2 * f] - out[2 * f - 2]));
        EXPECT_GT(out[2 * (fade / 2)], 0.1f) << how << ": still fading half-way";
        EXPECT_FLOAT_EQ(out[2 * (fade + 5)], 0.0f) << how << ": silent after the fade";
        EXPECT_LT(largestStep, 0.5f / float(fade) * 1.5f) << how;
    }
}

TEST(AudioMixer, MutedGroupKeepsItsLoopRunningAndLoopsWrap) {
    AudioMixer m;
    const int music = m.CreateGroup();
    auto clip = std::make_shared<AudioClip>("ramp", 44100, std::vector<float>{0.1f, 0.2f, 0.3f});
    const uint32_t v = m.Play(clip, music, 1, true);
    auto out = Heard(m, 4);
    EXPECT_FLOAT_EQ(out[0] + out[2] + out[4], 0.6f);  // one whole loop in three frames
    EXPECT_FLOAT_EQ(out[0], out[6]);                  // frame 3 wrapped to the start
    m.SetGroup(music, 1, true);
    EXPECT_FLOAT_EQ(Settled(m), 0.0f);
    EXPECT_TRUE(m.IsPlaying(v));  // muted, still running
    m.SetGroup(music, 1, false);
    EXPECT_GT(Settled(m), 0.0f);
    m.RemoveGroup(music);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, ResamplesClipsOfAnotherRate) {
    AudioMixer m(44100);
    auto clip = std::make_shared<AudioClip>("half", 22050, std::vector<float>{0.0f, 1.0f, 0.0f});
    m.Play(clip, 0, 0.5f, false);
    auto out = Heard(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);  // halfway between the first two samples
    EXPECT_FLOAT_EQ(out[4], 0.5f);
}

// Many copies of one sound: a copy started within a moment of another joins
// it (one voice, somewhat louder), later copies past the cap push out the oldest.
TEST(AudioMixer, CopiesOfOneSoundMergeAndAreCappedOldestFirst) {
    AudioMixer m;
    m.SetCategory(AudioCategory::Combat, {.maxVoicesPerSound = 3});
    const auto hit = Constant(0.1f, 44100);
    const uint32_t first = m.Play(hit, 0, 1, false);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Play(hit, 0, 1, false), first) << "a lane of hits in one frame";
    EXPECT_EQ(m.activeVoices(), 1);
    EXPECT_NEAR(Heard(m, 1)[0], 0.15f, 1e-5f) << "held to half again one copy";
    std::vector<uint32_t> ids = {first};
    for (int i = 0; i < 3; ++i) {
        Heard(m, 2000);  // past the merge window
        ids.push_back(m.Play(hit, 0, 1, false));
    }
    EXPECT_EQ(m.activeVoices(), 3);
    EXPECT_FALSE(m.IsPlaying(ids[0])) << "the oldest goes first";
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(m.IsPlaying(ids[size_t(i)]));
    m.Play(Constant(0.1f, 100), 0, 1, false);  // another sound is not held back by this one's cap
    EXPECT_EQ(m.activeVoices(), 4);
}

// More sounds than the mixer hears at once: the oldest make way (fading) and
// the newest play, however many arrive between two mixes.
TEST(AudioMixer, AtMostMaxVoicesAreHeardTheNewestKept) {
    AudioMixer m;
    std::vector<uint32_t> ids;
    for (int i = 0; i < 3 * AudioMixer::kMaxVoices; ++i) ids.push_back(m.Play(Constant(0.01f, 4410), 0, 1, false));
    EXPECT_EQ(m.activeVoices(), AudioMixer::kMaxVoices);
    EXPECT_FALSE(m.IsPlaying(ids.front()));
    EXPECT_TRUE(m.IsPlaying(ids.back()));
    EXPECT_TRUE(m.IsPlaying(ids[ids.size() - size_t(AudioMixer::kMaxVoices)]));
    EXPECT_LE(testing_support::Peak(Heard(m, 1000)), AudioLimiter::kCeiling + 1e-5f);
}

// Music sits under a reward: it dips while a reward plays and comes back after.
TEST(AudioMixer, MusicDucksUnderARewardAndComesBack) {
    AudioMixer m;
    m.SetCategory(AudioCategory::Music, {.duckGain = 0.5f, .duckedByMask = 1u << unsigned(AudioCategory::Rewards)});
    m.Play(Constant(0.4f, 44100), 0, 1, true, AudioCategory::Music);
    EXPECT_FLOAT_EQ(Settled(m), 0.4f);
    m.Play(Constant(0.0f, 44100 / 2), 0, 1, false, AudioCategory::Rewards);  // half a second
    Heard(m, 44100 / 4);
    EXPECT_NEAR(Settled(m), 0.2f, 0.01f);
    Heard(m, 44100 * 2);
    EXPECT_NEAR(Settled(m), 0.4f, 0.005f);
}

// The null device skips instead of mixing: voices must land where a mix would
// have left them (looping, resampled) and end on time.
TEST(AudioMixer, SkippingMovesVoicesOnAsMixingWould) {
    auto ramp = std::make_shared<AudioClip>("ramp", 44100, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    auto slow = std::make_shared<AudioClip>("slow", 22050, std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
    for (int frames : {1, 3, 7, 12}) {
        AudioMixer mixed, skipped;
        for (AudioMixer* m : {&mixed, &skipped}) {
            m->Play(ramp, 0, 0.5f, true);  // under the limiter's ceiling together
            m->Play(slow, 0, 0.5f, false);
        }
        std::vector<float> scratch(size_t(frames) * 2);
        mixed.Render(scratch.data(), frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.activeVoices(), mixed.activeVoices()) << frames << " frames";
        EXPECT_FLOAT_EQ(Heard(skipped, 1)[0], Heard(mixed, 1)[0]) << frames << " frames";
    }
}

TEST(SoundSynth, RecipesAreMadeOnceAndOnlyWhenHeard) {
    EXPECT_EQ(SoundSynth::Victory(), SoundSynth::Victory()) << "one clip per recipe";
    EXPECT_GT(SoundSynth::Victory()->frames(), SoundSynth::kRate / 2) << "its length is known at once";
    int made = 0;
    // The length of 300 is declared up front, so a voice can be timed and ended without calling
    // the function.
    auto jingle = std::make_shared<AudioClip>("lazy", 44100, 300, [&made] {
        ++made;
        return std::vector<float>(200, 0.5f);  // short: padded to the declared length
    });
    AudioMixer silent;
    silent.skipOnly = true;
    silent.Play(jingle, 0, 1, false);
    silent.Skip(jingle->frames() - 1);
    EXPECT_EQ(silent.activeVoices(), 1);
    silent.Skip(1);
    EXPECT_EQ(silent.activeVoices(), 0) << "ends after its length";
    EXPECT_FALSE(jingle->samplesMade()) << "a null device never makes the samples";
    AudioMixer heard;
    heard.Play(jingle, 0, 1, false);
    // Playing on a mixer that really mixes makes the samples at once, before anything is rendered.
    EXPECT_TRUE(jingle->samplesMade());
    EXPECT_EQ(int(jingle->samples().size()), jingle->frames());
    jingle->samples();
    EXPECT_EQ(made, 1);
}

TEST(AudioSource, OneShotsOverlapUnderTheSourceMuteInAHeadlessWorld) {
    testing_support::TestWorld tw;
    auto* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    auto& mixer = tw.world().Service<AudioSystem>().mixer();
    EXPECT_FALSE(tw.world().Service<AudioSystem>().hasDevice());
    source->PlayOneShot(Constant(0.25f, 44100));
    source->PlayOneShot(Constant(0.125f, 44100));
    EXPECT_FLOAT_EQ(Heard(mixer, 1)[0], 0.375f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(Settled(mixer), 0.0f);
    source->SetMute(false);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Settled(mixer), 0.1875f);
    // The null device plays in real time: after a second of frames they are done.
    tw.StepSeconds(1.1);
    EXPECT_EQ(mixer.activeVoices(), 0);
    source->clip = Constant(0.1f, 10);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Object::DestroyImmediate(go);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioSystem, OpensTheDummyDriverAndPullsFromTheMixer) {
    // Set before the device is opened, because SDL reads the variable when it starts audio. The
    // final 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card in tests
    testing_support::TestWorld tw;
    auto& audio = tw.world().Service<AudioSystem>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "no SDL audio driver here";
    audio.PlayOneShot(Constant(0.1f, 441));  // 10 ms
    // SDL pulls the audio on its own, so the test waits for the 10 ms clip to finish, for at most
    // about 200 * 5 ms = 1 s.
    for (int i = 0; i < 200 && audio.mixer().activeVoices() > 0; ++i) SDL_Delay(5);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
    audio.CloseDevice();
    EXPECT_FALSE(audio.hasDevice());
}

TEST(SoundSynth, EveryRecipeIsAudibleBoundedAndDistinct) {
    const AudioClipPtr clips[] = {SoundSynth::Footstep(0), SoundSynth::Footstep(1), SoundSynth::Footstep(2),
                                  SoundSynth::Strike(0),   SoundSynth::Hit(0),      SoundSynth::ClickOn(),
                                  SoundSynth::ClickOff(),  SoundSynth::Victory(),   SoundSynth::Defeat(),
                                  SoundSynth::MusicLoop()};
    for (const auto& c : clips) {
        float peak = 0;
        double energy = 0;
        for (float s : c->samples()) {
            peak = std::max(peak, std::abs(s));
            energy += double(s) * s;
        }
        EXPECT_GT(peak, 0.05f) << c->name();
        EXPECT_LE(peak, 0.9f + 1e-6f) << c->name();
        EXPECT_GT(c->length(), 0.03f) << c->name();
        EXPECT_LT(c->length(), 6.0f) << c->name();
    }
    // Compares the samples themselves, so two variants with equal content would fail even as
    // separate clips.
    EXPECT_NE(clips[0]->samples(), clips[1]->samples());
}

}  // namespace
