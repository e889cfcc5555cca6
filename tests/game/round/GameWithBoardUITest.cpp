// The round HUD in the real boot scene: labels and bars, the floating gain,
// the end screens' buttons pressed where they are drawn, the settings button,
// showing and hiding with the stat labels, and the controller's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/flow/LevelManager.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/IOScreen.h"
#include "game/ui/UIHidableDisappearing.h"
#include "tests/game/support/HudTestWorld.h"

using namespace engine;
using namespace gumbrawl;

namespace {

// Calls and clicks the round's HUD, then reads back its texts, fills, alphas and active flags.
// Values reach the HUD in two ways: through its own setters, or through the controller's events,
// which it follows between Init and DeInit. The fixture enters the board game before each test;
// HudWithLevels adds recording hooks so that a button press can be traced to a level load without
// setting up a real round, and the last test starts from the menu's Play button instead. The time
// scale is global, so a test that sets it to 0 also sees it back at 1, by its own call or through
// the button under test.
struct Hud : ::testing::Test, hud_test::HudWorld {
    void SetUp() override {
        ASSERT_TRUE(ready);
        EnterBoardGame();
        ASSERT_NE(hud(), nullptr);
    }
    MoneyGainCrutch* gain() { return hud()->moneyGainText.Get(); }
    RectTransform* gainRect() { return gain()->gameObject()->transformAs<RectTransform>(); }
    float gainAlpha() { return gain()->Text->Text()->color.a; }
};

struct HealthCase {
    int current, max;
    const char* label;
    float fill;
};

TEST_F(Hud, HealthBarsShowCurrentOverMaximumAndTheirShare) {
    // The last row is the edge case: a maximum of 0 has to give an empty bar and not a division by
    // zero.
    const HealthCase cases[] = {{0, 100, "0/100", 0.0f},
                                {80, 100, "80/100", 0.8f},
                                {100, 100, "100/100", 1.0f},
                                {1, 3, "1/3", 1.0f / 3.0f},
                                {0, 0, "0/0", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        hud()->SetHealthPlayer(c.current, c.max);
        // The enemy gets the complement, so swapped bars would show: with 80 of 100 for the player
        // it reads 20/100.
        hud()->SetHealthEnemy(c.max - c.current, c.max);
        EXPECT_EQ(hud()->playerHealth->Text()->text, c.label);
        EXPECT_NEAR(hud()->playerHealth->FillAmount(), c.fill, 1e-6);
        EXPECT_NEAR(hud()->playerHealth->_fill->fillAmount, c.fill, 1e-6);
        const std::string enemy = std::to_string(c.max - c.current) + "/" + std::to_string(c.max);
        EXPECT_EQ(hud()->enemyHealth->Text()->text, enemy) << "the enemy bar is its own";
    }
}

TEST_F(Hud, CountersShowPlainDecimalDigits) {
    // Seven digits would reveal a thousands separator or an exponent, and the negative income
    // below has to keep its sign.
    hud()->SetMoney(1234567);
    hud()->SetIncome(-5);
    hud()->SetBuyCost(10);
    EXPECT_EQ(hud()->moneyField->Text()->text, "1234567");
    EXPECT_EQ(hud()->incomeField->Text()->text, "-5");
    EXPECT_EQ(hud()->buyButton->Text()->text, "10");
    hud()->SetIncomeProgress(0.25f);
    EXPECT_FLOAT_EQ(hud()->IncomeProgress(), 0.25f);
}

TEST_F(Hud, OnlyAGainFloatsUp) {
    hud()->ShowMoneyAddition(-10);
    hud()->ShowMoneyAddition(0);
    tw.Step();
    EXPECT_FALSE(gain()->gameObject()->activeSelf()) << "a purchase or no change shows nothing";
    hud()->ShowMoneyAddition(10);
    EXPECT_TRUE(gain()->gameObject()->activeSelf());
    EXPECT_EQ(gain()->Text->Text()->text, "+10");
}

TEST_F(Hud, ASecondGainRestartsTheFloatFromTheStartWithItsOwnText) {
    // Taken before the first gain, because the float moves this same rect and a restart has to
    // return exactly here.
    const glm::vec2 start = gainRect()->anchoredPosition;
    const float duration = gain()->duration;
    hud()->ShowMoneyAddition(10);
    tw.StepSeconds(duration * 0.5);
    const glm::vec2 midway = gainRect()->anchoredPosition;
    EXPECT_GT(midway.y, start.y + 1.0f) << "floating";
    EXPECT_LT(gainAlpha(), 0.99f) << "fading";

    hud()->ShowMoneyAddition(7);
    EXPECT_EQ(gain()->Text->Text()->text, "+7");
    EXPECT_EQ(gainRect()->anchoredPosition, start);
    EXPECT_FLOAT_EQ(gainAlpha(), 1.0f);
    // A quarter of the way after the restart has to lie below the halfway point. Had the first
    // float simply gone on, it would be at three quarters and above it.
    tw.StepSeconds(duration * 0.25);
    EXPECT_LT(gainRect()->anchoredPosition.y, midway.y) << "the float runs again from the start";
    EXPECT_GT(gainRect()->anchoredPosition.y, start.y);

    // Now 1.25 durations have passed since the restart, so the label rests at its full offset and
    // is fully transparent.
    tw.StepSeconds(duration);
    EXPECT_NEAR(gainRect()->anchoredPosition.y, start.y + gain()->offset.y, 1e-3);
    EXPECT_NEAR(gainAlpha(), 0.0f, 1e-4);
}

TEST_F(Hud, TheGainFloatsOnRealTimeWhileTheRoundIsFrozen) {
    // With scaled time at a standstill, the float can only finish if it counts unscaled time.
    Time::SetTimeScale(0.0f);
    hud()->ShowMoneyAddition(5);
    // The extra 0.05 seconds carry the float safely past its last frame.
    tw.StepSeconds(gain()->duration + 0.05);
    EXPECT_NEAR(gainAlpha(), 0.0f, 1e-4) << "no label left hanging over the end screen";
    Time::SetTimeScale(1.0f);
}

TEST(FillableTextInside, ReadsAndSetsWhicheverPartsItHas) {
    testing_support::TestWorld tw;
    auto* go = GameObject::Create<RectTransform>("Bar");
    auto* slider = go->AddComponent<Slider>();
    // A range that does not start at 0 tells value and share apart: a fill of 0.5 becomes 10 + 0.5
    // * 10 = 15.
    slider->minValue = 10.0f;
    slider->maxValue = 20.0f;
    auto* bar = go->AddComponent<FillableTextInside>();
    bar->_slider = slider;
    bar->SetFill(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 15.0f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);

    auto* image = go->AddComponent<Image>();
    image->type = ImageType::Filled;
    bar->_fill = image;
    bar->SetFill(0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f) << "both parts follow";
    // Only the slider is moved, so the two parts now disagree and the getter shows which one it
    // prefers.
    slider->SetNormalizedValue(0.9f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.2f) << "the image is read first";

    // With neither part present, setting a fill is harmless and reading it gives 0, not the 0.7
    // last asked for.
    bar->_fill = nullptr;
    bar->_slider = nullptr;
    bar->SetFill(0.7f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
}

TEST_F(Hud, TheMenuButtonOfTheVictoryScreenRestoresTimeBeforeTheSceneChange) {
    Time::SetTimeScale(0.0f);
    hud()->ShowVictory(true);
    tw.Step();
    std::vector<float> scaleAtStateChange;
    // Records the time scale at the moment of each state change. The first entry proves the order,
    // which a check after the click could not.
    states()->OnStateChanged.Add([&](GameSceneState) { scaleAtStateChange.push_back(Time::timeScale()); });

    Click(Child(hud()->victoryScreen.Get(), "Card/Menu"));
    ASSERT_FALSE(scaleAtStateChange.empty()) << "the press left the level";
    EXPECT_FLOAT_EQ(scaleAtStateChange.front(), 1.0f);
    EXPECT_FALSE(hud()->victoryScreen->activeSelf());
    EXPECT_FALSE(hud()->defeatScreen->activeSelf());
    // The main menu state may take some frames to arrive after the press, so it is waited for.
    EXPECT_TRUE(tw.StepUntil([&] { return states()->CurrentGameSceneState() == GameSceneState::MainMenu; }, 60));
}

TEST_F(Hud, EndScreensCloseTheSettingsScreenFirst) {
    // A real press opens the settings, so the test also covers the button's own wiring before it
    // checks the closing.
    Click(Child(hud()->gameObject(), "HudPanel/Settings"));
    ASSERT_TRUE(ui()->settingsScreenBoard->activeSelf()) << "the HUD's settings button opens the board's settings";
    hud()->ShowDefeat(true);
    EXPECT_FALSE(ui()->settingsScreenBoard->activeSelf());
    EXPECT_TRUE(hud()->defeatScreen->activeSelf());
    hud()->ShowDefeat(false);
    EXPECT_FALSE(hud()->defeatScreen->activeSelf());
}

struct DefeatCase {
    const char* name;
    int left, max;
    bool soClose;
    // Null means that the line must not mention remaining health, so the check is turned round for
    // that row.
    const char* figures;  // none: the line counts no health at all
};

TEST_F(Hud, TheDefeatLineFitsHowFarTheEnemyWallCameDown) {
    // A quarter left, 33 / 132 = 0.25, already counts as close, while 100 / 132, about 0.76, does
    // not. An untouched wall gets no figures at all.
    const DefeatCase cases[] = {{"untouched", 132, 132, false, nullptr},
                                {"dented", 100, 132, false, "100 of 132"},
                                {"a quarter left", 33, 132, true, "33 of 132"},
                                {"one left", 1, 132, true, "1 of 132"}};
    GameWithBoardController* round = hud()->controller.Get();
    ASSERT_NE(round, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Health is set on the controller and not on the HUD, because the defeat line takes its
        // figures from there when the screen is shown.
        round->SetEnemyHealthMax(c.max);
        round->SetEnemyHealth(c.left);
        hud()->ShowDefeat(true);
        const std::string line = Child(hud()->defeatScreen.Get(), "Card/Line")->GetComponent<Text>()->text;
        // Comparing the two booleans checks both directions: the phrase has to be there in close
        // cases and absent in the others.
        EXPECT_EQ(line.find("So close") != std::string::npos, c.soClose) << line;
        if (c.figures) {
            EXPECT_NE(line.find(c.figures), std::string::npos) << line;
        } else {
            EXPECT_EQ(line.find("health left"), std::string::npos) << line;
        }
        hud()->ShowDefeat(false);
    }
}

TEST_F(Hud, WithAllFourChestSlotsFullTheVictorySaysSoAndShowsTheFullSlots) {
    // A filled optional is an occupied slot, so after this loop the victory has nowhere to put its
    // chest.
    for (auto& slot : save().chests) slot = *flow_test::ShippedData().defaultChest;
    hud()->ShowVictory(true);
    tw.Step(5);
    GameObject* card = Child(hud()->victoryScreen.Get(), "Card");
    const std::string line = Child(card, "Line")->GetComponent<Text>()->text;
    EXPECT_EQ(line.find("A chest is yours"), std::string::npos) << line;
    EXPECT_NE(line.find("full"), std::string::npos) << line;
    for (int i = 0; i < 4; ++i) {
        GameObject* held = Child(card, "Slots/Slot" + std::to_string(i) + "/Chest");
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(held->activeInHierarchy()) << "slot " << i << " shows the chest it holds";
    }
    GameObject* full = Child(card, "Slots/Full");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->activeInHierarchy());
    hud()->ShowVictory(false);

    save().chests[3].reset();  // room again: the chest is on its way to slot 3
    // The same screen is shown a second time, so the card and full pointers found above remain
    // usable and stale texts or flags would be noticed.
    hud()->ShowVictory(true);
    tw.Step(5);
    EXPECT_NE(Child(card, "Line")->GetComponent<Text>()->text.find("A chest is yours"), std::string::npos);
    EXPECT_FALSE(full->activeInHierarchy());
    EXPECT_FALSE(Child(card, "Slots/Slot3/Chest")->activeInHierarchy()) << "empty until the chest lands";
    // Long enough for the chest to reach its slot; until then the slot is drawn empty.
    tw.StepSeconds(3.0);
    EXPECT_TRUE(Child(card, "Slots/Slot3/Chest")->activeInHierarchy()) << "landed";
}

// The boot scene's level manager, its loads ending at a stand-in round set-up:
// a press only has to start one.
struct RecordingHooks : LevelLoadHooks {
    void PurgeGameUnits() override {}
    void SetGameState(GameSceneState) override {}
    // Returning at once lets the load run on to SetUpRound without any scene work or waiting.
    Task<> LoadLevelSetting(const std::string&) override { co_return; }
    Task<> ShowOpponentSearch() override { co_return; }
    // Keeps the address and not a copy, so a test can check that it was handed the manager's very
    // own level object.
    void SetUpRound(const LevelData& level) override { started.push_back(&level); }
    void EndRound() override {}
    std::vector<const LevelData*> started;
};

struct HudWithLevels : Hud {
    void SetUp() override {
        // The base set-up comes first, since it enters the board game; the hooks are swapped only
        // afterwards, so they see just the loads a test starts.
        Hud::SetUp();
        levels = LevelManager::Instance();
        ASSERT_NE(levels, nullptr);
        ASSERT_FALSE(levels->Levels().empty());
        levels->hooks = hooks;
    }
    // Shared with the level manager, so the fixture can go on reading the record while the manager
    // uses the hooks.
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    LevelManager* levels = nullptr;
};

TEST_F(HudWithLevels, NextLevelAndRetryHideTheirScreenAndLoadTheNextLevel) {
    struct Case {
        const char* button;
        bool victory;
    };
    for (const Case c : {Case{"Card/NextLevel", true}, Case{"Card/Retry", false}}) {
        SCOPED_TRACE(c.button);
        GameObject* screen = c.victory ? hud()->victoryScreen.Get() : hud()->defeatScreen.Get();
        c.victory ? hud()->ShowVictory(true) : hud()->ShowDefeat(true);
        tw.Step();
        // Compared as a difference, because the second case runs with the first case's load
        // already recorded.
        const size_t before = hooks->started.size();
        Click(Child(screen, c.button));
        EXPECT_FALSE(screen->activeSelf());
        // The load is given a frame to get through the hooks before the record is read.
        tw.Step();
        ASSERT_EQ(hooks->started.size(), before + 1) << "one level load per press";
        EXPECT_EQ(hooks->started.back(), levels->CurrentLevel().get());
    }
}

TEST_F(Hud, HidingTakesTheStatLabelsAlongAndShowingFadesBack) {
    tw.world().BeginBuild();
    // Placed under the root for unit labels and not in the HUD panel, to show that hiding reaches
    // that root as well.
    auto* label = GameObject::Create<RectTransform>("Label", hud()->UnitUIRoot());
    label->AddComponent<Image>();
    auto* labelHidable = label->AddComponent<UIHidableDisappearing>();
    tw.world().EndBuild();
    tw.Step();

    // With true as the second argument the hiding is immediate: both objects are inactive without
    // a step. The call with false below fades instead.
    hud()->Show(false, true);
    EXPECT_FALSE(hud()->basicUIHidable->gameObject()->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    hud()->Show(true, false);
    EXPECT_TRUE(hud()->basicUIHidable->gameObject()->activeSelf());
    EXPECT_TRUE(label->activeSelf());
    tw.StepSeconds(hud()->basicUIHidable->transitionTime * 0.5);
    auto* money = hud()->moneyField->Text();
    EXPECT_GT(money->color.a, 0.05f);
    EXPECT_LT(money->color.a, 0.95f) << "fading in";
    // Waits for the longer of the two transitions, so both fades are over whichever one is slower.
    tw.StepSeconds(std::max(hud()->basicUIHidable->transitionTime, labelHidable->transitionTime));
    EXPECT_FLOAT_EQ(money->color.a, 1.0f);
}

TEST_F(Hud, FollowsTheControllerUntilDeInit) {
    auto* controller = GameWithBoardController::Instance();
    ASSERT_EQ(hud()->controller.Get(), controller);
    hud()->Init();
    hud()->Init();  // a second Init does not double the listeners
    // The events are raised directly with made-up numbers, so the HUD has to show what the event
    // carries and not what the controller holds.
    controller->OnMoneyChanged.Invoke(25);
    controller->OnIncomeChanged.Invoke(7);
    controller->OnUnitBuyCostChanged.Invoke(13);
    controller->OnPlayerHealthChanged.Invoke(40, 50);
    controller->OnEnemyHealthChanged.Invoke(90, 120);
    EXPECT_EQ(hud()->moneyField->Text()->text, "25");
    EXPECT_EQ(hud()->incomeField->Text()->text, "7");
    EXPECT_EQ(hud()->buyButton->Text()->text, "13");
    EXPECT_EQ(hud()->playerHealth->Text()->text, "40/50");
    EXPECT_EQ(hud()->enemyHealth->Text()->text, "90/120");

    hud()->DeInit();
    controller->OnMoneyChanged.Invoke(99);
    // The field keeps its last text: DeInit stops the updates but does not clear what is shown.
    EXPECT_EQ(hud()->moneyField->Text()->text, "25");

    // Hooked up again and then destroyed without DeInit, so destruction itself has to remove the
    // listeners before the two events below are raised.
    hud()->Init();
    Object::DestroyImmediate(hud()->gameObject());
    controller->OnMoneyChanged.Invoke(1);  // nobody left to call
    controller->OnEnemyHealthChanged.Invoke(1, 2);
    EXPECT_EQ(GameWithBoardUI::Instance(), nullptr);
}

TEST_F(Hud, ADisabledBuyButtonIgnoresPresses) {
    Button* buy = hud()->buyButton->Button();
    int presses = 0;
    // Counts what reaches onClick, so the result does not depend on money or on a purchase going
    // through.
    buy->onClick.AddListener([&] { ++presses; });
    hud()->SetBuyInteractable(false);
    Click(buy->gameObject());
    EXPECT_EQ(presses, 0);
    // The same click has to work now, which shows that the first one was stopped by the disabled
    // state and did not just miss the button.
    hud()->SetBuyInteractable(true);
    Click(buy->gameObject());
    EXPECT_EQ(presses, 1);
}

}  // namespace

namespace {

// Play pressed in the booted game: the level loads behind the opponent search,
// the round sets the HUD up, and the buy button spends through the controller.
TEST(BootedRound, PlayShowsTheSearchThenTheHudWhoseBuyButtonBuys) {
    // Builds the world without the Hud fixture, which would already have entered the board game.
    hud_test::HudWorld w;
    ASSERT_TRUE(w.ready);
    auto* round = GameWithBoardController::Instance();
    bool loaded = false;
    round->OnLevelLoaded.Add([&] { loaded = true; });
    w.Click(w.Child(w.ui()->mainMenuUIGO.Get(), "MainMenuCanvas/Play"));
    auto* screen = World::Current().FindFirstObjectOfType<IOScreen>();
    ASSERT_NE(screen, nullptr);
    bool searchShown = false;
    ASSERT_TRUE(w.tw.StepUntil(
        [&] {
            // The search screen is gone again by the time loading ends, so each poll looks at it
            // and the flag keeps the first sighting.
            searchShown |= screen->myHidable->gameObject()->activeInHierarchy();
            return loaded;
        },
        3000));
    EXPECT_TRUE(searchShown) << "the opponent search played before the round";
    GameWithBoardUI* hud = w.hud();
    EXPECT_TRUE(hud->basicUIHidable->gameObject()->activeSelf());
    const LevelData& level = *LevelManager::Instance()->CurrentLevel();
    // A round starts at full health, so current and maximum are the same number.
    const std::string health = std::to_string(level.playerMaxHealth) + "/" + std::to_string(level.playerMaxHealth);
    EXPECT_EQ(hud->playerHealth->Text()->text, health);
    EXPECT_EQ(hud->buyButton->Text()->text, "10");

    // Exactly the price, which has to be enough: 10 covers a cost of 10.
    round->SetMoney(10.0f);
    EXPECT_TRUE(hud->buyButton->Button()->interactable());
    w.tw.Step(30);  // the HUD's fade-in is over
    w.Click(hud->buyButton->gameObject());
    // The purchase takes 10 - 10 = 0 and raises the next price from 10 to 11, which in turn
    // disables the button.
    EXPECT_EQ(hud->moneyField->Text()->text, "0");
    EXPECT_EQ(hud->buyButton->Text()->text, "11");
    EXPECT_FALSE(hud->buyButton->Button()->interactable()) << "0 does not cover 11";
    w.Click(hud->buyButton->gameObject());
    EXPECT_EQ(round->UnitBuyCost(), 11) << "a press on the disabled button buys nothing";
}

}  // namespace
