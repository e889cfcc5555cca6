#pragma once
// Builds the game's sounds in code, so no sound file ships: small building
// blocks (tones, noise, envelopes) and ready recipes for footsteps, strikes,
// hits, interface clicks, victory and defeat jingles and a music loop. Every
// recipe is deterministic (fixed noise seeds): its clip is made once per
// process and shared, and its samples are made on first use (never, while
// the null device only skips).
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundSynth {
public:
    static constexpr int kRate = 44100;

    static AudioClipPtr Footstep(int variant);  // variants 0.. give different thuds
    static AudioClipPtr Strike(int variant);    // a swing's whoosh and crack
    static AudioClipPtr Hit(int variant);       // a heavy impact on a wall
    static AudioClipPtr ClickOn();
    static AudioClipPtr ClickOff();
    static AudioClipPtr Victory();
    static AudioClipPtr Defeat();
    static AudioClipPtr MusicLoop();  // seamless when looped

    // Building blocks: add into `out` from sample `start`.
    static void AddTone(std::vector<float>& out, size_t start, float seconds, float freqFrom, float freqTo, float gain,
                        float attack, float decay, int harmonics = 1);
    static void AddNoise(std::vector<float>& out, size_t start, float seconds, float gain, float attack, float decay,
                         float lowpass, uint32_t seed);
    static AudioClipPtr Make(std::string name, std::vector<float> samples);
};

}  // namespace engine
