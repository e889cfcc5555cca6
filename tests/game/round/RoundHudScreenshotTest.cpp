// The round HUD, the victory screen, the opponent search and the profile as a
// phone-sized off-screen window draws them: each shot must show its widgets
// where they stand, in their colours. Set GUMBRAWL_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/WindowBackend.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/meta/PlayerProfileCustomisation.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/IOScreen.h"
#include "game/ui/GlobalUIManager.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;

namespace {

using testing_support::Gold;
using testing_support::RectOf;
using testing_support::Rgb;
using Shot = testing_support::ScreenshotImage;
using testing_support::Greenish;
using testing_support::White;

// Red must lead both other channels by more than 80, which keeps white out: (220, 60, 50) passes,
// but (255, 255, 255) fails because 255 is not above 335.
bool Reddish(Rgb c) { return c.r > 180 && c.r > c.g + 80 && c.r > c.b + 80; }
// A narrow band around a light skin tone: (245, 205, 160) passes, white fails on its green of 255,
// and a strong yellow such as (255, 200, 40) fails on its low blue.
bool Skin(Rgb c) { return c.r > 230 && c.g > 180 && c.g < 230 && c.b > 130 && c.b < 190; }

// Boots the real scene into an off-screen window and waits for the main menu. Tests then bring up
// a screen, step a few frames, take a shot and count matching pixels inside widget rectangles.
class HudShots : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so a machine without GL reports a skip and
        // not a failure. TearDown still runs.
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        window->Attach(world);
        // Set before the boot scene is built, so that saves go to the temporary folder from the
        // start.
        SaveController::_strSavepath = (folder / "save").string();
        RegisterGame();
        BuildBootScene(world);
        if (!SaveController::Instance()) {
            world.BeginBuild();
            GameObject::Create("Saves")->AddComponent<SaveController>();
            world.EndBuild();
        }
        // Gives the boot at most 60 steps; the assertion after the loop tells arrival from running
        // out of steps.
        for (int i = 0; i < 60 && GamestateController::Instance()->CurrentGameSceneState() != GameSceneState::MainMenu;
             ++i)
            Step();
        ASSERT_EQ(GamestateController::Instance()->CurrentGameSceneState(), GameSceneState::MainMenu);
    }
    void TearDown() override { SaveController::_strSavepath.clear(); }
    void Step(int frames = 1) { testing_support::StepWindow(*window.window, world, frames); }
    std::unique_ptr<Shot> Take(const std::string& name) {
        auto shot = testing_support::TakeScreenshot(*window.window, world, folder.path(), name);
        EXPECT_EQ(shot->w, 540);
        return shot;
    }
    GameWithBoardUI* Hud() { return GameWithBoardUI::Instance(); }
    // The first level loaded as Play loads it, then a few values of our own.
    void EnterRound() {
        ASSERT_TRUE(flow_test::LevelLoadsAfter([] { LevelManager::Instance()->ConinueFromSaved(); }, [&] { Step(); }));
        Step(60);  // the HUD has faded in
        auto* round = GameWithBoardController::Instance();
        round->SetMoney(37.0f);
        // Healths are set as shares of the level's own maximum, rounded to whole points: a maximum
        // of 100 gives the enemy 64 and the player 80. The HUD test measures its bar against that
        // 64 %.
        round->SetEnemyHealth(static_cast<int>(std::lround(round->EnemyHealthMax() * 0.64)));
        round->SetPlayerHealth(static_cast<int>(std::lround(round->PlayerHealthMax() * 0.8)));
        Step(20);
    }

    // Declared first so that it is destroyed last: the world attached to this window is torn down
    // while the window still exists.
    testing_support::OffscreenWindow window;
    flow_test::TempFolder folder;
    World world;
};

TEST_F(HudShots, TheHudShowsBarsCountersAndTheBuyButton) {
    ASSERT_NO_FATAL_FAILURE(EnterRound());
    auto shot = Take("round-hud");
    ASSERT_TRUE(shot->ok());
    EXPECT_GT(shot->Colours(), 100u) << "not a blank frame";
    GameWithBoardUI* hud = Hud();
    const UiRect buy = RectOf(hud->buyButton.Get());
    // Asks for 40 % of the area and not all of it, because the price and caption cover part of the
    // button. A 100 by 50 button needs more than 2000 green pixels.
    EXPECT_GT(shot->Count(buy, Greenish), int(buy.width() * buy.height() * 0.4f)) << "a green buy button";
    EXPECT_GT(shot->Count(buy, White), 100) << "its price and caption";
    const UiRect enemy = RectOf(hud->enemyHealth.Get());
    // The two probes leave a gap around the expected edge at 64 %. On a bar 200 pixels wide, the
    // left one ends at 120, the fill at 128 and the right one starts at 132, so smoothing at the
    // edge cannot upset the count of zero.
    const UiRect enemyLeft{enemy.min, {enemy.min.x + enemy.width() * 0.6f, enemy.max.y}};
    const UiRect enemyRight{{enemy.min.x + enemy.width() * 0.66f, enemy.min.y}, enemy.max};
    EXPECT_GT(shot->Count(enemyLeft, Reddish), int(enemyLeft.width() * enemyLeft.height() * 0.4f)) << "64 % filled";
    EXPECT_EQ(shot->Count(enemyRight, Reddish), 0) << "and no more";
    EXPECT_GT(shot->Count(enemy, White), 80) << "the current/max label";
    EXPECT_GT(shot->Count(RectOf(hud->moneyField.Get()), Gold), 60) << "the money in gold";
}

