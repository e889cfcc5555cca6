// Whole rounds of the real game, booted as the program boots it and played
// through the pointer by the bot: main menu, level load behind the loading
// screen, opponent search, the round, its end screen and the next step.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameEntry.h"
#include "game/bot/Bot.h"
#include "game/core/SaveController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Starter.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/ui/GlobalUIManager.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {

using namespace gumbrawl;

// Every RoundFlow test boots its own game over a temporary folder, steps it frame by frame and
// then checks live objects, the save file and the analytics log. Members are destroyed in reverse
// order, so the world goes before the folder that holds its files.
class RoundFlow : public ::testing::Test {
protected:
    flow_test::TempFolder dir;
    testing_support::TestWorld tw;
    std::vector<GameSceneState> states;

    // A new game whose saved level sequence starts with `sequence`, with a
    // winning streak of `winCombo` behind it (it makes the enemies stronger).
    void Boot(const std::vector<int>& sequence, int winCombo = 0) {
        SaveGame save = SaveGame::NewGame();
        save.levelSequence = sequence;
        save.winCombo = winCombo;
        // The save has to be on disk before BootGame runs, since the booted game takes its level
        // sequence and streak from it.
        dir.Write("save", save.ToJSON());
        WinComboAdjuster::ResetForTests();
        GameOptions options;
        options.dataDir = dir.path();
        options.seed = 7;
        BootGame(tw.world(), options);
        // The listener is added after BootGame returns, so `states` holds what the later steps
        // bring about; a test that expects MainMenu first relies on the menu being entered during
        // those steps.
        GamestateController::Instance()->OnStateChanged.Add([this](GameSceneState s) { states.push_back(s); });
    }
    // Puts back process-wide state that would otherwise leak into the next test: the data path,
    // the save path and the time scale, which a round that ended in victory leaves at 0.
    void TearDown() override {
        engine::SetPersistentDataPathOverride(std::nullopt);
        SaveController::_strSavepath.clear();
        engine::Time::SetTimeScale(1.0f);
    }

