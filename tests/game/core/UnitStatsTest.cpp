/*
 * Checks the arithmetic of unit stats: scaling by a multiplier, picking a multiplier by star
 * level, and swapping sides. The rounding cases run with the operands in both orders and must
 * agree. Scaled integers are rounded with halves going to the even neighbour, and a product too
 * large for an int is held at the limit.
 */
#include <gtest/gtest.h>

#include "game/core/UnitAssets.h"
#include "support/CaseName.h"

namespace {
using namespace gumbrawl;

struct ScaleCase {
    int health;
    float factor;
    int expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.health << " x " << c.factor; }
class HealthScaling : public testing::TestWithParam<ScaleCase> {};

// 5 x 0.5 is 2.5 and becomes 2, while 7 x 0.5 is 3.5 and becomes 4. 2000000000 x 2 passes the int
// range and stops at INT32_MAX.
TEST_P(HealthScaling, RoundsHalfToEvenInSinglePrecision) {
    UnitStats u;
    u.healthMax = GetParam().health;
    StatsMultiplier m;
    m.health = GetParam().factor;
    EXPECT_EQ((u * m).healthMax, GetParam().expected);
    EXPECT_EQ((m * u).healthMax, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, HealthScaling,
                         testing::Values(ScaleCase{5, 0.5f, 2}, ScaleCase{7, 0.5f, 4}, ScaleCase{3, 0.5f, 2},
                                         ScaleCase{100, 1.9f, 190}, ScaleCase{1, 2.5f, 2}, ScaleCase{1, 3.5f, 4},
                                         ScaleCase{-5, 0.5f, -2}, ScaleCase{2000000000, 2.0f, INT32_MAX}),
                         testing_support::NameFromPrintTo());

TEST(UnitStats, MultiplyScalesOnlyTheScaledFields) {
    UnitStats u{100, 1.5f, 1.2f, 20, 10, 1.2f, SpeedName::Fast, 3};
    StatsMultiplier m{2.0f, 1.5f, 0.25f, 1.0f, 0.5f};
    const UnitStats r = u * m;
    EXPECT_EQ(r.healthMax, 200);
    EXPECT_FLOAT_EQ(r.attackDistance, 1.5f);
    EXPECT_FLOAT_EQ(r.attackSpeed, 1.2f);
    EXPECT_EQ(r.damageToUnits, 30);
    EXPECT_EQ(r.damageSiege, 2);  // 2.5 -> 2
    // 1.2 x 1.0 is rounded to 1, and the speed name follows that result: Fast went in, Slow comes
    // out.
    EXPECT_FLOAT_EQ(r.movementSpeed, 1.0f);
    EXPECT_EQ(r.speedName, SpeedName::Slow);
    EXPECT_EQ(r.income, 2);  // 1.5 -> 2
    u.movementSpeed = 1.2f;
    m.moveSpeed = 1.3f;
    EXPECT_FLOAT_EQ((u * m).movementSpeed, 2.0f);  // 1.56 -> 2
}

TEST(StarBonus, StarLevelIsClampedToTheTable) {
    StarBonus table;
    // Entry i holds i + 1, so the health read back equals the star level; stars below 1 use the
    // first entry, stars above 10 the last.
    for (int i = 0; i < 10; ++i) table.multiplier[static_cast<size_t>(i)].health = static_cast<float>(i + 1);
    EXPECT_FLOAT_EQ(table.ForStar(0).health, 1.0f);
    EXPECT_FLOAT_EQ(table.ForStar(-3).health, 1.0f);
    EXPECT_FLOAT_EQ(table.ForStar(1).health, 1.0f);
    EXPECT_FLOAT_EQ(table.ForStar(10).health, 10.0f);
    EXPECT_FLOAT_EQ(table.ForStar(11).health, 10.0f);
}

TEST(AllegianceType, OppositeSides) {
    EXPECT_EQ(GetOppositeAllegiance(AllegianceType::PLAYER), AllegianceType::ENEMY);
    EXPECT_EQ(GetOppositeAllegiance(AllegianceType::ENEMY), AllegianceType::PLAYER);
    EXPECT_EQ(GetOppositeAllegiance(AllegianceType::NEUTRAL), AllegianceType::NEUTRAL);
    EXPECT_EQ(GetOppositeAllegiance(static_cast<AllegianceType>(7)), AllegianceType::NEUTRAL);
}

}  // namespace
