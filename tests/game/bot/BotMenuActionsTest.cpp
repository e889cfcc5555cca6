// The bot's menu errands through the real menu and pointer: it upgrades every
// card the save can pay for, as often as it can, keeps its lineup, leaves the
// screens closed and then has nothing more to press.
#include <gtest/gtest.h>

#include "game/bot/BotMenuActions.h"
#include "game/core/BlorbCollectionController.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "tests/game/support/BotMenuPresses.h"

using namespace gumbrawl;

namespace {

class BotMenu : public ::testing::Test, protected menu_test::MenuWorld {
protected:
    void SetUp() override { ASSERT_TRUE(lineupShown); }
    std::vector<std::string> RunErrands() { return menu_test::PressUntilDone(*this, actions); }
    BotMenuActions actions;
};

TEST_F(BotMenu, UpgradesEveryPayableCardAsFarAsItCanAndKeepsTheLineup) {
    // Shipped costs: level 1 for 2 parts and 20 gold, level 2 for 4 parts and 50 gold, level 3 for 10 and 100.
    save().cardProgresses[UnitClass::Swords].parts = 7;
    save().cardProgresses[UnitClass::Hooligan].parts = 2;
    save().cardProgresses[UnitClass::Fat].parts = 1;
    const auto lineup = save().classesInSlots;
    const int gold = save().gold;

    const std::vector<std::string> presses = RunErrands();
    EXPECT_EQ(save().cardProgresses.Find(UnitClass::Swords)->level, 2);
    EXPECT_EQ(save().cardProgresses.Find(UnitClass::Swords)->parts, 1);
    EXPECT_EQ(save().cardProgresses.Find(UnitClass::Hooligan)->level, 1);
    EXPECT_EQ(save().cardProgresses.Find(UnitClass::Fat)->level, 0) << "one part is not enough";
    EXPECT_EQ(save().gold, gold - 20 - 50 - 20);
    EXPECT_EQ(save().classesInSlots, lineup);
    EXPECT_TRUE(screen()->IsClear()) << "both screens closed again";
    EXPECT_EQ(std::count(presses.begin(), presses.end(), "upgrade Swords"), 2);
    EXPECT_FALSE(actions.Next().has_value()) << "nothing left to do";
}

// The chest slots lie under the collection and the details: a chest that
// becomes startable while they are open waits until the bot has backed out,
// rather than being pressed through the screen on top of it.
TEST_F(BotMenu, ALockedChestWaitsUntilTheCollectionIsClosed) {
    save().cardProgresses[UnitClass::Swords].parts = 2;
    Click(ui()->mainMenuUIGO->transform()->Find("MainMenuCanvas")->Find("Collection")->gameObject());
    ASSERT_FALSE(screen()->IsClear());
    save().chests[1] = *BlorbCollectionController::DefaultChest();
    save().chestSlotOpening = -1;
    engine::GameObject* panel = ChestsController::Instance()->gameObject();
    panel->SetActive(false);
    panel->SetActive(true);
    tw.StepSeconds(1.1);  // the locked chest has faded in and is tappable
    ASSERT_TRUE(ChestsController::Instance()->Slot(1)->buttonLockedChest->IsInteractable());

    const std::vector<std::string> presses = RunErrands();
    const auto start = std::find(presses.begin(), presses.end(), "chest start 1");
    ASSERT_NE(start, presses.end()) << "the chest is started in the end";
    EXPECT_EQ(std::count(presses.begin(), presses.end(), "chest start 1"), 1) << "one press starts it";
    EXPECT_LT(std::find(presses.begin(), presses.end(), "collection back"), start);
    EXPECT_EQ(save().chestSlotOpening, 1);
    EXPECT_EQ(save().cardProgresses.Find(UnitClass::Swords)->level, 1);
    EXPECT_TRUE(screen()->IsClear());
}

TEST_F(BotMenu, WithNothingPayableItPressesNothing) {
    save().cardProgresses[UnitClass::Swords].parts = 9;
    save().gold = 19;
    EXPECT_FALSE(actions.Next().has_value());
    EXPECT_TRUE(screen()->IsClear());
}

}  // namespace
