/*
 * These tests check when enemy waves spawn, which card level the enemies get and what stops the
 * waves. Each builds a level, adds spawn entries, loads it through the RoundScene fixture and
 * advances game time in steps of 0.01 s. The win streak, card progress and enemy pace are static
 * state outside the level, so tests set them before Load when the waves should use them. Where
 * timing matters, a counter looks at the enemies after every step, so the total includes those
 * that have since gone.
 */
#include <ostream>
#include "game/core/EnemyPace.h"
#include "support/CaseName.h"
#include "tests/game/support/RoundFixture.h"

namespace {

using namespace round_test;

// `delay` is both the wait before the first enemy and the gap between later ones. An `amount` of
// -1 sets no limit, and 0 still gives one enemy. With no delay, one enemy comes at once and no
// more follow, even at -1.
struct WaveCase {
    float delay;
    int amount;
    // Enemies spawned by each check time (game seconds).
    std::vector<std::pair<float, size_t>> expected;
};
// The text also names the test case through NameFromPrintTo, so it must differ between cases.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << "delay " << c.delay << " amount " << c.amount; }

class Waves : public RoundScene, public ::testing::WithParamInterface<WaveCase> {};

// Counts every enemy that a wave puts on a lane, whatever happens to it later.
struct SpawnCounter {
    size_t count = 0;
    std::vector<engine::Ref<UnitBattler>> seen;
    // Call this after every step: an enemy that came and went between two calls would be missed.
    // Enemies already seen are not counted again.
    void Observe(const std::vector<UnitBattler*>& enemies) {
        for (UnitBattler* e : enemies) {
            bool known = false;
            for (auto& s : seen) known = known || s.Get() == e;
            if (!known) seen.emplace_back(e), ++count;
        }
    }
};

TEST_P(Waves, SpawnTimesFollowDelayAndAmount) {
    const WaveCase& c = GetParam();
    auto level = MakeLevel();
    level->enemySpawns.push_back({c.delay, LaneName::Mid, SlotColorEnum::Blue, 1, c.amount});
    Load(level);
    SpawnCounter counter;
    // Catches the enemy of a zero-delay wave, which is there as soon as Load returns.
    counter.Observe(Enemies());
    float t = 0.0f;
    for (const auto& [at, count] : c.expected) {
        // Half a step of tolerance absorbs the rounding error of adding 0.01 repeatedly, so a
        // check at 3.01 stops after 301 steps. `t` carries over between checks, so the expected
        // times must ascend.
        while (t + 0.005f < at) {
            tw.StepWith(0.01f);
            t += 0.01f;
            counter.Observe(Enemies());
        }
        EXPECT_EQ(counter.count, count) << "at " << at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    DelayAndAmount, Waves,
    ::testing::Values(WaveCase{3.0f, 2, {{2.99f, 0}, {3.01f, 1}, {5.99f, 1}, {6.01f, 2}, {9.5f, 2}}},
                      WaveCase{3.0f, -1, {{2.99f, 0}, {3.01f, 1}, {6.01f, 2}, {9.01f, 3}}},
                      WaveCase{0.0f, -1, {{0.0f, 1}, {4.0f, 1}}},
                      WaveCase{3.0f, 0, {{2.99f, 0}, {3.01f, 1}, {7.0f, 1}}}),
    testing_support::NameFromPrintTo());

TEST_F(RoundScene, EntriesWithoutColourOrWithANegativeDelayAreSkipped) {
    auto level = MakeLevel();
    level->enemySpawns.push_back({0.0f, LaneName::Left, SlotColorEnum::Invalid, 1, -1});
    level->enemySpawns.push_back({-1.0f, LaneName::Left, SlotColorEnum::Blue, 1, -1});
    level->enemySpawns.push_back({0.0f, LaneName::Right, SlotColorEnum::Pink, 3, -1});
    Load(level);
    ASSERT_EQ(EnemiesOnLanes(), 1u);
    EXPECT_EQ(Enemies()[0]->CurrentLane(), board->lanes[size_t(LaneName::Right)].Get());
    // The one valid entry has no delay, so it spawned during Load and left no running sequence
    // behind.
    EXPECT_TRUE(round->EnemySpawnSeqs().empty());
}

struct StreakCase {
    int streak;
    int playerCardLevel;
    int expectedEnemyLevel;
};
void PrintTo(const StreakCase& c, std::ostream* os) {
    *os << "streak " << c.streak << " card level " << c.playerCardLevel;
}

class StreakLevels : public RoundScene, public ::testing::WithParamInterface<StreakCase> {};

// The expected level is card level plus streak, held between 0 and 9: 1 + 2 gives 3, 1 - 5 gives 0
// and 5 + 7 gives 9. Progress and streak are set before Load because the waves fix their level
// there.
TEST_P(StreakLevels, EnemiesMirrorTheLineupAtTheStreakAdjustedCardLevel) {
    const StreakCase& c = GetParam();
    const UnitClass blue = MetaResourcesController::ClassesInSlots()[0];
    MetaResourcesController::CardProgress().Find(blue)->level = c.playerCardLevel;
    WinComboAdjuster::SetWinCombo(c.streak);
    auto level = MakeLevel();
    level->enemySpawns.push_back({0.0f, LaneName::Left, SlotColorEnum::Blue, 2, -1});
    Load(level);
    ASSERT_EQ(EnemiesOnLanes(), 1u);
    const auto& levels = BlorbCollectionController::Database().Find(blue)->CardLevels();
    EXPECT_EQ(Enemies()[0]->UnitData(), levels.at(size_t(c.expectedEnemyLevel)));
}

// The shipped catalogue's top card level is 9.
INSTANTIATE_TEST_SUITE_P(Streaks, StreakLevels,
                         ::testing::Values(StreakCase{2, 1, 3}, StreakCase{-5, 1, 0}, StreakCase{0, 4, 4},
                                           StreakCase{7, 5, 9},
                                           // Saved streaks at the int32 limits clamp instead of overflowing.
                                           StreakCase{INT32_MAX, 1, 9}, StreakCase{INT32_MIN, 0, 0}),
                         [](const ::testing::TestParamInfo<StreakCase>& info) {
                             // Test names may not contain a minus sign, so -5 becomes "minus5".
                             // The value is widened before negation because the negated INT32_MIN
                             // does not fit in 32 bits.
                             const auto n = [](int v) {
                                 return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -int64_t{v} : v);
                             };
                             return "streak_" + n(info.param.streak) + "_card_" + n(info.param.playerCardLevel);
                         });

// A lineup at the top card level still feels the streak: the waves come sooner.
TEST_F(RoundScene, PastTheTopCardLevelTheStreakBringsTheWavesSooner) {
    // Restores the shared pace on every way out of the test, including an early return from a
    // failed assertion.
    struct PaceGuard {
        ~PaceGuard() { EnemyPace::ResetForTests(); }
    } guard;
    EnemyPace pace;
    pace.leadByCardLevel = {1};
    // Applied once per level past the top: 8 + 1 + 2 = 11 is two above 9, so 4 s shrinks to 4 ×
    // 0.5 × 0.5 = 1 s and enemies are due at 1 s and 2 s.
    pace.delayScalePerCardLevelPast = 0.5f;
    EnemyPace::SetActive(pace);
    const UnitClass blue = MetaResourcesController::ClassesInSlots()[0];
    MetaResourcesController::CardProgress().Find(blue)->level = 8;
    WinComboAdjuster::SetWinCombo(2);  // 8 + lead 1 + streak 2: two card levels past the top
    auto level = MakeLevel();
    level->enemySpawns.push_back({4.0f, LaneName::Mid, SlotColorEnum::Blue, 1, -1});
    Load(level);
    SpawnCounter counter;
    const std::vector<std::pair<float, size_t>> expected = {{0.99f, 0}, {1.01f, 1}, {1.99f, 1}, {2.01f, 2}};
    float t = 0.0f;
    for (const auto& [at, count] : expected) {
        for (; t + 0.005f < at; t += 0.01f) {
            tw.StepWith(0.01f);
            counter.Observe(Enemies());
        }
        EXPECT_EQ(counter.count, count) << "at " << at << " s: a quarter of the authored 4 s";
    }
    ASSERT_FALSE(Enemies().empty());
    const auto& cards = BlorbCollectionController::Database().Find(blue)->CardLevels();
    EXPECT_EQ(Enemies()[0]->UnitData(), cards.back()) << "at the top card level";
}

TEST_F(RoundScene, ANewSetOfWavesReplacesTheRunningOnesAndAStreakChangeLeavesThemAlone) {
    auto level = MakeLevel();
    level->enemySpawns.push_back({1.0f, LaneName::Left, SlotColorEnum::Blue, 1, -1});
    Load(level);
    WinComboAdjuster::SetWinCombo(4);
    // 101 steps make 1.01 s, just past the first spawn and well short of the second at 2 s.
    tw.StepWith(0.01f, 101);
    ASSERT_EQ(EnemiesOnLanes(), 1u);
    EXPECT_EQ(Enemies()[0]->UnitData(), round->AvailableUnits()[0]) << "card level fixed when the waves were set";
    SpawnCounter counter;
    counter.Observe(Enemies());
    round->SetEnemySpawns({});
    // Another 3 s would bring three more enemies if the old wave were still running; the counter
    // already holds the first one, so it must stay at 1.
    for (int i = 0; i < 300; ++i) {
        tw.StepWith(0.01f);
        counter.Observe(Enemies());
    }
    EXPECT_EQ(counter.count, 1u);
    EXPECT_TRUE(round->EnemySpawnSeqs().empty());
}

TEST_F(RoundScene, EndLevelWipesTheBoardPurgesUnitsAndStopsTheWaves) {
    auto level = MakeLevel(50);
    level->enemySpawns.push_back({0.0f, LaneName::Mid, SlotColorEnum::Blue, 1, -1});
    level->enemySpawns.push_back({0.5f, LaneName::Mid, SlotColorEnum::Blue, 1, -1});
    Load(level);
    ASSERT_TRUE(round->TryBuyRandomUnit());
    round->EndLevel();
    // One second runs past the 0.5 s delay of the second wave, so a wave that survived EndLevel
    // would put an enemy on the lane.
    tw.StepWith(0.01f, 100);
    EXPECT_EQ(EnemiesOnLanes(), 0u);
    // The first empty cell is the corner cell again, so no bought unit is left standing there.
    EXPECT_EQ(board->GetFirstEmptyCell(), board->_cells(0, 0).Get());
    EXPECT_TRUE(round->EnemySpawnSeqs().empty());
}

}  // namespace
