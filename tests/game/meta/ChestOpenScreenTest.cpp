// Opening a chest: the reward drawn from the definition (capped and reported
// when the pool is too small), granted and on disk before the slide starts,
// the slide skipped by a tap and the panel closed by the next one.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/UnitCardVisual.h"
#include "tests/game/support/ChestMenuWorld.h"

namespace {

using namespace gumbrawl;

// The menu world is a base class, so it exists before SetUp, which stops the test if it did not
// come up ready. The check sits here because a fatal assertion cannot be used in a constructor.
struct ChestOpening : ::testing::Test, chest_test::ChestMenuWorld {
    void SetUp() override { ASSERT_TRUE(ready); }
    // Starts from the standard chest and replaces what decides the reward. A range whose two ends
    // are equal, such as {100, 100}, takes the chance out of the amount.
    static ChestConfiguration Rewarding(glm::ivec2 gold, glm::ivec2 types, std::vector<UnitClass> pool,
                                        glm::ivec2 parts) {
        ChestConfiguration chest = Chest();
        chest.moneyGainedRange = gold;
        chest.cardTypesGainedRange = types;
        chest.cardTypesAvailable = std::move(pool);
        chest.cardPartsGainedRange = parts;
        return chest;
    }
    // Empty references are skipped, so the result covers living cards, whether shown or hidden.
    std::vector<UnitCardVisual*> Cards() {
        std::vector<UnitCardVisual*> cards;
        for (const auto& go : screen()->CurrentCards())
            if (go) cards.push_back(go->GetComponent<UnitCardVisual>());
        return cards;
    }
    // activeInHierarchy also turns false when a parent is hidden, so this asks more than the
    // object's own switch.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string PartsText(UnitCardVisual* card) { return card->_partsText->text; }
};

// The save carries over between the twenty openings, so gains are measured against the state just
// before. Ninja is in the pool twice, yet must not fill both places.
TEST_F(ChestOpening, FixedRangesGiveExactlyThatGoldAndTwoDifferentClasses) {
    const std::vector<UnitClass> pool = {UnitClass::Swords, UnitClass::Ninja, UnitClass::Ninja, UnitClass::Fat,
                                         UnitClass::Vampire};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const int gold = save().gold;
        const CardProgressTable before = save().cardProgresses;
        screen()->OpenChest(Rewarding({100, 100}, {2, 2}, pool, {3, 3}));
        EXPECT_EQ(save().gold, gold + 100);
        ASSERT_EQ(screen()->cardTypesReward.size(), 2u);
        EXPECT_NE(screen()->cardTypesReward[0], screen()->cardTypesReward[1]);
        for (UnitClass c : screen()->cardTypesReward) {
            EXPECT_NE(std::find(pool.begin(), pool.end(), c), pool.end());
            // A class not yet in the table counts as 0 parts: its first win gives 3, a second one
            // 6.
            const int had = before.Find(c) ? before.Find(c)->parts : 0;
            EXPECT_EQ(save().cardProgresses.Find(c)->parts, had + 3);
        }
        tw.Step();  // last opening's cards go at the end of the frame
        EXPECT_EQ(Cards().size(), 2u);
    }
}

// With two types drawn from a pool of two, both classes are certain. Swords goes from 3 to 3 + 4 =
// 7 parts and keeps its level 2; Ninja gets a fresh entry at level 0 with 4 parts.
TEST_F(ChestOpening, ANewClassIsOwnedAndMarkedWhileAnOwnedOneOnlyGainsParts) {
    save().cardProgresses.Find(UnitClass::Swords)->parts = 3;
    save().cardProgresses.Find(UnitClass::Swords)->level = 2;
    save().cardProgresses.Find(UnitClass::Swords)->isNew = false;
    ASSERT_FALSE(save().cardProgresses.Contains(UnitClass::Ninja));
    screen()->OpenChest(Rewarding({10, 10}, {2, 2}, {UnitClass::Swords, UnitClass::Ninja}, {4, 4}));

    const CardProgressData* ninja = save().cardProgresses.Find(UnitClass::Ninja);
    ASSERT_NE(ninja, nullptr);
    EXPECT_EQ(*ninja, (CardProgressData{.isUnlocked = true, .parts = 4, .level = 0, .isNew = true}));
    EXPECT_EQ(*save().cardProgresses.Find(UnitClass::Swords),
              (CardProgressData{.isUnlocked = true, .parts = 7, .level = 2, .isNew = false}));

    tw.StepSeconds(3.1);  // the reveal
    ASSERT_EQ(Cards().size(), 2u);
    for (UnitCardVisual* card : Cards()) {
        SCOPED_TRACE(std::string(ToString(card->UnitClassShown())));
        EXPECT_EQ(PartsText(card), "4") << "the parts won, not the progress";
        EXPECT_EQ(Shown(card->_alertNewGO), card->UnitClassShown() == UnitClass::Ninja);
        EXPECT_FALSE(Shown(card->_alertLvlGO));
    }
}

