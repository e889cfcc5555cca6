// The reward moments as a phone-sized off-screen window draws them, caught
// mid-way and at their end: the victory's chest flying into its slot (and
// the full row when there is no room), the defeat's wall, a chest opened from
// its slot bursting open and handing out its cards, an upgrade's burst and
// counts, an equip's pop on the platform. Each shot checks the colours that
// make the moment. Set GUMBRAWL_SHOT_DIR to keep the PNGs
// (GUMBRAWL_SHOT_SIZE=WxH for another window size).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/SaveController.h"
#include "game/flow/LevelManager.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "tests/game/support/BootToMainMenu.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;
using testing_support::RectOf;
using testing_support::Rgb;

namespace {

// The fallback is 540 x 960. sscanf writes straight into the two fields, so a value that matches
// in part changes only what it matched: "720" gives 720 x 960, and text that starts with no number
// leaves both defaults.
glm::ivec2 ShotSize() {
    glm::ivec2 size{540, 960};
    if (const char* s = std::getenv("GUMBRAWL_SHOT_SIZE")) std::sscanf(s, "%dx%d", &size.x, &size.y);
    return size;
}

// Brown such as (200, 150, 60) passes, since 200 is over 120 and over 60 + 60. Grey or white fails
// because red must lead blue by more than 60.
bool ChestColours(Rgb c) { return c.r > 120 && c.r > c.b + 60; }  // the chest's wood and gold
// Red has to lead both other channels by more than 80, so (220, 60, 50) counts while a gold (230,
// 180, 60) does not.
bool Reddish(Rgb c) { return c.r > 180 && c.r > c.g + 80 && c.r > c.b + 80; }
// Needs bright red and green with little blue: (255, 210, 90) counts, white fails on blue.
bool Sparkle(Rgb c) { return c.r > 220 && c.g > 170 && c.b < 140; }
// The middle part of a rectangle (a share of its size around its centre).
UiRect Inner(const UiRect& r, float share) {
    // With a share of 0.6 a 100 x 100 rectangle gives a half size of 30, so the middle 60 x 60 is
    // left and the edges and frame stay out of the measurement. A share above 1 grows the
    // rectangle instead, which the burst checks use.
    const glm::vec2 half = r.size() * (share * 0.5f);
    return {r.center() - half, r.center() + half};
}

class RewardShots : public flow_test::MenuWindowSuite {
protected:
    RewardShots() : MenuWindowSuite(ShotSize().x, ShotSize().y, 30) {}
    static SaveGame& save() { return SaveController::Instance()->Save(); }
    static GameWithBoardUI* hud() { return GameWithBoardUI::Instance(); }
    // ASSERT_TRUE leaves just this method when it fails, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void EnterLevel() {
        LevelManager* levels = LevelManager::Instance();
        // The second callback lets the helper run frames of this window while it waits for the
        // load.
        ASSERT_TRUE(flow_test::LevelLoadsAfter([&] { levels->LoadLevel(levels->Levels().at(0)); }, [&] { Step(); }));
        Step(60);
    }
    // A wrong path is recorded as a failure that names it, and null is returned, so the test goes
    // on with that null. The root itself is dereferenced and must exist.
    GameObject* Find(const GameObject* root, const std::string& path) {
        Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(RewardShots, TheVictoryChestFliesIntoItsSlotOrFindsTheRowFull) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    // With slot 0 taken beforehand, the won chest has to land in slot 1 and slot 2 has to stay
    // empty, which is what the landed shot checks.
    save().chests[0] = *BlorbCollectionController::DefaultChest();
    hud()->ShowVictory(true);
    // The pictures sit at 20, 65 and 125 frames after the screen is shown. A change to the
    // animation's timing can move a moment out of its shot, so these counts must follow it.
    Step(20);
    Take("victory-pop");
    Step(45);
    auto flight = Take("victory-flight");
    ASSERT_TRUE(flight->ok());
    GameObject* card = Find(hud()->victoryScreen.Get(), "Card");
    EXPECT_GT(flight->Share(Inner(RectOf(Find(card, "ChestWon")), 0.6f), ChestColours), 0.2f) << "the chest on its way";
    Step(60);
    auto landed = Take("victory-landed");
    ASSERT_TRUE(landed->ok());
    for (const char* slot : {"Slots/Slot0", "Slots/Slot1"})
        EXPECT_GT(landed->Share(Inner(RectOf(Find(card, slot)), 0.5f), ChestColours), 0.15f)
            << slot << " holds a chest";
    // An upper bound of 5 percent instead of zero leaves room for a few stray pixels of a similar
    // colour.
    EXPECT_LT(landed->Share(Inner(RectOf(Find(card, "Slots/Slot2")), 0.5f), ChestColours), 0.05f) << "slot 2 is empty";
    // Hidden first, so that the second ShowVictory starts a fresh showing with the changed save.
    hud()->ShowVictory(false);

    // The reference matters: a copy would fill a temporary and leave the saved row as it was. The
    // row must be full before the screen is shown.
    for (auto& slot : save().chests) slot = *BlorbCollectionController::DefaultChest();
    hud()->ShowVictory(true);
    Step(70);
    auto full = Take("victory-full");
    ASSERT_TRUE(full->ok());
    // The same card object is used again, now for its "Slots/Full" notice, and the loop below
    // makes sure the four chests are still drawn beside it.
    EXPECT_GT(full->Share(Inner(RectOf(Find(card, "Slots/Full")), 0.8f), Reddish), 0.3f) << "SLOTS FULL";
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(full->Share(Inner(RectOf(Find(card, "Slots/Slot" + std::to_string(i))), 0.5f), ChestColours), 0.15f);
}

TEST_F(RewardShots, TheDefeatShowsHowMuchOfTheEnemyWallIsLeft) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    GameWithBoardController* round = GameWithBoardController::Instance();
    GameObject* wall = Find(hud()->defeatScreen.Get(), "Card/EnemyWall/Track");
    // Runs once with the full wall and once with about a fifth of it left.
    for (const auto& [name, left] : {std::pair{"defeat-untouched", round->EnemyHealthMax()},
                                     std::pair{"defeat-close", round->EnemyHealthMax() / 5}}) {
        // Health is set before the screen is shown, so the bar has its value from the first frame.
        round->SetEnemyHealth(left);
        hud()->ShowDefeat(true);
        Step(3);
        auto shot = Take(name);
        ASSERT_TRUE(shot->ok());
        const UiRect track = Inner(RectOf(wall), 0.8f);
        const float red = shot->Share(track, Reddish);
        const float share = float(left) / float(round->EnemyHealthMax());
        // A full wall expects 0.9 and accepts 0.65 or more; a fifth expects 0.2 * 0.8 + 0.1 = 0.26
        // and accepts 0.01 to 0.51. The two ranges do not overlap, so a bar stuck at one length
        // fails one of the rounds.
        EXPECT_NEAR(red, share * 0.8f + 0.1f, 0.25f) << name << ": the bar's red part";
        hud()->ShowDefeat(false);
    }
}

