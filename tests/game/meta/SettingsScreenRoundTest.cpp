// The settings screen inside a level: the menu button reports the quit and
// goes to the menu; restart hides the screen and moves on to another level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "game/flow/LevelManager.h"
#include "game/meta/SettingsScreen.h"
#include "game/round/GameWithBoardController.h"
#include "tests/game/support/HudTestWorld.h"

using namespace gumbrawl;

namespace {

// Brings a saved game's level up and opens the settings screen over it. The world is a member, so
// its folder exists before SetUp redirects the data path to it.
struct InARound : ::testing::Test {
    void SetUp() override {
        engine::SetPersistentDataPathOverride(w.folder.path());
        ASSERT_TRUE(w.ready);
        auto* round = GameWithBoardController::Instance();
        // Added before the load is started, so that the first load is counted and a later 2 can
        // mean the restart.
        round->OnLevelLoaded.Add([this] { ++loads; });
        LevelManager::Instance()->ConinueFromSaved();
        // Stops as soon as the load has been counted; 3000 frames is just the limit before the
        // test fails.
        ASSERT_TRUE(w.tw.StepUntil([this] { return loads == 1; }, 3000));
        // The argument true includes switched-off objects, which is needed because the screen is
        // shown two lines further down.
        settings = w.ui()->settingsScreenBoard->GetComponentInChildren<SettingsScreen>(true);
        ASSERT_NE(settings, nullptr);
        w.ui()->ShowSettingsScreen(true, false);
    }
    void TearDown() override { engine::SetPersistentDataPathOverride(std::nullopt); }
    std::vector<nlohmann::json> Analytics() {
        std::vector<nlohmann::json> out;
        // A file that cannot be read counts as no events. Each line is parsed as its own JSON
        // value, and a broken line throws.
        std::istringstream in(engine::ReadWholeFile(w.folder / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    hud_test::HudWorld w;
    SettingsScreen* settings = nullptr;
    int loads = 0;
};

TEST_F(InARound, MenuReportsTheQuitWithTheLevelNumberThenGoesToTheMenu) {
    // Read before the click, since leaving changes the state it depends on. Index 0 is reported as
    // level 1.
    const int levelNumber = LevelManager::Instance()->CurrentLevelInt() + 1;
    settings->ClickMenu();
    const auto lines = Analytics();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"], "level_quit");
    EXPECT_EQ(lines.back()["level"], levelNumber);
    EXPECT_TRUE(w.tw.StepUntil(
        [] { return hud_test::HudWorld::states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 600));

    // From the menu itself nothing is reported.
    const size_t before = Analytics().size();
    settings->ClickMenu();
    // A few frames are run so that a report written late would still be counted.
    w.tw.Step(5);
    EXPECT_EQ(Analytics().size(), before);
}

TEST_F(InARound, RestartHidesTheScreenAndLoadsTheNextLevelOfTheSequence) {
    settings->ClickRestart();
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_TRUE(w.tw.StepUntil([this] { return loads == 2; }, 3000));
    EXPECT_EQ(hud_test::HudWorld::states()->CurrentGameSceneState(), GameSceneState::BoardGame);
}

}  // namespace