    // Plays until the bot has finished its rounds (false when the budget ran out).
    bool Play(Bot& bot, double gameMinutes = 10.0) {
        // Counts 60 steps to a game second, so the default 10 minutes allow 36000 steps before
        // Play gives up.
        const int frames = int(gameMinutes * 60.0 * 60.0);
        for (int i = 0; i < frames && !bot.Done(); ++i) {
            // The bot acts ahead of the step so that the same frame can process its input.
            bot.BeforeStep();
            tw.Step();
        }
        return bot.Done();
    }
    // Clicks the centre of the named button's screen rectangle instead of calling its handler, so
    // the button must really be reachable by the pointer. If several buttons under `root` share
    // the name, the last one found is used. A failed assertion here returns from Press alone; the
    // calling test carries on and fails at its next wait.
    void Press(engine::GameObject* root, const std::string& name) {
        engine::Button* button = nullptr;
        for (auto* b : root->GetComponentsInChildren<engine::Button>(false))
            if (b->gameObject()->name() == name) button = b;
        ASSERT_NE(button, nullptr) << name;
        tw.Click(dynamic_cast<engine::RectTransform*>(button->transform())->screenRect().center());
    }
    SaveGame SavedOnDisk() {
        std::ifstream in(dir / "save");
        return SaveGame::FromJSON(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Reads one JSON object per line. A missing file gives an empty list, while a malformed line
    // throws from the parser and fails the test.
    std::vector<nlohmann::json> Analytics() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static nlohmann::json Event(const std::string& name, int level, int attempts) {
        return {{"event", name}, {"level", level}, {"attempts", attempts}};
    }
    // Cuts the log down to lines that carry a level, and those to the three fields Event() builds,
    // so whole lists compare with ==. Such a line must also have "event" and "attempts", because
    // the const lookup requires the key to exist.
    static std::vector<nlohmann::json> LevelEvents(const std::vector<nlohmann::json>& lines) {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines)
            if (l.contains("level"))
                out.push_back({{"event", l["event"]}, {"level", l["level"]}, {"attempts", l["attempts"]}});
        return out;
    }
};

TEST_F(RoundFlow, TheFirstLevelIsWonThroughThePointerAndTheNextOneStarts) {
    // The sequence holds zero-based level indexes, while bot results and analytics count from one:
    // index 0 is reported as level 1, and the next level is index 1 here but level 2 in the
    // events.
    Boot({0, 1});
    Bot bot(tw.world(), {.seed = 7, .rounds = 1});
    ASSERT_TRUE(Play(bot));
    ASSERT_EQ(bot.Results().size(), 1u);
    EXPECT_EQ(bot.Results()[0].level, 1);
    EXPECT_TRUE(bot.Results()[0].victory);
    EXPECT_EQ(states, std::vector<GameSceneState>({GameSceneState::MainMenu, GameSceneState::BoardGame}));

    auto* hud = GameWithBoardUI::Instance();
    EXPECT_TRUE(hud->victoryScreen->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // One more frame runs before the save file is read back, although game time stands still on
    // the victory screen.
    tw.Step();
    const SaveGame saved = SavedOnDisk();
    EXPECT_EQ(saved.lastCompletedLevel, 0);
    EXPECT_EQ(saved.attempts, 0);
    EXPECT_EQ(saved.winCombo, 1);
    EXPECT_TRUE(saved.chests[0].has_value()) << "the default chest in the first slot";

    Press(hud->victoryScreen.Get(), "NextLevel");
    ASSERT_TRUE(tw.StepUntil([] { return LevelManager::Instance()->CurrentLevelInt() == 1; }, 600));
    // The level index changes before the round is playable, so this second wait looks for starting
    // money and for walls that can take damage.
    ASSERT_TRUE(tw.StepUntil(
        [] {
            return GameWithBoardController::Instance()->Money() > 0.0f &&
                   !GameWithBoardController::Instance()->IsWallDamageForbidden();
        },
        1200));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The attempt count starts again after a win: level 2 opens with attempt 1, whereas the defeat
    // test below expects 2.
    EXPECT_EQ(LevelEvents(Analytics()),
              std::vector<nlohmann::json>(
                  {Event("level_start", 1, 1), Event("level_won", 1, 1), Event("level_start", 2, 1)}));
}

TEST_F(RoundFlow, EscOnTheVictoryLeavesForTheMenuWithoutOpeningTheSettings) {
    Boot({0, 1});
    Bot bot(tw.world(), {.seed = 7, .rounds = 1});
    ASSERT_TRUE(Play(bot));
    auto* hud = GameWithBoardUI::Instance();
    ASSERT_TRUE(hud->victoryScreen->activeInHierarchy());
    tw.world().input().back = true;
    // A single step has to both close the victory screen and leave the settings shut; the change
    // to the main menu may take up to 600 more.
    tw.Step();
    EXPECT_FALSE(hud->victoryScreen->activeInHierarchy());
    EXPECT_FALSE(GlobalUIManager::Instance()->settingsScreenBoard->activeInHierarchy()) << "no settings over it";
    EXPECT_TRUE(tw.StepUntil(
        [] { return GamestateController::Instance()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 600));
}

TEST_F(RoundFlow, AHardLevelIsLostRetryMovesOnAndTheMenuButtonLeavesTheRound) {
    // A long winning streak puts the enemies at the top card level: too strong for a new profile.
    Boot({10, 2}, 20);
    Bot bot(tw.world(), {.seed = 7, .rounds = 1});
    ASSERT_TRUE(Play(bot));
    ASSERT_EQ(bot.Results().size(), 1u);
    EXPECT_EQ(bot.Results()[0].level, 11);
    EXPECT_FALSE(bot.Results()[0].victory);
    auto* hud = GameWithBoardUI::Instance();
    EXPECT_TRUE(hud->defeatScreen->activeInHierarchy());
    tw.Step();
    const SaveGame saved = SavedOnDisk();
    EXPECT_EQ(saved.lastCompletedLevel, -1);
    EXPECT_EQ(saved.attempts, 1);
    EXPECT_EQ(saved.winCombo, 0) << "a defeat ends the winning streak";
    EXPECT_FALSE(saved.chests[0].has_value());

    Press(hud->defeatScreen.Get(), "Retry");
    // Retry does not replay index 10. It goes on to the second entry of the sequence, index 2,
    // which the analytics list as level 3.
    ASSERT_TRUE(tw.StepUntil([] { return LevelManager::Instance()->CurrentLevelInt() == 2; }, 600));
    ASSERT_TRUE(tw.StepUntil([] { return !GameWithBoardController::Instance()->IsWallDamageForbidden(); }, 1200));
    EXPECT_EQ(LevelManager::Instance()->Attempts(), 2) << "a defeat keeps counting the attempts";

    // Leave through the settings screen's way home: the HUD's menu path.
    hud->ClickMenu();
    ASSERT_TRUE(tw.StepUntil(
        [] { return GamestateController::Instance()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 600));
    EXPECT_TRUE(GameWithBoardController::Instance()->EnemySpawnSeqs().empty());
    EXPECT_EQ(LevelEvents(Analytics()),
              std::vector<nlohmann::json>(
                  {Event("level_start", 11, 1), Event("level_losed", 11, 1), Event("level_start", 3, 2)}));
}

TEST_F(RoundFlow, TheDirectStartGoesStraightIntoItsLevel) {
    Boot({});
    auto* starter = engine::FindFirstObjectOfType<Starter>();
    ASSERT_NE(starter, nullptr);
    // Boot takes no step, so the starter can still be switched here, before the first frame
    // decides between the menu and a level.
    starter->isOverloadedStart = true;
    starter->level = LevelManager::Instance()->Levels()[3];
    ASSERT_TRUE(tw.StepUntil([] { return !GameWithBoardController::Instance()->AvailableUnits().empty(); }, 600));
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelInt(), 3);
    // MainMenu must be absent from the list: the direct start skips the menu instead of passing
    // through it.
    EXPECT_EQ(states, std::vector<GameSceneState>({GameSceneState::BoardGame}));
    EXPECT_EQ(GameWithBoardController::Instance()->Money(),
              float(LevelManager::Instance()->Levels()[3]->startingMoney));
}

TEST_F(RoundFlow, MoneyComesInDuringARoundAndNotInTheMenuAfterIt) {
    Boot({0});
    auto* round = GameWithBoardController::Instance();
    ASSERT_TRUE(tw.StepUntil(
        [] { return GamestateController::Instance()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 600));
    LevelManager::Instance()->ConinueFromSaved();
    ASSERT_TRUE(tw.StepUntil([round] { return !round->AvailableUnits().empty(); }, 1200));
    const float start = round->Money();
    // Waits one income interval plus 0.1 s, so the tick falls clearly inside the wait and not on
    // its edge.
    tw.StepSeconds(GlobalConsts::incomeTicktime + 0.1);
    ASSERT_GT(round->Money(), start) << "the income runs during the round";

    GameWithBoardUI::Instance()->ClickMenu();
    ASSERT_TRUE(tw.StepUntil(
        [] { return GamestateController::Instance()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 600));
    int changes = 0;
    // Counting notifications as well as comparing the amount also catches a tick that leaves the
    // money unchanged. The callback refers to the local `changes`, so it must be removed before
    // the test returns, because the round outlives that local.
    const engine::EventToken counter = round->OnMoneyChanged.Add([&changes](int32_t) { ++changes; });
    const float inMenu = round->Money();
    tw.StepSeconds(30.0);
    round->OnMoneyChanged.Remove(counter);
    EXPECT_EQ(round->Money(), inMenu);
    EXPECT_EQ(changes, 0) << "no income ticks while the menu shows";
}

TEST(RoundFlowBot, TheSameSeedPlaysTheSameRound) {
    // Each call builds a complete game with its own folder and world, and gives one seed to both
    // the game and the bot. Nothing may carry over between calls, or the second round could differ
    // from the first for reasons other than the seed.
    auto playOnce = [](uint64_t seed) {
        flow_test::TempFolder dir;
        SaveGame save = SaveGame::NewGame();
        save.levelSequence = {10, 1};
        dir.Write("save", save.ToJSON());
        WinComboAdjuster::ResetForTests();
        testing_support::TestWorld tw;
        GameOptions options;
        options.dataDir = dir.path();
        options.seed = seed;
        BootGame(tw.world(), options);
        Bot bot(tw.world(), {.seed = seed, .rounds = 1});
        for (int i = 0; i < 60 * 60 * 5 && !bot.Done(); ++i) {
            bot.BeforeStep();
            tw.Step();
        }
        // There is no fixture here to tidy up, so the lambda restores the same process-wide state
        // as RoundFlow::TearDown.
        engine::SetPersistentDataPathOverride(std::nullopt);
        SaveController::_strSavepath.clear();
        engine::Time::SetTimeScale(1.0f);
        return bot.Results();
    };
    const auto first = playOnce(21);
    const auto second = playOnce(21);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].victory, second[0].victory);
    // The duration is compared exactly, which is much stricter than the outcome: two rounds can
    // both be won and still have been played differently.
    EXPECT_EQ(first[0].gameSeconds, second[0].gameSeconds);
}

}  // namespace