TEST_F(HudShots, TheEndScreensAndTheSettingsShowTheirBannersAndButtons) {
    ASSERT_NO_FATAL_FAILURE(EnterRound());
    // The screen is shown directly, without winning a round, since this test is about the drawing
    // alone.
    Hud()->ShowVictory(true);
    Step(2);
    auto shot = Take("victory");
    ASSERT_TRUE(shot->ok());
    EXPECT_GT(shot->Colours(), 50u);
    GameObject* screen = Hud()->victoryScreen.Get();
    const UiRect banner =
        screen->transform()->Find("Card/Banner")->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(shot->Count(banner, Gold), int(banner.width() * banner.height() * 0.4f));
    // Dark lettering is found by channel sum: below 240 means an average under 80 per channel.
    EXPECT_GT(shot->Count(banner, [](Rgb c) { return c.r + c.g + c.b < 3 * 80; }), 200) << "VICTORY! on it";
    const UiRect next =
        screen->transform()->Find("Card/NextLevel")->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(shot->Count(next, Greenish), int(next.width() * next.height() * 0.4f));
    // Its margin: the middle holds the chest slots.
    const UiRect cardRect = screen->transform()->Find("Card")->gameObject()->transformAs<RectTransform>()->screenRect();
    // Samples one pixel 3 % in from the left edge at half height; on a card 300 wide that is 9
    // pixels in.
    const Rgb card = shot->At({cardRect.min.x + cardRect.width() * 0.03f, cardRect.center().y});
    EXPECT_GT(card.r + card.g + card.b, 3 * 200) << "a light card";

    // The victory screen is hidden first, so that it cannot cover or tint the defeat shot.
    Hud()->ShowVictory(false);
    Hud()->ShowDefeat(true);
    Step(2);
    auto defeat = Take("defeat");
    ASSERT_TRUE(defeat->ok());
    GameObject* lost = Hud()->defeatScreen.Get();
    const UiRect red = lost->transform()->Find("Card/Banner")->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(defeat->Count(red, Reddish), int(red.width() * red.height() * 0.4f));
    const UiRect retry =
        lost->transform()->Find("Card/Retry")->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(defeat->Count(retry, Greenish), int(retry.width() * retry.height() * 0.4f));

    Hud()->ShowDefeat(false);
    Hud()->ClickSettings();
    Step(2);
    auto settings = Take("settings");
    ASSERT_TRUE(settings->ok());
    GameObject* panel = GlobalUIManager::Instance()->settingsScreenBoard.Get();
    const UiRect close =
        panel->transform()->Find("Card/Close")->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(settings->Count(close, Greenish), int(close.width() * close.height() * 0.4f));
    const UiRect sound =
        panel->transform()->Find("Card/Sound")->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(settings->Count(sound, White), 100) << "SOUND ON";
}

TEST_F(HudShots, TheOpponentSearchAndTheProfileShowTheFaces) {
    // The panel is switched on by its path in the scene, and the profile is looked up after two
    // frames with the panel active.
    GlobalUIManager::Instance()
        ->mainMenuUIGO->transform()
        ->Find("MainMenuCanvas/ProfilePanel")
        ->gameObject()
        ->SetActive(true);
    Step(2);
    auto* profile = PlayerProfileCustomisation::Instance();
    ASSERT_NE(profile, nullptr);
    profile->ClickFace();
    Step(90);
    auto menu = Take("profile");
    ASSERT_TRUE(menu->ok());
    EXPECT_GT(menu->Count(RectOf(profile->iconImage.Get()), Skin), 300) << "the face is drawn";
    EXPECT_GT(menu->Count(RectOf(profile->iconChoosers[1].Get()), Skin), 200) << "so are the choices";

    // Enters the board state without loading a level; the search screen is then started by hand.
    GamestateController::Instance()->SetGameState(GameSceneState::BoardGame);
    Step();
    IOScreen* screen = world.FindFirstObjectOfType<IOScreen>();
    ASSERT_NE(screen, nullptr);
    // The test does not await the task. It holds it while 45 frames advance the search, then takes
    // the shot.
    Task<> show = screen->Show();
    Step(45);
    auto search = Take("opponent-search");
    ASSERT_TRUE(search->ok());
    EXPECT_GT(search->Count(RectOf(screen->playerIcon.Get()), Skin), 300);
    EXPECT_GT(search->Count(RectOf(screen->enemyIcon.Get()), Skin), 300);
    EXPECT_GT(search->Count(RectOf(screen->enemyName.Get()), White), 100) << "the opponent's name";
}

}  // namespace
