#pragma once
// The engine-wide seedable random generator (xoshiro256**). Same seed, same
// sequence on every machine: tests and the bot seed it.
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max] (both ends reachable).
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    // A point inside the unit circle (length <= 1), uniform over the area.
    static glm::vec2 insideUnitCircle();
    static uint64_t NextBits();

    // The whole generator state: a replay stores it at its start and puts it back.
    struct State {
        uint64_t s[4];
        bool operator==(const State&) const = default;
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace engine