TEST_F(RewardShots, AChestOpenedFromItsSlotBurstsOpenAndHandsOutItsCards) {
    ChestConfiguration chest = *BlorbCollectionController::DefaultChest();
    // No waiting time, and a range of exactly three card types, so the later checks can count on
    // three cards whatever is drawn by chance.
    chest.openTimeSeconds = 0.0f;
    chest.cardTypesGainedRange = {3, 3};
    save().chests[1] = chest;
    // The index names the same slot that received the chest above and is clicked below.
    save().chestSlotOpening = 1;
    GameObject* panel = ChestsController::Instance()->gameObject();
    // The save was edited directly behind the panel's back, so the panel is switched off and on to
    // be enabled again with the new contents.
    panel->SetActive(false);
    panel->SetActive(true);
    Step(5);
    ChestSlot* slot = ChestsController::Instance()->Slot(1);
    slot->ClickOpen();
    ChestOpenScreen* open = ChestsController::Instance()->openScreen.Get();
    Step(10);
    Take("chest-rise");
    Step(115);  // burst open, the first cards out
    auto mid = Take("chest-reveal-mid");
    ASSERT_TRUE(mid->ok());
    // Counts pixels instead of a share, over an area 1.6 times the chest image, because the burst
    // reaches beyond the chest.
    EXPECT_GT(mid->Count(Inner(RectOf(open->_chestImage.Get()), 1.6f), Sparkle), 50) << "the burst";
    int out = 0;
    // A bool adds 0 or 1, so the sum is the number of cards visible at this moment, 125 frames
    // after the click.
    for (const auto& card : open->CurrentCards()) out += card->activeInHierarchy();
    EXPECT_GT(out, 0) << "the first cards are out";
    EXPECT_LT(out, 3) << "one by one";
    Step(80);
    auto end = Take("chest-reveal-end");
    ASSERT_TRUE(end->ok());
    // Checked as fatal first: with an empty list the loop below would pass without looking at a
    // card.
    ASSERT_EQ(open->CurrentCards().size(), 3u);
    for (const auto& card : open->CurrentCards()) EXPECT_TRUE(card->activeInHierarchy());
    EXPECT_EQ(open->_goldField->Text()->text, std::to_string(open->_goldReward));
    // The label runs up to the new total, so equality with the save shows that the count has
    // finished.
    EXPECT_EQ(MainMenuScreen::Instance()->_moneyText->text, std::to_string(save().gold)) << "counted up";
}

TEST_F(RewardShots, AnUpgradeBurstsAndAnEquipPopsOnThePlatform) {
    save().cardProgresses[UnitClass::Zombie].parts = 3;  // enough for level 2
    // Slot 0 is chosen before the collection opens; the equip further down is expected to play its
    // effect on that same slot.
    MainMenuController::Instance()->SetInterrcatedSlot(0);
    MainMenuScreen::Instance()->ClickCollection();
    Step(3);
    Take("collection");
    MainMenuScreen::Instance()->ShowDetails(UnitClass::Zombie, 0);
    Step(3);
    Take("details-before-upgrade");
    DetailsScreenController* details = MainMenuScreen::Instance()->detailsScreen.Get();
    details->ClickUpgrade();
    Step(10);
    auto bursting = Take("details-upgrading");
    ASSERT_TRUE(bursting->ok());
    // The shot is taken 10 frames after the click, while the burst is on screen; the area is a
    // little larger than the burst's own rectangle.
    EXPECT_GT(bursting->Count(Inner(RectOf(details->_upgradeBurstRoot.Get()), 1.2f), Sparkle), 100) << "the burst";
    Step(60);
    Take("details-after-upgrade");
    MainMenuScreen::Instance()->ShowDetails(UnitClass::Zombie, 0);
    Step(2);
    details->ClickEquip();
    Step(5);
    auto equip = Take("equip");
    ASSERT_TRUE(equip->ok());
    // Five frames after the click the effect must still be running. The last picture, 40 frames
    // later, is taken for viewing and has no check of its own.
    EXPECT_TRUE(MainMenuController::Instance()->unitSlots[0]->IsPlayingEquipEffect());
    Step(40);
    Take("equip-done");
}

}  // namespace
