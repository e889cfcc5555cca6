// The bot's equip errand through the real menu and pointer: it taps the first
// platform, picks the class's card and presses EQUIP, once; a class the player
// owns outside the lineup goes in, or else the last slot's class is swapped in.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "game/bot/BotEquipErrand.h"
#include "tests/game/support/BotMenuPresses.h"

using namespace gumbrawl;

namespace {

class BotEquip : public ::testing::Test, protected menu_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(lineupShown);
        actions.errands = {BotEquipErrand()};
    }
    std::vector<std::string> RunErrand() { return menu_test::PressUntilDone(*this, actions, 30); }
    BotMenuActions actions;
};

TEST_F(BotEquip, PutsAnOwnedClassFromOutsideTheLineupIntoTheFirstSlot) {
    auto lineup = save().classesInSlots;
    ASSERT_EQ(std::find(lineup.begin(), lineup.end(), UnitClass::Ninja), lineup.end())
        << "the fixture's lineup must leave the ninja out";
    save().cardProgresses[UnitClass::Ninja].isUnlocked = true;

    const std::vector<std::string> presses = RunErrand();
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back(), "equip Ninja in slot 0");
    lineup[0] = UnitClass::Ninja;
    EXPECT_EQ(save().classesInSlots, lineup) << "only the first slot changed";
    EXPECT_TRUE(screen()->IsClear()) << "the equip closes both screens";
    EXPECT_FALSE(actions.Next().has_value()) << "once only";
}

TEST_F(BotEquip, WithTheWholeCollectionInTheLineupItSwapsTheLastSlotsClassIn) {
    auto lineup = save().classesInSlots;
    for (auto& [unitClass, progress] : save().cardProgresses)
        if (std::find(lineup.begin(), lineup.end(), unitClass) == lineup.end()) progress.isUnlocked = false;

    const std::vector<std::string> presses = RunErrand();
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.front(), "equip: platform 0");
    std::swap(lineup.front(), lineup.back());
    EXPECT_EQ(save().classesInSlots, lineup);
    EXPECT_TRUE(screen()->IsClear());
}

}  // namespace