struct BadPoolCase {
    const char* name;
    std::vector<UnitClass> pool;
    // Distinct classes in the pool, the most that a draw without repeats can give.
    size_t classesGiven;
};
void PrintTo(const BadPoolCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one from ChestOpening.
class BadPool : public ChestOpening, public ::testing::WithParamInterface<BadPoolCase> {};

// Five types are asked for. The pool of four entries has Fat twice and so gives three classes, and
// the empty one gives none, but the gold is paid in both cases.
TEST_P(BadPool, ATooSmallPoolIsCappedAndReportedOnceByName) {
    engine::LogCapture log;
    ChestConfiguration chest = Rewarding({25, 25}, {5, 5}, GetParam().pool, {1, 1});
    chest.chestImageInactive = std::string("chest_") + GetParam().name;
    // Three openings with one matching log line at the end show that the report is not repeated.
    for (int opening = 0; opening < 3; ++opening) {
        const int gold = save().gold;
        screen()->OpenChest(chest);
        EXPECT_EQ(save().gold, gold + 25);
        EXPECT_EQ(screen()->cardTypesReward.size(), GetParam().classesGiven);
        // A set drops repeats, so equal sizes mean that no class was given twice.
        EXPECT_EQ(std::set<UnitClass>(screen()->cardTypesReward.begin(), screen()->cardTypesReward.end()).size(),
                  GetParam().classesGiven);
        tw.Step();
    }
    EXPECT_EQ(log.Count("chest_" + std::string(GetParam().name)), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, BadPool,
    ::testing::Values(BadPoolCase{"three", {UnitClass::Fat, UnitClass::Fat, UnitClass::Zombie, UnitClass::Grandpa}, 3},
                      BadPoolCase{"empty", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero types win over a filled pool and a parts range of 1. The cards root is still active after
// the reveal, just with nothing in it.
TEST_F(ChestOpening, NoCardTypesGiveGoldOnlyAndAnEmptyCardArea) {
    screen()->OpenChest(Rewarding({7, 7}, {0, 0}, {UnitClass::Swords}, {1, 1}));
    tw.StepSeconds(3.1);
    EXPECT_TRUE(Shown(screen()->_currencyRootGO));
    EXPECT_EQ(screen()->_goldField->Text()->text, "7");
    EXPECT_TRUE(screen()->_cardsRoot->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Cards().empty());
}

TEST_F(ChestOpening, ATapSkipsTheSlideAndTheNextOneCloses) {
    save().chests[0] = Chest(0.0f);
    save().chestSlotOpening = 0;
    // The menu is built anew so that it takes up the chest written straight into the save.
    Rebuild();
    Click(slot(0)->openNowButton.Get());
    ChestOpenScreen* open = screen();
    ASSERT_TRUE(open->gameObject()->activeInHierarchy());
    // One second is well inside the slide: the chest is still closed and at neither end of its
    // path.
    tw.StepSeconds(1.0);
    ASSERT_TRUE(open->IsRevealing());
    EXPECT_EQ(open->_chestImage->sprite.uvMin, open->_chestClosedSprite.uvMin);
    EXPECT_FALSE(Shown(open->_currencyRootGO));
    EXPECT_FALSE(open->_cardsRoot->gameObject()->activeInHierarchy());
    const glm::vec2 midway = open->_chestImage->rectTransform()->anchoredPosition;
    EXPECT_GT(glm::distance(midway, open->_chestStartPos->anchoredPosition), 1.0f);
    EXPECT_GT(glm::distance(midway, open->_chestEndPos->anchoredPosition), 1.0f);

    // The reward is on disk already, the slot's chest gone from it.
    const SaveGame onDisk = SaveOnDisk();
    EXPECT_EQ(onDisk.gold, save().gold);
    EXPECT_EQ(onDisk.cardProgresses, save().cardProgresses);
    EXPECT_FALSE(onDisk.chests[0].has_value());
    EXPECT_EQ(onDisk.chestSlotOpening, -1);

    // Skipping must leave what a finished slide leaves: end positions, open sprite, gold and
    // cards.
    Click(open->gameObject());
    EXPECT_FALSE(open->IsRevealing());
    EXPECT_TRUE(open->gameObject()->activeInHierarchy()) << "the first tap only skips";
    EXPECT_EQ(open->_chestImage->rectTransform()->anchoredPosition, open->_chestEndPos->anchoredPosition);
    EXPECT_EQ(open->_textCollectRT->anchoredPosition, open->_textCollectEndPos->anchoredPosition);
    EXPECT_EQ(open->_chestImage->sprite.uvMin, open->_chestOpenSprite.uvMin);
    EXPECT_TRUE(Shown(open->_currencyRootGO));
    EXPECT_TRUE(open->_cardsRoot->gameObject()->activeInHierarchy());
    ASSERT_FALSE(Cards().empty());
    Click(Cards()[0]);  // a tap on a reward card is a tap on the panel
    EXPECT_FALSE(open->gameObject()->activeInHierarchy());
    EXPECT_TRUE(MainMenuScreen::Instance()->IsClear()) << "and opened no details";
}

// Starts with 40 gold and a chest of 90, so the save jumps to 130 at the click while the menu text
// stays at 40 until the gold counts up. The checks fall at about 0.3, 0.6, 0.8, 0.9 and 1.1 of the
// transition, in the order rise, burst, cards, gold, end.
TEST_F(ChestOpening, TheChestRisesFromItsSlotThenTheCardsComeOneByOneAndTheGoldCountsLast) {
    save().chests[2] = Rewarding({90, 90}, {3, 3}, {UnitClass::Swords, UnitClass::Fat, UnitClass::Zombie}, {2, 2});
    save().chests[2]->openTimeSeconds = 0.0f;
    save().chestSlotOpening = 2;
    MetaResourcesController::SetGold(40);
    Rebuild();
    engine::Text* menuGold = MainMenuScreen::Instance()->_moneyText.Get();
    ASSERT_EQ(menuGold->text, "40");
    engine::RectTransform* slotChest = slot(2)->chestImage->rectTransform();
    // Taken before the click and as a value, so it stays the slot's place while the chest moves.
    const glm::vec2 slotCentre = slotChest->rect().center();
    Click(slot(2)->openNowButton.Get());
    ChestOpenScreen* open = screen();
    EXPECT_EQ(save().gold, 130) << "granted at once";
    engine::RectTransform* chest = open->_chestImage->rectTransform();
    EXPECT_LT(glm::distance(chest->rect().center(), slotCentre), 60.0f) << "from its slot, a frame ago";
    EXPECT_GT(glm::distance(chest->rect().center(), open->_chestStartPos->rect().center()), 500.0f)
        << "not from the bottom of the screen";
    EXPECT_EQ(menuGold->text, "40") << "the menu's gold waits for the reveal";

    auto shownCards = [&] {
        int n = 0;
        for (const auto& go : open->CurrentCards()) n += go && go->activeInHierarchy();
        return n;
    };
    // Steps are fractions of the duration, so a changed duration keeps the checks at the same
    // phases.
    const float total = open->transitionDuration;
    tw.StepSeconds(0.3 * total);
    EXPECT_GT(glm::distance(chest->rect().center(), slotCentre), 100.0f) << "rising";
    EXPECT_EQ(shownCards(), 0);
    tw.StepSeconds(0.3 * total);  // just burst open
    EXPECT_EQ(open->_chestImage->sprite.uvMin, open->_chestOpenSprite.uvMin);
    EXPECT_EQ(shownCards(), 1) << "the first card is out";
    EXPECT_FALSE(Shown(open->_currencyRootGO));
    EXPECT_EQ(menuGold->text, "40");
    tw.StepSeconds(0.2 * total);
    EXPECT_EQ(shownCards(), 3) << "one after another";
    tw.StepSeconds(0.1 * total);
    EXPECT_TRUE(Shown(open->_currencyRootGO));
    const int counted = std::stoi(open->_goldField->Text()->text);
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 90) << "counting up";
    EXPECT_GT(std::stoi(menuGold->text), 40);
    // Goes past the end to 1.1, so both counters must rest on their exact totals, 90 and 40 + 90.
    tw.StepSeconds(0.2 * total);
    EXPECT_FALSE(open->IsRevealing());
    EXPECT_EQ(open->_goldField->Text()->text, "90");
    EXPECT_EQ(menuGold->text, "130");
}

TEST_F(ChestOpening, UntouchedTheSlideEndsOnItsOwnAfterThreeSeconds) {
    const int gold = save().gold;
    screen()->OpenChest(Chest());
    // Compared with the reward the screen holds, so the test does not depend on the amount this
    // chest gives.
    EXPECT_EQ(SaveOnDisk().gold, gold + screen()->_goldReward) << "written before the first frame of the slide";
    tw.StepSeconds(2.9);
    EXPECT_TRUE(screen()->IsRevealing());
    // 2.9 plus 0.15 seconds just passes the three-second end, without a tap.
    tw.StepSeconds(0.15);
    EXPECT_FALSE(screen()->IsRevealing());
    EXPECT_TRUE(Shown(screen()->_currencyRootGO));
    EXPECT_TRUE(screen()->gameObject()->activeInHierarchy());
}

}  // namespace
