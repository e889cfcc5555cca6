// The chest slots of the main menu: locked chests and their unlock time, one
// chest unlocking at a time from the stored start (also across a restart),
// the open-now price and its gold check, and the dimming of the other locked
// chests. Driven through the real menu with a wall clock the test moves.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MetaResourcesController.h"
#include "tests/game/support/ChestMenuWorld.h"

namespace {

using namespace gumbrawl;
using chest_test::ChestMenuWorld;
using std::chrono::minutes;
using std::chrono::seconds;

// SetUp fails fatally if the menu world did not come up, which keeps the test body from touching
// slots that may not exist. The parameterised fixtures below derive from this one and share its
// helpers.
struct ChestSlots : ::testing::Test, ChestMenuWorld {
    void SetUp() override { ASSERT_TRUE(ready); }
    // A chest in slot i, started `ago` before now, shown by a rebuild.
    void Unlocking(int i, float openTime, seconds ago) {
        // All three save fields are written before the rebuild, since that is when the slots read
        // them. A negative `ago` puts the start in the future, which the clock tests use.
        save().chests[size_t(i)] = Chest(openTime);
        save().chestSlotOpening = i;
        save().timeChestStarted = engine::ToFileTime(now - ago);
        Rebuild();
    }
    std::string TimerText(int i) { return slot(i)->timerFillable->Text()->text; }
    std::string PriceText(int i) { return slot(i)->openNowButton->Text()->text; }
    bool PriceInteractable(int i) { return slot(i)->openNowButton->Button()->interactable(); }
    // Looks at the whole parent chain, so the timer also counts as hidden when only the panel
    // around it is switched off.
    bool TimerShown(int i) { return slot(i)->timerFillable->gameObject()->activeInHierarchy(); }
    float Dim(int i) { return slot(i)->chestInactiveImage->color.a; }
    bool LockedTappable(int i) { return slot(i)->buttonLockedChest->interactable(); }
};

TEST_F(ChestSlots, TenMinutesIntoAFifteenMinuteUnlockShowsFiveMinutesLeftAndTwoThirdsOfTheBar) {
    Unlocking(1, 900.0f, minutes(10));
    EXPECT_EQ(slot(1)->CurrentState(), ChestSlotState::InProgress);
    EXPECT_EQ(TimerText(1), "0:05:00");
    // 600 of 900 seconds have passed, so the fill is 0.667 and 300 seconds are left, which read as
    // 0:05:00.
    EXPECT_NEAR(slot(1)->timerFillable->FillAmount(), 2.0f / 3.0f, 0.002f);
    EXPECT_EQ(PriceText(1), "300");
    // The label moves once a second, not with each frame. The text cuts fractions off, so a label
    // refreshed each frame would already read 0:04:59 with 299.02 seconds left. The second step
    // brings the total to 1.01 seconds, just past the first tick.
    tw.StepSeconds(0.98);
    EXPECT_EQ(TimerText(1), "0:05:00");
    tw.StepSeconds(0.03);
    EXPECT_EQ(TimerText(1), "0:04:59") << "counted down by a second of real time";
    for (int other : {0, 2, 3}) EXPECT_EQ(slot(other)->CurrentState(), ChestSlotState::Empty);
}

TEST_F(ChestSlots, AnUnlockGoesOnWhileTheGameIsClosed) {
    save().chests[2] = Chest(900.0f);
    Rebuild();
    ASSERT_EQ(slot(2)->CurrentState(), ChestSlotState::Locked);
    // A locked chest takes no tap until its fade has ended, so an earlier click would leave it
    // locked.
    tw.StepSeconds(1.1);  // the fresh menu's undim fade
    Click(slot(2)->buttonLockedChest.Get());
    ASSERT_EQ(slot(2)->CurrentState(), ChestSlotState::InProgress);
    EXPECT_EQ(save().chestSlotOpening, 2);
    // The click only requests a save. Without this frame the file would still hold the record from
    // before the unlock.
    tw.Step();  // the save request is written

    // The game is closed; ten minutes later the record is read back from the
    // file and the menu opens with it.
    const SaveGame onDisk = SaveOnDisk();
    EXPECT_EQ(onDisk.chestSlotOpening, 2);
    EXPECT_EQ(onDisk.timeChestStarted, engine::ToFileTime(now));
    Advance(minutes(10));
    // Replaces the record in memory with the one from the file, so the rest of the test depends
    // only on what was written. Ten of fifteen minutes have then passed by the stored start alone.
    save() = onDisk;
    Rebuild();
    EXPECT_EQ(slot(2)->CurrentState(), ChestSlotState::InProgress);
    EXPECT_EQ(TimerText(2), "0:05:00");
}

TEST_F(ChestSlots, PastItsUnlockTimeAChestIsFreeAndOpensForNothing) {
    // Far below the price of 300, so a pressable button can only mean that the chest is free.
    save().gold = 40;
    Unlocking(0, 900.0f, minutes(16));
    EXPECT_EQ(PriceText(0), "FREE");
    EXPECT_FALSE(TimerShown(0));
    EXPECT_TRUE(PriceInteractable(0)) << "free needs no gold";
    Click(slot(0)->openNowButton.Get());
    EXPECT_EQ(slot(0)->CurrentState(), ChestSlotState::Empty);
    EXPECT_FALSE(save().chests[0].has_value());
    // -1 means that no chest is unlocking, which lets another one be started.
    EXPECT_EQ(save().chestSlotOpening, -1);
    EXPECT_EQ(save().gold, 40 + screen()->_goldReward) << "only the reward changed the gold";
}

struct GoldCase {
    int gold;
    bool interactable;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of GoldCase.
// Failures then name the gold instead of dumping bytes.
void PrintTo(const GoldCase& c, std::ostream* os) { *os << c.gold << " gold"; }

class OpenNowPrice : public ChestSlots, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(OpenNowPrice, TheButtonIsPressableOnlyWithThreeHundredGold) {
    // Set before the rebuild inside Unlocking, because the button is enabled or disabled from the
    // gold held at that moment. The cases sit around the limit: 250 is too little, and exactly 300
    // is enough.
    save().gold = GetParam().gold;
    Unlocking(3, 900.0f, minutes(1));
    EXPECT_EQ(PriceInteractable(3), GetParam().interactable);
    // Clicked in the unaffordable case too, to show that a disabled button neither opens the chest
    // nor takes gold. With 301 gold the result is 1 plus the reward.
    Click(slot(3)->openNowButton.Get());
    if (GetParam().interactable) {
        EXPECT_EQ(slot(3)->CurrentState(), ChestSlotState::Empty);
        EXPECT_EQ(save().gold, GetParam().gold - 300 + screen()->_goldReward);
    } else {
        EXPECT_EQ(slot(3)->CurrentState(), ChestSlotState::InProgress);
        EXPECT_EQ(save().gold, GetParam().gold);
    }
}

INSTANTIATE_TEST_SUITE_P(Gold, OpenNowPrice,
                         ::testing::Values(GoldCase{250, false}, GoldCase{300, true}, GoldCase{301, true}),
                         [](const auto& info) { return "gold" + std::to_string(info.param.gold); });

// The tile's look: the open-now price sits clear of its coin, and an empty
// slot's plate is as large as a filled one (the band does not jump when a
// chest arrives).
TEST_F(ChestSlots, ThePriceClearsItsCoinAndEmptyAndFilledTilesMatch) {
    // Written before Unlocking, whose rebuild shows both chests. The menu then holds all three
    // tiles at once: slot 0 empty, slot 1 unlocking and slot 2 locked.
    save().chests[2] = Chest();
    Unlocking(1, 900.0f, minutes(10));
    ASSERT_EQ(PriceText(1), "300");
    const engine::Text* price = slot(1)->openNowButton->Text();
    const float scale = price->GetComponentInParent<engine::Canvas>()->scaleFactor();
    const engine::UiRect textRect = price->gameObject()->transformAs<engine::RectTransform>()->screenRect();
    // The font size is in canvas units while screenRect is in pixels, so the size is scaled before
    // measuring. Otherwise the width could not be compared with the coin's edge.
    const float textWidth = engine::Font::Default()->MeasureWidth(price->text, price->fontSize * scale);
    // The label's rectangle is wider than its glyphs, so the visible left edge is worked out from
    // the centre. With the centre at 200 and a text 60 wide it is 170, and the coin must end there
    // or earlier.
    const float textLeft = textRect.center().x - textWidth * 0.5f;
    const engine::UiRect coin = slot(1)->openNowCoinGO->transformAs<engine::RectTransform>()->screenRect();
    EXPECT_LE(coin.max.x, textLeft) << "the coin ends left of the price";

    auto plate = [&](int i, const char* path) {
        return Child(slot(i)->gameObject(), path)->transformAs<engine::RectTransform>()->screenRect();
    };
    const engine::UiRect empty = plate(0, "Empty/Rim");
    ASSERT_EQ(slot(2)->CurrentState(), ChestSlotState::Locked);
    for (const engine::UiRect& filled : {plate(1, "InProgress"), plate(2, "Locked")}) {
        EXPECT_NEAR(empty.width(), filled.width(), 1.0f);
        EXPECT_NEAR(empty.height(), filled.height(), 1.0f);
    }
}

TEST_F(ChestSlots, OpenNowChecksTheGoldAgainWhenPressed) {
    save().gold = 300;
    Unlocking(0, 900.0f, minutes(1));
    ASSERT_TRUE(PriceInteractable(0));
    // No rebuild follows, so the button still shows the state worked out for 300 gold.
    MetaResourcesController::SetGold(120);  // spent elsewhere after the price was shown
    // Calls the handler directly and so bypasses the button's own interactable flag. What is
    // tested is the handler's check of the current gold, which must refuse and also refresh the
    // button.
    slot(0)->ClickOpen();
    EXPECT_EQ(save().gold, 120) << "never below zero";
    EXPECT_EQ(slot(0)->CurrentState(), ChestSlotState::InProgress);
    EXPECT_TRUE(save().chests[0].has_value());
    EXPECT_FALSE(PriceInteractable(0));
}

TEST_F(ChestSlots, WhileOneUnlocksTheOthersDimAndComeBackOnlyAfterTheFade) {
    // Enough to pay the 300 for slot 0 later and end its unlock early.
    save().gold = 1000;
    save().chests[0] = Chest(900.0f);
    save().chests[1] = Chest(900.0f);
    save().chests[3] = Chest(900.0f);
    Rebuild();
    tw.StepSeconds(1.1);
    Click(slot(0)->buttonLockedChest.Get());
    ASSERT_EQ(slot(0)->CurrentState(), ChestSlotState::InProgress);
    // Dimming blocks the tap at its start, while undimming gives it back only at its end. A chest
    // in mid-fade can therefore never be started.
    for (int i : {1, 3}) EXPECT_FALSE(LockedTappable(i)) << "at once";
    tw.StepSeconds(0.5);
    EXPECT_GT(Dim(1), 0.4f);
    EXPECT_LT(Dim(1), 1.0f) << "half way through the fade";
    // Together with the half second before, this is 1.1 seconds, past the end of the fade from 1.0
    // down to 0.4.
    tw.StepSeconds(0.6);
    for (int i : {1, 3}) EXPECT_NEAR(Dim(i), 0.4f, 1e-4f);
    Click(slot(1)->buttonLockedChest.Get());
    EXPECT_EQ(slot(1)->CurrentState(), ChestSlotState::Locked) << "a dimmed chest cannot be started";
    EXPECT_EQ(save().chestSlotOpening, 0);

    Click(slot(0)->openNowButton.Get());  // 300 gold
    ASSERT_EQ(slot(0)->CurrentState(), ChestSlotState::Empty);
    Click(screen()->gameObject());  // skip the slide
    Click(screen()->gameObject());  // close
    // The opening screen has to be gone before the chests behind it are watched and clicked again.
    ASSERT_FALSE(screen()->gameObject()->activeSelf());
    tw.StepSeconds(0.5);
    EXPECT_GT(Dim(1), 0.4f);
    EXPECT_LT(Dim(1), 1.0f);
    EXPECT_FALSE(LockedTappable(1)) << "not before the fade has finished";
    tw.StepSeconds(0.55);
    for (int i : {1, 3}) {
        EXPECT_FLOAT_EQ(Dim(i), 1.0f);
        EXPECT_TRUE(LockedTappable(i));
    }
    // The earlier click on dimmed slot 1 did nothing. This one works because the fade is over and
    // no chest is unlocking any more.
    Click(slot(3)->buttonLockedChest.Get());
    EXPECT_EQ(slot(3)->CurrentState(), ChestSlotState::InProgress);
    EXPECT_EQ(save().chestSlotOpening, 3);
}

struct UnlockTimeCase {
    float openTime;
    const char* lockedText;
    const char* startedPrice;
};
void PrintTo(const UnlockTimeCase& c, std::ostream* os) { *os << c.openTime << " s"; }

class UnlockTime : public ChestSlots, public ::testing::WithParamInterface<UnlockTimeCase> {};

TEST_P(UnlockTime, ALockedChestShowsItsMinutesRoundedUpAndNoTimeMeansFree) {
    save().chests[1] = Chest(GetParam().openTime);
    Rebuild();
    EXPECT_EQ(slot(1)->CurrentState(), ChestSlotState::Locked);
    EXPECT_EQ(slot(1)->closedForText->text, GetParam().lockedText);
    // Lets the fade of the fresh menu end, since the locked chest cannot be tapped before that.
    tw.StepSeconds(1.1);
    Click(slot(1)->buttonLockedChest.Get());
    EXPECT_EQ(slot(1)->CurrentState(), ChestSlotState::InProgress);
    EXPECT_EQ(PriceText(1), GetParam().startedPrice);
}

INSTANTIATE_TEST_SUITE_P(Times, UnlockTime,
                         ::testing::Values(UnlockTimeCase{900.0f, "15 MIN", "300"},
                                           UnlockTimeCase{90.0f, "2 MIN", "300"}, UnlockTimeCase{60.0f, "1 MIN", "300"},
                                           UnlockTimeCase{0.0f, "0 MIN", "FREE"},
                                           UnlockTimeCase{-5.0f, "0 MIN", "FREE"}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so the sign is spelt out: -5 becomes minus5s and 900 becomes 900s.
                             const int t = static_cast<int>(info.param.openTime);
                             return (t < 0 ? "minus" + std::to_string(-t) : std::to_string(t)) + "s";
                         });

TEST_F(ChestSlots, TheTimerReadsHoursMinutesAndSeconds) {
    Unlocking(0, 7200.0f, seconds(0));
    const std::pair<float, const char*> cases[] = {
        {3725.5f, "1:02:05"}, {900.0f, "0:15:00"}, {59.9f, "0:00:59"}, {0.0f, "0:00:00"}};
    for (const auto& [left, text] : cases) {
        // Feeds the remaining seconds in directly, without the clock. 3725.5 is 3600 + 120 + 5.5,
        // so it reads 1:02:05 with the fraction cut off, and 59.9 reads 59 for the same reason.
        slot(0)->UpdateTimeLeft(left);
        EXPECT_EQ(TimerText(0), text) << left;
        EXPECT_TRUE(TimerShown(0)) << "exactly 0 still runs";
    }
    // The timer gives way to the free button only below zero, which is why the 0.0 case above
    // still expects it to be shown.
    slot(0)->UpdateTimeLeft(-0.5f);
    EXPECT_FALSE(TimerShown(0));
    EXPECT_EQ(PriceText(0), "FREE");
}

TEST_F(ChestSlots, AStartInTheFutureCountsAsJustStarted) {
    Unlocking(0, 900.0f, -minutes(30));  // the clock was set back
    // The elapsed time would be minus thirty minutes. It counts as zero, so the full fifteen
    // remain and not forty-five.
    EXPECT_EQ(TimerText(0), "0:15:00");
    EXPECT_NEAR(slot(0)->timerFillable->FillAmount(), 0.0f, 1e-4f);
}

TEST_F(ChestSlots, AStartInTheFutureIsMovedToNowOnceAndSaved) {
    Unlocking(0, 900.0f, -minutes(30));  // the clock was set back half an hour
    // The rebuild itself rewrites the stored start; no click is needed.
    EXPECT_EQ(save().timeChestStarted, engine::ToFileTime(now));
    tw.Step();
    EXPECT_EQ(SaveOnDisk().timeChestStarted, engine::ToFileTime(now)) << "the new start is on disk";
    // Ten minutes later the menu opens again: the unlock went on from the new start.
    Advance(minutes(10));
    // Ten minutes count from the corrected start and leave five. With the old start, still twenty
    // minutes ahead, the timer would read 0:15:00 again at each opening of the menu.
    Rebuild();
    EXPECT_EQ(TimerText(0), "0:05:00");
    EXPECT_EQ(PriceText(0), "300");
    // Sixteen minutes after the corrected start, one more than the chest needs.
    Advance(minutes(6));
    Rebuild();
    EXPECT_EQ(PriceText(0), "FREE") << "it never goes back to locked at full time";
}

}  // namespace
