// The enemy's pace against the player's cards: the lead that grows with the
// player's card level, the streak's adjustment on top, and past the top card
// level sooner waves instead of a ceiling. The shipped pace is checked for the
// property the balance relies on: more cards or more wins never make it easier.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <utility>

#include "game/core/EnemyPace.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {

using namespace gumbrawl;

constexpr int32_t kTopCard = 9;

EnemyPace TestPace() {
    EnemyPace pace;
    pace.leadByCardLevel = {2, 3, 5};  // card levels 2 and above lead by 5
    pace.delayScalePerCardLevelPast = 0.5f;
    pace.minDelayScale = 0.1f;
    return pace;
}

struct PaceCase {
    const char* name;
    int32_t playerCard;
    int32_t adjustment;
    int32_t enemyCard;
    float delayScale;
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class EnemyPaceCases : public ::testing::TestWithParam<PaceCase> {};

TEST_P(EnemyPaceCases, LeadsTheCardThenSpeedsUpTheWavesPastTheTop) {
    const PaceCase& c = GetParam();
    const EnemyLevel enemy = TestPace().For(c.playerCard, c.adjustment, kTopCard);
    EXPECT_EQ(enemy.cardLevel, c.enemyCard);
    EXPECT_FLOAT_EQ(enemy.delayScale, c.delayScale);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyPaceCases,
                         ::testing::Values(PaceCase{"fresh_profile_leads_by_the_first_entry", 0, 0, 2, 1.0f},
                                           PaceCase{"the_lead_grows_with_the_card", 1, 0, 4, 1.0f},
                                           PaceCase{"the_last_entry_holds_above_the_table", 4, 0, 9, 1.0f},
                                           PaceCase{"a_losing_streak_lowers_it_to_zero_at_most", 0, -7, 0, 1.0f},
                                           PaceCase{"one_card_level_past_the_top_halves_the_interval", 4, 1, 9, 0.5f},
                                           PaceCase{"the_streak_keeps_pulling_past_the_top", 4, 3, 9, 0.125f},
                                           PaceCase{"the_waves_never_come_sooner_than_the_floor", 9, 30, 9, 0.1f},
                                           PaceCase{"a_saved_streak_at_the_int32_limit_does_not_overflow", INT32_MAX,
                                                    INT32_MAX, 9, 0.1f},
                                           PaceCase{"nor_one_at_the_lower_limit", 0, INT32_MIN, 0, 1.0f}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(EnemyPace, WithoutAPaceTheTopCardLevelIsTheCeiling) {
    const EnemyPace plain;  // what the waves use before a boot sets the authored pace
    const EnemyLevel enemy = plain.For(8, 5, kTopCard);
    EXPECT_EQ(enemy.cardLevel, kTopCard);
    EXPECT_FLOAT_EQ(enemy.delayScale, 1.0f);
    EXPECT_EQ(plain.For(3, 2, kTopCard).cardLevel, 5) << "the player's card level plus the adjustment";
}

// One number for how hard an enemy stands: its card level, and past the top how
// many card levels' worth the sooner waves are.
double Strength(const EnemyPace& pace, int32_t card, int32_t adjustment) {
    const EnemyLevel e = pace.For(card, adjustment, kTopCard);
    return e.cardLevel + std::log(e.delayScale) / std::log(pace.delayScalePerCardLevelPast);
}

TEST(EnemyPace, TheShippedPaceRisesWithTheCardsAndWithTheStreakPastTheTop) {
    const auto& data = flow_test::ShippedData();
    const EnemyPace& pace = data.enemyPace;
    ASSERT_LT(pace.delayScalePerCardLevelPast, 1.0f) << "past the top card level the streak must still pull";
    const int32_t perStreak = data.enemyCardLevelsPerStreak;
    ASSERT_GE(perStreak, 1);
    const int32_t top = data.database->CardUpgradeCostConfig().MaxLevel();
    for (int32_t card = 0; card <= top; ++card) {
        for (int32_t streak = -3; streak <= 5; ++streak) {
            SCOPED_TRACE("card " + std::to_string(card) + " streak " + std::to_string(streak));
            const double here = Strength(pace, card, perStreak * streak);
            if (here <= 0.0) continue;  // a losing streak bottomed out at card level 0
            if (card < top) {
                EXPECT_GE(Strength(pace, card + 1, perStreak * streak) - here, 1.0 - 1e-3)
                    << "the player's card level rises: the enemy rises by at least as much";
            }
            EXPECT_GE(Strength(pace, card, perStreak * (streak + 1)) - here, perStreak - 1e-3)
                << "one more win makes the enemy a full step stronger, also past the top card level";
        }
    }
    EXPECT_GT(pace.For(top, perStreak * 3, top).delayScale, pace.minDelayScale)
        << "a top lineup on a streak of three is not yet at the floor";
}

}  // namespace
