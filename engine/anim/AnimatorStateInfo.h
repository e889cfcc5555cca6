#pragma once
// What an Animator reports about a playing state: its name hashes, its
// normalised time (whole loops included), clip length, speed and looping.
#include <cstdint>
#include <string_view>

namespace engine {

// Stable 32-bit hash of a parameter or state name (FNV-1a).
inline int AnimatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

struct AnimatorStateInfo {
    int shortNameHash = 0;  // hash of the state name
    int fullPathHash = 0;   // hash of "Layer.State"
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool valid = false;  // false when no state is playing there

    bool IsName(std::string_view name) const {
        const int h = AnimatorHash(name);
        return valid && (h == shortNameHash || h == fullPathHash);
    }
};

}  // namespace engine
