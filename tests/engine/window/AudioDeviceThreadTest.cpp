// The SDL output pulls the mixer on SDL's own audio thread while the main
// thread starts, stops and re-mixes voices: the one place where the engine's
// state is shared between threads (the thread sanitizer build runs it).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {
using namespace engine;
using std::chrono::steady_clock;

AudioClipPtr Tone(const char* name, int frames) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.05f * float(i));
    return std::make_shared<AudioClip>(name, 44100, std::move(samples));
}

TEST(AudioDeviceThread, TheDevicePlaysVoicesThatTheMainThreadStartsAndStops) {
    World world;
    AudioSystem& audio = world.Service<AudioSystem>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "no SDL audio driver here";
    AudioMixer& mixer = audio.mixer();
    const AudioClipPtr blip = Tone("blip", 441), loop = Tone("loop", 4410);
    const int group = mixer.CreateGroup();
    // The main thread keeps changing voices and groups while the device renders.
    const auto until = steady_clock::now() + std::chrono::milliseconds(300);
    uint64_t started = 0;
    for (int i = 0; steady_clock::now() < until; ++i) {
        const uint32_t looping = mixer.Play(loop, group, 0.5f, true);
        mixer.Play(blip, group, 1.0f, false);
        mixer.SetGroup(group, float(i % 10) / 10.0f, i % 7 == 0);
        mixer.SetMasterVolume(float(i % 5) / 4.0f);
        mixer.Stop(looping);
        started += 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(mixer.voicesStarted(), started);
    // Nothing steps the world here: only the device thread can play the blips out.
    const uint32_t last = mixer.Play(blip, group, 1.0f, false);
    const auto deadline = steady_clock::now() + std::chrono::seconds(5);
    while (mixer.IsPlaying(last) && steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer.IsPlaying(last)) << "the device thread rendered the voice to its end";
    mixer.RemoveGroup(group);
    audio.CloseDevice();  // returns once the callback has stopped
    EXPECT_EQ(mixer.activeVoices(), 0);
}

}  // namespace
