/*
 * Draws every number from one process-wide generator state, so each draw moves the sequence on for
 * all later callers. Integers, floats and points are all built on NextBits, which makes the order
 * and number of draws decide what a seeded or restored run yields.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

struct Xoshiro {
    uint64_t s[4];
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    void Seed(uint64_t seed) {
        // splitmix64 spreads a small seed over the whole state
        for (auto& v : s) {
            // Stepping before each mix gives four different words even for seed 0, so the state is
            // never all zero, which xoshiro could not leave.
            seed += 0x9e3779b97f4a7c15ULL;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            v = z ^ (z >> 31);
        }
    }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Xoshiro& Generator() {
    static Xoshiro g = [] {
        Xoshiro x;
        x.Seed(0x6a09e667f3bcc908ULL);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

uint64_t Random::NextBits() { return Generator().Next(); }

Random::State Random::GetState() {
    State state;
    for (int i = 0; i < 4; ++i) state.s[i] = Generator().s[i];
    return state;
}

void Random::SetState(const State& state) {
    for (int i = 0; i < 4; ++i) Generator().s[i] = state.s[i];
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since max - min can exceed the range of int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For min 3 and max 13 the span is 10 and the limit a multiple of 10, so the top 6 draws are
    // retried; a draw of 27 gives 3 + 7 = 10.
    uint64_t draw;
    do draw = NextBits();
    while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    const uint32_t bits = static_cast<uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

glm::vec2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 6.28318530718f);
    // Area grows with the square of the radius: the root turns 0.25 into 0.5, so a quarter of the
    // points land within half the radius, which holds a quarter of the area.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
