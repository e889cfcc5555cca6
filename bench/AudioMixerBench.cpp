// The mixer's cost per second of audio, as the device thread pays it: the
// music loop under a busy fight (a strike every 60 ms, a wall hit every
// 150 ms, a step every 400 ms, a chime every 2 s), rendered in the device's
// 512-frame blocks. One iteration is one second of audio, so the time per
// iteration is the mixer's CPU time per second heard. Heap allocations made
// inside the blocks (the audio thread's path) are counted as a counter.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSynth.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kRate = 44100;
constexpr int kBlock = 512;

struct Cue {
    AudioClipPtr clip;
    int everyFrames;
};

void BM_MixBusyFightPerAudioSecond(benchmark::State& state) {
    AudioMixer mixer(kRate);
    const int music = mixer.CreateGroup();
    const int effects = mixer.CreateGroup();
    mixer.SetGroup(music, 0.45f, false);
    mixer.Play(SoundSynth::MusicLoop(), music, 1, true);
    const Cue cues[] = {{SoundSynth::Strike(0), kRate * 60 / 1000},
                        {SoundSynth::Strike(1), kRate * 60 / 1000 + 97},
                        {SoundSynth::Hit(0), kRate * 150 / 1000},
                        {SoundSynth::Footstep(0), kRate * 400 / 1000},
                        {SoundSynth::Victory(), kRate * 2}};
    std::vector<float> block(size_t(kBlock) * 2);
    long long frame = 0;
    uint64_t allocations = 0;
    int64_t blocks = 0;
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBlock) {
            for (const Cue& cue : cues)
                if (frame % cue.everyFrames < kBlock) mixer.Play(cue.clip, effects, 1, false);
            bench_support::AllocationScope scope;
            mixer.Render(block.data(), kBlock);
            allocations += scope.Count();
            benchmark::DoNotOptimize(block.data());
            frame += kBlock;
            ++blocks;
        }
    }
    state.counters["voices_at_end"] = double(mixer.activeVoices());
    state.counters["allocs_per_block"] = blocks ? double(allocations) / double(blocks) : 0.0;
}
BENCHMARK(BM_MixBusyFightPerAudioSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
