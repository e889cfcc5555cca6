// The bot's chest errand through the real menu and pointer: it opens a free
// chest, taps through the opening, then starts the next locked chest; it pays
// to open early only with gold to spare.
#include <gtest/gtest.h>

#include "game/bot/BotChestErrand.h"
#include "game/bot/BotMenuActions.h"
#include "tests/game/support/ChestMenuWorld.h"

using namespace gumbrawl;

namespace {

struct BotChests : ::testing::Test, chest_test::ChestMenuWorld {
    void SetUp() override { ASSERT_TRUE(ready); }
    // Presses as the bot does until the errand has nothing left, waiting out
    // a fade once before giving up; the presses made.
    std::vector<std::string> RunErrand() {
        std::vector<std::string> presses;
        bool waited = false;
        for (int guard = 0; guard < 40; ++guard) {
            std::optional<BotMenuPress> press = BotChestErrand();
            if (!press) {
                if (waited) return presses;
                waited = true;
                tw.StepSeconds(1.1);
                continue;
            }
            waited = false;
            presses.push_back(press->what);
            Click(press->button->gameObject());
            tw.Step(3);
        }
        ADD_FAILURE() << "the errand never finished";
        return presses;
    }
};

TEST_F(BotChests, OpensTheFreeChestTapsThroughAndStartsTheNextOne) {
    save().gold = 100;
    save().chests[1] = Chest(900.0f);
    save().chests[2] = Chest(900.0f);
    save().chestSlotOpening = 1;
    save().timeChestStarted = engine::ToFileTime(now - std::chrono::minutes(20));
    Rebuild();
    EXPECT_EQ(RunErrand(),
              (std::vector<std::string>{"chest open free 1", "chest skip", "chest close", "chest start 2"}));
    EXPECT_FALSE(save().chests[1].has_value());
    EXPECT_EQ(save().chestSlotOpening, 2);
    EXPECT_FALSE(screen()->gameObject()->activeInHierarchy());
    EXPECT_EQ(save().gold, 100 + screen()->_goldReward);
}

TEST_F(BotChests, PaysToOpenEarlyOnlyWithGoldToSpare) {
    save().chests[0] = Chest(900.0f);
    save().chestSlotOpening = 0;
    save().timeChestStarted = engine::ToFileTime(now - std::chrono::minutes(5));
    save().gold = 599;
    Rebuild();
    EXPECT_TRUE(RunErrand().empty());
    EXPECT_TRUE(save().chests[0].has_value());

    save().gold = 600;
    Rebuild();
    const std::vector<std::string> presses = RunErrand();
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses[0], "chest open now 0");
    EXPECT_EQ(save().gold, 300 + screen()->_goldReward);
    EXPECT_FALSE(save().chests[0].has_value());
}

// A chest slot that becomes ready while the card screens are open is not
// pressed through them (the press landed on the screen, over and over): the
// screens are closed first, then the chest starts.
TEST_F(BotChests, AChestReadyWhileTheCardScreensAreOpenStartsOnceTheyAreClosed) {
    save().gold = 100;                                   // not enough to also pay for opening early
    save().cardProgresses[UnitClass::Swords].parts = 2;  // one upgrade: 2 parts, 20 gold
    Rebuild();
    BotMenuActions actions;
    for (const char* expected : {"open collection", "card Swords"}) {
        std::optional<BotMenuPress> press = BotMenuActions::UpgradeCards();
        ASSERT_TRUE(press);
        ASSERT_EQ(press->what, expected);
        Click(press->button->gameObject());
        tw.Step(3);
    }
    save().chests[0] = Chest(900.0f);  // won meanwhile: locked, ready to start
    Rebuild();
    std::vector<std::string> presses;
    for (int guard = 0; guard < 40; ++guard) {
        std::optional<BotMenuPress> press = actions.Next();
        if (!press) break;
        presses.push_back(press->what);
        Click(press->button->gameObject());
        tw.Step(3);
    }
    EXPECT_EQ(presses,
              (std::vector<std::string>{"upgrade Swords", "details back", "collection back", "chest start 0"}));
    EXPECT_EQ(save().chestSlotOpening, 0);
    EXPECT_EQ(save().cardProgresses.Find(UnitClass::Swords)->level, 1);
}

}  // namespace
