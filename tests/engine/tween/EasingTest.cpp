/*
 * Samples each easing curve at seven progress points through Evaluate and compares the results
 * with a fixed table. Table rows carry a plain integer that is cast to Ease, so the enum's numeric
 * values are under test along with the shapes. The other tests cover EaseBetween, which maps a
 * curve onto a start and an end value, and the range IsValidEase accepts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/tween/Easing.h"

using namespace engine;

namespace {

// Expected values worked out separately in double precision from the
// polynomial/closed forms of each curve (not from this code's formulation).
constexpr std::array<float, 7> kPoints = {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.0f};
// values[i] is the expected result at kPoints[i], so the two arrays must keep the same length and
// order.
struct Row {
    int kind;
    std::array<double, 7> values;
};
// One row for each kind. Row 0 is t squared, so 0.7 gives 0.49; row 1 is its mirror, 1 - (1 -
// t)^2, so 0.7 gives 0.91.
const Row kTable[] = {
    {0, {0, 0.01, 0.0625, 0.25, 0.49, 0.81, 1}},
    {1, {0, 0.19, 0.4375, 0.75, 0.91, 0.99, 1}},
    {2, {0, 0.02, 0.125, 0.5, 0.82, 0.98, 1}},
    {3, {0, 0.001, 0.015625, 0.125, 0.343, 0.729, 1}},
    {4, {0, 0.271, 0.578125, 0.875, 0.973, 0.999, 1}},
    {5, {0, 0.004, 0.0625, 0.5, 0.892, 0.996, 1}},
    {6, {0, 0.0001, 0.00390625, 0.0625, 0.2401, 0.6561, 1}},
    {7, {0, 0.3439, 0.68359375, 0.9375, 0.9919, 0.9999, 1}},
    {8, {0, 0.0008, 0.03125, 0.5, 0.9352, 0.9992, 1}},
    {9, {0, 1e-05, 0.0009765625, 0.03125, 0.16807, 0.59049, 1}},
    {10, {0, 0.40951, 0.762695312, 0.96875, 0.99757, 0.99999, 1}},
    {11, {0, 0.00016, 0.015625, 0.5, 0.96112, 0.99984, 1}},
    {12, {0, 0.0123116594, 0.0761204675, 0.292893219, 0.5460095, 0.843565535, 1}},
    {13, {0, 0.156434465, 0.382683432, 0.707106781, 0.891006524, 0.987688341, 1}},
    {14, {-0, 0.0244717419, 0.146446609, 0.5, 0.793892626, 0.975528258, 1}},
    {15, {0, 0.001953125, 0.00552427173, 0.03125, 0.125, 0.5, 1}},
    {16, {0, 0.5, 0.823223305, 0.96875, 0.9921875, 0.998046875, 1}},
    {17, {0, 0.001953125, 0.015625, 0.5, 0.96875, 0.998046875, 1}},
    {18, {0, 0.00501256289, 0.0317541634, 0.133974596, 0.285857157, 0.564110106, 1}},
    {19, {0, 0.435889894, 0.661437828, 0.866025404, 0.953939201, 0.994987437, 1}},
    {20, {0, 0.0101020514, 0.0669872981, 0.5, 0.9, 0.989897949, 1}},
    {21, {0, 0.1, 0.25, 0.5, 0.7, 0.9, 1}},
    {22, {0, 0.312876642, 0.663336709, 1.0510158, 1.02207998, 1.00421815, 1}},
    {23, {0, 0.011875, 0.02734375, 0.234375, 0.319375, 0.924375, 1}},
    {24, {0, 0.075625, 0.47265625, 0.765625, 0.930625, 0.988125, 1}},
    {25, {0, 0.03, 0.1171875, 0.5, 0.955, 0.97, 1}},
    {26, {0, -0.01431422, -0.0641365625, -0.0876975, 0.09286774, 0.59117202, 1}},
    {27, {2.22044605e-16, 0.40882798, 0.817409688, 1.0876975, 1.08019954, 1.01431422, 1}},
    {28, {-0, -0.037518552, -0.0996818437, 0.5, 1.07883348, 1.03751855, 1}},
    {29, {0, 0.001953125, -0.00552427173, -0.015625, 0.125, -0.25, 1}},
    {30, {0, 1.25, 0.911611652, 1.015625, 1.00390625, 0.998046875, 1}},
    {31, {0, 0.000339156597, 0.0119694444, 0.5, 0.976061111, 0.999660843, 1}},
};

TEST(Easing, EveryKindMatchesIndependentTable) {
    // A kind added without a table row would go unnoticed by the loop, so the count is checked
    // first and a mismatch ends the test.
    ASSERT_EQ(std::size(kTable), static_cast<size_t>(kEaseCount));
    for (const Row& row : kTable) {
        const Ease ease = static_cast<Ease>(row.kind);
        // The tolerance is absolute. Very small entries, such as 1e-05 in row 9, lie below it, so
        // those points show only that the curve is still close to zero.
        for (size_t i = 0; i < kPoints.size(); ++i)
            EXPECT_NEAR(Evaluate(ease, kPoints[i]), row.values[i], 2e-5) << EaseName(ease) << " at " << kPoints[i];
    }
}

TEST(Easing, StartEndFormAndSpringEnds) {
    EXPECT_FLOAT_EQ(EaseBetween(Ease::Spring, 3.0f, 8.0f, 1.0f), 8.0f);
    EXPECT_FLOAT_EQ(EaseBetween(Ease::Spring, 3.0f, 8.0f, 0.0f), 3.0f);
    // Progress 1.5 must give the same result as 1.0, not a value past the end.
    EXPECT_FLOAT_EQ(EaseBetween(Ease::Spring, 3.0f, 8.0f, 1.5f), 8.0f) << "spring clamps its progress";
    // InQuad at 0.5 is 0.25, so the result is 10 + 10 * 0.25 = 12.5.
    EXPECT_FLOAT_EQ(EaseBetween(Ease::InQuad, 10.0f, 20.0f, 0.5f), 12.5f);
    // The end may lie below the start: 20 + (10 - 20) * 0.25 = 17.5.
    EXPECT_FLOAT_EQ(EaseBetween(Ease::Linear, 20.0f, 10.0f, 0.25f), 17.5f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
}

TEST(Easing, KindNumbersAndValidity) {
    // These numbers tie the names to the table rows; reordering the enum would pair curves with
    // the wrong data.
    EXPECT_EQ(static_cast<int>(Ease::Linear), 21);
    EXPECT_EQ(static_cast<int>(Ease::Spring), 22);
    EXPECT_EQ(static_cast<int>(Ease::InOutElastic), 31);
    // The valid range is 0 to 31 inclusive, and both neighbours just outside it are refused.
    EXPECT_TRUE(IsValidEase(0));
    EXPECT_TRUE(IsValidEase(31));
    EXPECT_FALSE(IsValidEase(32));
    EXPECT_FALSE(IsValidEase(-1));
}

}  // namespace
