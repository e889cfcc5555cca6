// The first round's hint in the real boot scene: a new profile is shown buy,
// merge, lane and mine in order, each step moving on when it is done; it is
// shown once (stored in the settings), can be skipped, never reaches a profile
// that has played, loads from settings and saves written before it existed,
// and lets the pointer through to the round under it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/FirstRoundHint.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/lanes/Lane.h"
#include "tests/game/support/HudTestWorld.h"

using namespace gumbrawl;

namespace {

struct FirstRound : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(w.ready);
        engine::SetPersistentDataPathOverride(w.folder.path());
        engine::SettingsStore::ResetDefault();
    }
    void TearDown() override {
        engine::SettingsStore::ResetDefault();
        engine::SetPersistentDataPathOverride(std::nullopt);
    }
    static FirstRoundHint* hint() { return engine::World::Current().FindFirstObjectOfType<FirstRoundHint>(); }
    static GameWithBoardController* round() { return GameWithBoardController::Instance(); }
    // Into a round, until its HUD is in (the opponent search is over).
    void PlayARound() {
        int loads = 0;
        round()->OnLevelLoaded.Add([&loads] { ++loads; });
        LevelManager::Instance()->ConinueFromSaved();
        ASSERT_TRUE(w.tw.StepUntil([&] { return loads == 1; }, 3000));
        w.tw.StepSeconds(4.0);
        round()->OnLevelLoaded.Clear();
    }
    nlohmann::json SettingsOnDisk() const {
        return nlohmann::json::parse(engine::ReadWholeFile(w.folder / "settings.json").value_or("{}"));
    }
    UnitOnBoard* FirstBoardUnit() const {
        UnitGenerator* units = UnitGenerator::Instance();
        for (const auto& child : units->rootForBoardUnits->children())
            if (auto* unit = child->GetComponent<UnitOnBoard>(); unit && !child->destroying()) return unit;
        return nullptr;
    }
    hud_test::HudWorld w;
};

TEST_F(FirstRound, ANewProfileIsShownEachStepInTurnAndOnlyOnce) {
    PlayARound();
    ASSERT_NE(hint(), nullptr);
    ASSERT_TRUE(hint()->IsRunning());
    EXPECT_TRUE(hint()->overlay->activeInHierarchy());
    EXPECT_EQ(hint()->Step(), FirstRoundHintStep::Buy);
    EXPECT_EQ(hint()->caption->text, FirstRoundHint::CaptionOf(FirstRoundHintStep::Buy));

    // Through the pointer: the buy button under the hint still buys.
    const size_t before = UnitGenerator::Instance()->rootForBoardUnits->children().size();
    round()->SetMoney(1000.0f);
    w.Click(hud_test::HudWorld::hud()->buyButton->gameObject());
    w.tw.Step(2);
    EXPECT_GT(UnitGenerator::Instance()->rootForBoardUnits->children().size(), before) << "the hint took the press";
    EXPECT_EQ(hint()->Step(), FirstRoundHintStep::Merge);

    ASSERT_NE(FirstBoardUnit(), nullptr);
    FirstBoardUnit()->SetLevel(2);
    w.tw.Step(2);
    EXPECT_EQ(hint()->Step(), FirstRoundHintStep::Lane);
    EXPECT_EQ(hint()->caption->text, FirstRoundHint::CaptionOf(FirstRoundHintStep::Lane));

    // A unit left on a lane's input cell becomes a lane unit.
    BoardController* board = BoardController::Instance();
    ASSERT_TRUE(board->TryAddUnitToCell(FirstBoardUnit()->UnitData(), board->lanes[0]->inputCell.Get(), false));
    board->lanes[0]->CheckUnitDropped();
    w.tw.StepSeconds(0.3);
    EXPECT_EQ(hint()->Step(), FirstRoundHintStep::Mine);

    round()->MineUnitChanged(3);
    w.tw.Step(2);
    EXPECT_FALSE(hint()->IsRunning());
    EXPECT_FALSE(hint()->overlay->activeInHierarchy());
    EXPECT_EQ(SettingsOnDisk().value(FirstRoundHint::kDoneKey, 0), 1);

    hud_test::HudWorld::states()->SetGameState(GameSceneState::MainMenu);
    w.tw.Step(5);
    PlayARound();
    EXPECT_FALSE(hint()->IsRunning()) << "once only";
}

TEST_F(FirstRound, SkipEndsItForGoodAndKeepsTheOtherSettingsFromAnOlderFile) {
    // A settings file from before the hint: only the two switches.
    ASSERT_TRUE(engine::AtomicReplace(w.folder / "settings.json", R"({"SoundAllowed":1,"VibrationAllowed":0})"));
    engine::SettingsStore::ResetDefault();
    PlayARound();
    ASSERT_TRUE(hint()->IsRunning());
    hint()->Skip();
    EXPECT_FALSE(hint()->overlay->activeInHierarchy());
    const nlohmann::json settings = SettingsOnDisk();
    EXPECT_EQ(settings.value(FirstRoundHint::kDoneKey, 0), 1);
    EXPECT_EQ(settings.value("VibrationAllowed", -1), 0) << "the older values stay";
    EXPECT_EQ(settings.value("SoundAllowed", -1), 1);
}

TEST_F(FirstRound, AProfileThatHasPlayedNeverSeesIt) {
    struct Case {
        const char* what;
        int lastCompletedLevel, attempts;
    };
    for (const Case& c : {Case{"a level completed", 2, 0}, Case{"the first level tried before", -1, 2}}) {
        SCOPED_TRACE(c.what);
        hud_test::HudWorld::save().lastCompletedLevel = c.lastCompletedLevel;
        hud_test::HudWorld::save().attempts = c.attempts;
        EXPECT_FALSE(FirstRoundHint::IsWanted());
    }
    // An older save read from disk: the profile's own fields decide, nothing new is needed.
    hud_test::HudWorld::save().lastCompletedLevel = -1;
    hud_test::HudWorld::save().attempts = 0;
    EXPECT_TRUE(FirstRoundHint::IsWanted());
    hud_test::HudWorld::save().lastCompletedLevel = 4;
    PlayARound();
    EXPECT_FALSE(hint()->IsRunning());
    EXPECT_FALSE(hint()->overlay->activeInHierarchy());
}

}  // namespace
