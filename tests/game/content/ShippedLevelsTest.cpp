// Content regression: every shipped level stays winnable for a new player. The
// good bot plays each level from a fresh profile (card level 0, streak 0) with
// ten fixed seeds and must win at least half of them. The balance report
// measures the full rates; this only catches a level that content changes broke.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "game/GameEntry.h"
#include "game/bot/Bot.h"
#include "game/content/BootScene.h"
#include "game/core/SaveController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Starter.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {

using namespace gumbrawl;

constexpr int kSeeds = 10;
constexpr int kWinsNeeded = 5;
// A coarser step than the game's keeps the check quick; the bot's drags keep their pace.
constexpr float kStep = 1.0f / 30.0f;

// One round of `levelIndex` on a new game; true when the bot won it.
bool GoodBotWins(size_t levelIndex, uint64_t seed) {
    flow_test::TempFolder dir;
    WinComboAdjuster::ResetForTests();
    testing_support::TestWorld tw(kStep);
    GameOptions options;
    options.dataDir = dir.path();
    options.seed = seed;
    BootGame(tw.world(), options);
    auto* starter = engine::FindFirstObjectOfType<Starter>();
    starter->isOverloadedStart = true;
    starter->level = LevelManager::Instance()->Levels().at(levelIndex);
    Bot bot(tw.world(), {.seed = seed, .rounds = 1, .skill = BotSkill::Good});
    // Rounds end within five game minutes; the budget only stops a stuck game.
    for (int i = 0; i < int(6 * 60 / kStep) && !bot.Done(); ++i) {
        bot.BeforeStep();
        tw.Step();
    }
    engine::SetPersistentDataPathOverride(std::nullopt);
    SaveController::_strSavepath.clear();
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(bot.Done()) << "seed " << seed << ": the round did not end";
    return bot.Done() && bot.Results().at(0).victory;
}

class ShippedLevel : public ::testing::TestWithParam<size_t> {};

TEST_P(ShippedLevel, TheGoodBotWinsHalfOfTenFreshRounds) {
    int wins = 0;
    std::string record;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        const bool won = GoodBotWins(GetParam(), seed);
        wins += won ? 1 : 0;
        record += won ? 'W' : 'L';
    }
    EXPECT_GE(wins, kWinsNeeded) << "seeds 1.." << kSeeds << ": " << record;
}

std::vector<size_t> ShippedLevelIndices() {
    std::vector<size_t> out(BootGameData().levels.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = i;
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedLevelIndices()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return BootGameData().levels.at(info.param)->id;
                         });

}  // namespace
