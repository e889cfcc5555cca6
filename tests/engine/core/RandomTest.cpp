// The engine-wide generator: ranges and reproducibility.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Draws many numbers from fixed seeds and checks their bounds, spread and repeatability, then
// sends a Guid through text and back. The generator's state is shared, so each random test seeds
// it first.
TEST(RandomNumbers, IntegerRangesExcludeTheMaximumAndCoverEveryValue) {
    Random::InitState(5);
    std::map<int, int> seen;
    // The values are -2 to 3, six in all, so 6000 draws give about 1000 of each.
    for (int i = 0; i < 6000; ++i) ++seen[Random::Range(-2, 4)];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 3);
    for (auto& [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_EQ(Random::Range(7, 3), 7);
}

TEST(RandomNumbers, FloatRangesIncludeBothEndsAndCirclePointsStayInside) {
    Random::InitState(11);
    // Each starts at the opposite end, so the first draws replace them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
    }
    // Of 200000 even draws, about 20 should fall within 0.0001 of each end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
}

TEST(RandomNumbers, TheSameSeedGivesTheSameSequence) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Guids, RoundTripThroughTextAndDiffer) {
    Guid a = Guid::NewGuid(), b = Guid::NewGuid();
    EXPECT_NE(a, b);
    const std::string text = a.ToString();
    // 32 hex digits and four hyphens.
    EXPECT_EQ(text.size(), 36u);
    EXPECT_EQ(Guid::Parse(text), a);
    EXPECT_FALSE(Guid::Parse("not-a-guid").has_value());
    // One character too many is refused, so Parse does not stop at a valid beginning.
    EXPECT_FALSE(Guid::Parse(text + "0").has_value());
}

}  // namespace
