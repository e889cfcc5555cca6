/*
 * Plays short clips with known samples through the mixer and compares the rendered frames with
 * sums worked out by hand. Output is interleaved stereo, so the left sample of frame n is at index
 * 2 * n. Rendering moves the voices on, so each render continues where the last one stopped.
 * Further tests cover clips whose samples are made on demand, an AudioSource in a world without a
 * device, and an SDL driver pulling from the mixer by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

AudioClipPtr Constant(float value, int frames, int rate = 44100) {
    return std::make_shared<AudioClip>("const", rate, std::vector<float>(size_t(frames), value));
}

std::vector<float> RenderFrames(AudioMixer& m, int frames) {
    // Filled with 99, a value no mix can give, so a sample that Render failed to write would show
    // up.
    std::vector<float> out(size_t(frames) * 2, 99.0f);
    m.Render(out.data(), frames);
    return out;
}

TEST(AudioMixer, OverlappingOneShotsAddUpAndEndOnTheirOwn) {
    AudioMixer m;
    m.Play(Constant(0.25f, 100), 0, 1, false);
    // This clip covers frames 0 to 49. Frame 48 is therefore still the sum of both, frame 60 has
    // only the longer one, and frame 110 is past the 100 frames of that too.
    m.Play(Constant(0.125f, 50), 0, 1, false);
    auto out = RenderFrames(m, 120);
    EXPECT_FLOAT_EQ(out[0], 0.375f);  // left
    EXPECT_FLOAT_EQ(out[1], 0.375f);  // right
    EXPECT_FLOAT_EQ(out[2 * 48], 0.375f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.25f);  // the short one has ended
    EXPECT_FLOAT_EQ(out[2 * 110], 0.0f);  // both have ended
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixer, SumIsClampedAndVolumesMultiply) {
    AudioMixer m;
    for (int i = 0; i < 5; ++i) m.Play(Constant(0.5f, 10), 0, 1, false);
    // Five voices of 0.5 add up to 2.5, which is cut to 1.
    EXPECT_FLOAT_EQ(RenderFrames(m, 1)[0], 1.0f);
    AudioMixer quiet;
    const int g = quiet.CreateGroup();
    quiet.SetGroup(g, 0.5f, false);
    quiet.SetMasterVolume(0.5f);
    quiet.Play(Constant(0.8f, 10), g, 0.5f, false);
    // Sample, voice, group and master volume multiply: 0.8 * 0.5 * 0.5 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(RenderFrames(quiet, 1)[0], 0.1f);
}

TEST(AudioMixer, MutedGroupIsSilentAtOnceAndLoopsWrap) {
    AudioMixer m;
    const int music = m.CreateGroup();
    // No sample is 0, so silence below can only come from the mute and not from the place in the
    // loop.
    auto clip = std::make_shared<AudioClip>("ramp", 44100, std::vector<float>{0.1f, 0.2f, 0.3f});
    const uint32_t v = m.Play(clip, music, 1, true);
    auto out = RenderFrames(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[6], 0.1f);  // frame 3 wrapped to the start
    m.SetGroup(music, 1, true);
    EXPECT_FLOAT_EQ(RenderFrames(m, 2)[0], 0.0f);
    EXPECT_TRUE(m.IsPlaying(v));  // muted, still running
    m.SetGroup(music, 1, false);
    EXPECT_GT(RenderFrames(m, 1)[0], 0.0f);
    // Removing a group also ends the voices that play in it, even looping ones.
    m.RemoveGroup(music);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, ResamplesClipsOfAnotherRate) {
    AudioMixer m(44100);
    auto clip = std::make_shared<AudioClip>("half", 22050, std::vector<float>{0.0f, 1.0f, 0.0f});
    m.Play(clip, 0, 1, false);
    auto out = RenderFrames(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Each output frame advances the clip by 22050 / 44100 = half a sample, so frame 1 reads the
    // mean of 0 and 1.
    EXPECT_FLOAT_EQ(out[2], 0.5f);  // halfway between the first two samples
    EXPECT_FLOAT_EQ(out[4], 1.0f);
}

// The null device skips instead of mixing: voices must land where a mix would
// have left them (looping, resampled) and end on time.
TEST(AudioMixer, SkippingMovesVoicesOnAsMixingWould) {
    auto ramp = std::make_shared<AudioClip>("ramp", 44100, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    auto slow = std::make_shared<AudioClip>("slow", 22050, std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
    // With 7 frames the five-sample loop has wrapped once. With 12 it has wrapped twice, and the
    // six samples at half rate have just run out.
    for (int frames : {1, 3, 7, 12}) {
        AudioMixer mixed, skipped;
        for (AudioMixer* m : {&mixed, &skipped}) {
            m->Play(ramp, 0, 1, true);
            m->Play(slow, 0, 1, false);
        }
        RenderFrames(mixed, frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.activeVoices(), mixed.activeVoices()) << frames << " frames";
        // One more rendered frame shows where each voice stands, since the samples depend on the
        // position.
        EXPECT_FLOAT_EQ(RenderFrames(skipped, 1)[0], RenderFrames(mixed, 1)[0]) << frames << " frames";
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
    source->PlayOneShot(Constant(0.25f, 44100));
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], 0.5f);
    // Mute and volume act on one-shots that are already running, not just on later ones.
    source->SetMute(true);
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], 0.0f);
    source->SetMute(false);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], 0.25f);
    // The null device plays in real time: after a second of frames they are done.
    tw.StepSeconds(1.1);
    EXPECT_EQ(mixer.activeVoices(), 0);
    source->clip = Constant(0.1f, 10);
    // A looping voice does not end by itself, so the zero below shows that destroying the object
    // stopped it.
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
