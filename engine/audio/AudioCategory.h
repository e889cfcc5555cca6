#pragma once
// What a sound is for, which sets where it sits in the mix: each category has
// its own gain (the headroom plan of the mix), a cap on how many voices of one
// sound it plays at once, and may duck under another category.
#include <cstdint>

namespace engine {

enum class AudioCategory : uint8_t {
    Music,      // the soundtrack, under everything
    Interface,  // clicks and switches
    Combat,     // steps, strikes, hits: many at once
    Rewards,    // chimes and jingles: the loudest moments
};

inline constexpr int kAudioCategoryCount = 4;

// One category's place in the mix.
struct AudioCategoryMix {
    float gain = 1;              // applied to every voice of the category
    int maxVoicesPerSound = 64;  // past this the oldest voice of the same clip fades out
    float duckGain = 1;          // the gain under a voice of `duckedBy` (1: no ducking)
    uint8_t duckedByMask = 0;    // bit i: ducked while category i plays
};

}  // namespace engine
