// The chest slots and a chest opening as a phone-sized off-screen window
// draws them: each shot must show its widgets where they stand, in their
// colours. Set GUMBRAWL_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/FileTime.h"
#include "engine/ui/RectTransform.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "game/meta/UnitCardVisual.h"
#include "tests/game/support/BootToMainMenu.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;
using testing_support::Gold;
using testing_support::Greenish;
using testing_support::RectOf;
using testing_support::Rgb;
using testing_support::ScreenshotImage;
using testing_support::White;

namespace {

// The bounds are strict and leave out the lighter gold and white. A fill pixel such as (230, 170,
// 40) passes, and so would a few of the brightest wood tones, so Amber is only sampled inside the
// timer's own rectangle.
bool Amber(Rgb c) { return c.r > 200 && c.g > 140 && c.g < 215 && c.b < 90; }  // the timer's fill
// Brown needs red well above green: (180, 110, 50) passes because 180 > 150, while (150, 130, 40)
// fails because 150 is not above 170. The upper limits keep out white and bright gold.
bool Wood(Rgb c) { return c.r > 120 && c.r < 235 && c.g > 55 && c.g < 150 && c.b < 80 && c.r > c.g + 40; }
// Tests the sum, not each channel: it must exceed 645, an average of 215. (255, 255, 140) adds up
// to 650 and still counts as light.
bool Light(Rgb c) { return c.r + c.g + c.b > 3 * 215; }

// The part of `r` between fractions a and b of its width.
UiRect Columns(const UiRect& r, float a, float b) {
    // The height is kept whole. For a rectangle from x 100 to 300, a = 0.08 and b = 0.58 give x
    // 116 to 216.
    return {{r.min.x + r.width() * a, r.min.y}, {r.min.x + r.width() * b, r.max.y}};
}

// Boots the real game to its main menu in an off-screen window under a fixed wall clock. Tests
// write the save directly, let the menu rebuild from it, step enough frames for the animations and
// then measure colours in the rectangles of the live widgets.
class ChestShots : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so machines without a GL context
        // report these tests as skipped, not failed. TearDown still runs.
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        flow_test::BootToMainMenu(*window.window, world, folder);
        if (HasFatalFailure()) return;
    }
    // The path is static and outlives the fixture, so it is emptied before the next test can
    // inherit it.
    void TearDown() override { SaveController::_strSavepath.clear(); }
    void Step(int frames = 1) { testing_support::StepWindow(*window.window, world, frames); }
    std::unique_ptr<ScreenshotImage> Take(const std::string& name) {
        auto shot = testing_support::TakeScreenshot(*window.window, world, folder.path(), name);
        // Only an expectation: a shot of the wrong width is still returned, and callers check ok()
        // themselves before reading pixels. The card bounds further down rely on the same 540.
        EXPECT_EQ(shot->w, 540);
        return shot;
    }
    static SaveGame& save() { return SaveController::Instance()->Save(); }
    static ChestSlot* slot(int i) { return ChestsController::Instance()->Slot(i); }
    // Chests in slots 0..2, slot 1 started `ago`; the menu opens on them.
    void ShowSlots(std::chrono::seconds ago) {
        // Stops before slot 3, which the first test uses as its empty slot.
        for (size_t i = 0; i < 3; ++i) save().chests[i] = *BlorbCollectionController::DefaultChest();
        save().chestSlotOpening = 1;
        // Counted back from the fixed clock, so the elapsed time is exactly `ago` however long the
        // boot took.
        save().timeChestStarted = ToFileTime(now - ago);
        GameObject* panel = ChestsController::Instance()->gameObject();
        // The save was changed behind the menu's back. Switching the panel off and on makes the
        // slots read it again.
        panel->SetActive(false);
        panel->SetActive(true);
        Step(75);  // the other chests have dimmed
    }

    testing_support::OffscreenWindow window;
    flow_test::TempFolder folder;
    SystemTimePoint now = SystemTimePoint(std::chrono::seconds(1767225600));
    // The lambda reads `now` through this on each call, so `now` has to be declared above it. The
    // world comes last and is therefore destroyed first, while the clock, folder and window still
    // exist.
    ScopedClockSource clock{[this] { return now; }};
    World world;
};

TEST_F(ChestShots, TheSlotsShowLockedUnlockingAndEmptyChests) {
    ShowSlots(std::chrono::minutes(10));
    auto shot = Take("chest-slots");
    ASSERT_TRUE(shot->ok());

    const UiRect unlockingChest = RectOf(slot(1)->chestImage.Get());
    EXPECT_GT(shot->Share(unlockingChest, Wood), 0.25f) << "the unlocking chest in full colour";
    EXPECT_GT(shot->Count(unlockingChest, Gold), 80) << "with its gold bands";
    const UiRect timer = RectOf(slot(1)->timerFillable.Get());
    // Ten of fifteen minutes fill 0.667 of the bar. One strip ends at 0.58 and the other starts at
    // 0.75, so neither touches the edge of the fill, and the rounded-off margins leave room for
    // small drawing differences. The share asked for is low because the time text covers part of
    // the fill.
    EXPECT_GT(shot->Share(Columns(timer, 0.08f, 0.58f), Amber), 0.3f) << "two thirds of the bar filled";
    EXPECT_EQ(shot->Count(Columns(timer, 0.75f, 0.95f), Amber), 0) << "and no more";
    EXPECT_GT(shot->Count(timer, White), 40) << "0:05:00 on it";
    const UiRect openNow = RectOf(slot(1)->openNowButton.Get());
    EXPECT_GT(shot->Share(openNow, Greenish), 0.4f) << "the open-now button";
    EXPECT_GT(shot->Count(openNow, White), 60) << "reads 300";
    EXPECT_GT(shot->Count(RectOf(slot(1)->openNowCoinGO.Get()), Gold), 60) << "beside a coin";

    for (int dimmed : {0, 2}) {
        const UiRect chest = RectOf(slot(dimmed)->chestInactiveImage.Get());
        EXPECT_LT(shot->Share(chest, Wood), 0.05f) << "slot " << dimmed << " is dimmed";
        // A looser test than Wood: any warm tint will do. Together with the check above it tells a
        // faded chest from a full-coloured one and from one that is not drawn at all.
        EXPECT_GT(shot->Share(chest, [](Rgb c) { return c.r > c.b + 20; }), 0.2f) << "but its chest still shows";
        EXPECT_GT(shot->Count(RectOf(slot(dimmed)->closedForText.Get()), White), 60) << "15 MIN";
    }
    const UiRect empty = RectOf(slot(3));
    EXPECT_EQ(shot->Count(empty, Wood), 0) << "no chest in the empty slot";
    // Strong blue with middling red. The cap of 200 on red keeps white text from counting as the
    // caption.
    EXPECT_GT(shot->Count(empty, [](Rgb c) { return c.b > 150 && c.r > 120 && c.r < 200; }), 60) << "its caption";
}

TEST_F(ChestShots, AnUnlockedChestIsFreeWithoutATimer) {
    // Twenty minutes is past the fifteen the chest needs, so the slot must have switched from a
    // price and a bar to the free button.
    ShowSlots(std::chrono::minutes(20));
    auto shot = Take("chest-free");
    ASSERT_TRUE(shot->ok());
    const UiRect openNow = RectOf(slot(1)->openNowButton.Get());
    EXPECT_GT(shot->Share(openNow, Greenish), 0.4f);
    EXPECT_GT(shot->Count(openNow, White), 80) << "FREE";
    const UiRect timerArea = RectOf(slot(1)->timerFillable.Get());
    EXPECT_EQ(shot->Count(timerArea, Amber), 0) << "no timer bar";
}

TEST_F(ChestShots, AnOpenedChestShowsItsGoldAndCards) {
    // A fixed seed gives the same rewards, and so the same picture, on every run.
    Random::InitState(11);
    ChestConfiguration chest = *BlorbCollectionController::DefaultChest();
    // Equal ends leave the draw no choice: three card types, as the count below requires. The
    // chest is a copy, so the default one keeps its own range.
    chest.cardTypesGainedRange = {3, 3};
    ChestOpenScreen* open = ChestsController::Instance()->openScreen.Get();
    open->OpenChest(chest);
    Step(20);  // a third of a second: the chest is on its way up
    auto sliding = Take("chest-opening-slide");
    ASSERT_TRUE(sliding->ok());
    // Kept by value from the moving chest, because the final height is compared with it after the
    // reveal.
    const UiRect chestMidway = RectOf(open->_chestImage.Get());
    EXPECT_GT(sliding->Share(chestMidway, Wood), 0.2f) << "the closed chest on its way up";
    EXPECT_EQ(sliding->Count(RectOf(open->_currencyRootGO.Get()), Gold), 0) << "no gold yet";

    Step(190);  // the reveal has ended
    auto shot = Take("chest-opening");
    ASSERT_TRUE(shot->ok());
    const UiRect chestRect = RectOf(open->_chestImage.Get());
    EXPECT_GT(chestRect.min.y, chestMidway.min.y + 50) << "the chest has risen";
    // The middle 40 percent of the width and a band from 58 to 72 percent of the height. On a
    // chest 200 by 100 that is x 60 to 140 and y 58 to 72, measured from its lower left corner.
    const UiRect coins = {{chestRect.min.x + chestRect.width() * 0.3f, chestRect.min.y + chestRect.height() * 0.58f},
                          {chestRect.min.x + chestRect.width() * 0.7f, chestRect.min.y + chestRect.height() * 0.72f}};
    EXPECT_GT(shot->Share(coins, Gold), 0.5f) << "open, with its coins";
    EXPECT_GT(shot->Count(RectOf(open->_goldField.Get()), Gold), 100) << "the gold won";
    // Fatal, because with no cards the loop below would check nothing and pass.
    ASSERT_EQ(open->CurrentCards().size(), 3u);
    for (const auto& card : open->CurrentCards()) {
        const UiRect r = RectOf(card.Get());
        EXPECT_GT(r.min.x, 0.0f);
        EXPECT_LT(r.max.x, 540.0f) << "on the screen";
        // A thin strip just inside the left edge, where the card's own face shows and not its
        // picture or text.
        EXPECT_GT(shot->Share(Columns(r, 0.02f, 0.06f), Light), 0.5f) << "a light card";
        EXPECT_GT(shot->Count(RectOf(card->GetComponent<UnitCardVisual>()->_partsText.Get()), White), 10)
            << "its parts";
    }
}

}  // namespace
