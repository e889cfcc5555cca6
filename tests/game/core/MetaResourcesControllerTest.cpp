/*
 * Tests how MetaResourcesController changes and reads the player's gold, lineup and card progress,
 * and how the lineup decides a class's material. The fixture sets up a save world in a temporary
 * folder and writes the controller's events down as strings, so that a test can compare their
 * order as well as their values. The tests also watch isShoudSave, the flag by which a change asks
 * for a save, and the log lines that refused input leaves.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/MetaResourcesController.h"
#include "support/ExpectErrorLog.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;
using M = MetaResourcesController;

class MetaResourcesTest : public testing::Test {
protected:
    // The tokens are stored in the order gold, delta, lineup, and TearDown removes them by that
    // position, so the two have to change together.
    void SetUp() override {
        tokens.push_back(M::OnGoldChanged.Add([this](int v) { events.push_back("gold " + std::to_string(v)); }));
        tokens.push_back(M::OnGoldChangedDelta.Add([this](int d) { events.push_back("delta " + std::to_string(d)); }));
        tokens.push_back(M::OnChosenClassesChange.Add([this](const M::Lineup&) { events.push_back("lineup"); }));
    }
    // The events are static and outlive the fixture, while the handlers hold a pointer to it; left
    // in place, they would write to a destroyed list in the next test.
    void TearDown() override {
        M::OnGoldChanged.Remove(tokens[0]);
        M::OnGoldChangedDelta.Remove(tokens[1]);
        M::OnChosenClassesChange.Remove(tokens[2]);
    }
    flow_test::TempFolder dir;
    flow_test::SaveWorld w{dir};
    std::vector<std::string> events;
    std::vector<engine::EventToken> tokens;
};

TEST_F(MetaResourcesTest, GoldSetterRaisesDeltaThenBalanceAndAsksForASave) {
    // The world starts with 500 gold, so 650 gives a delta of 150.
    M::SetGold(650);
    EXPECT_EQ(events, (std::vector<std::string>{"delta 150", "gold 650"}));
    EXPECT_TRUE(w.saves->isShoudSave);
    w.saves->isShoudSave = false;
    events.clear();
    M::SetGold(650);
    EXPECT_EQ(events, (std::vector<std::string>{"delta 0", "gold 650"})) << "the same value still raises both";
    EXPECT_TRUE(w.saves->isShoudSave);
    // Going from 650 to the lowest int32 is a difference 650 below what an int32 can hold.
    M::SetGold(INT32_MIN);
    EXPECT_EQ(events.back(), "gold " + std::to_string(INT32_MIN));
    EXPECT_EQ(events[events.size() - 2], "delta " + std::to_string(INT32_MIN))
        << "a delta past int32 is clamped, not wrapped";
}

TEST_F(MetaResourcesTest, ChoosingClassesForSlots) {
    testing_support::ExpectErrorLog expectedError("lineup slot 5 does not exist");
    // A reference to the live lineup, so the checks below see each change; the comparison after
    // the refused call therefore needs the copy in before.
    auto& lineup = M::ClassesInSlots();
    M::ChooseUnitClassToSlot(UnitClass::Swords, 0);
    EXPECT_TRUE(events.empty()) << "already there: nothing happens";
    EXPECT_FALSE(w.saves->isShoudSave);

    M::ChooseUnitClassToSlot(lineup[3], 0);  // Grandpa from slot 3 into slot 0: the two swap
    EXPECT_EQ(lineup, (M::Lineup{UnitClass::Grandpa, UnitClass::Hooligan, UnitClass::Fat, UnitClass::Swords,
                                 UnitClass::Zombie}));
    EXPECT_EQ(events, (std::vector<std::string>{"lineup"}));
    EXPECT_TRUE(w.saves->isShoudSave);

    M::ChooseUnitClassToSlot(UnitClass::Ninja, 2);  // not in the lineup: Fat leaves it
    EXPECT_EQ(lineup[2], UnitClass::Ninja);
    EXPECT_EQ(std::count(lineup.begin(), lineup.end(), UnitClass::Fat), 0);

    engine::LogCapture log;
    const auto before = lineup;
    // Slots run from 0 to 4, so 5 is the first one past the end.
    M::ChooseUnitClassToSlot(UnitClass::Vampire, 5);
    EXPECT_EQ(lineup, before) << "a slot that does not exist is refused";
    EXPECT_TRUE(log.Contains("lineup slot 5 does not exist"));
}

TEST_F(MetaResourcesTest, UnitBySlotColor) {
    testing_support::ExpectErrorLog expectedError("is not one of its 10 card levels");
    testing_support::ExpectErrorLog alsoExpectedError("which has no card progress");
    testing_support::ExpectErrorLog andExpectedError("slot colour 5 is not a lineup slot");
    EXPECT_EQ(M::GetUnitBySlotColor(SlotColorEnum::Invalid), nullptr);
    M::CardProgress()[UnitClass::Hooligan].level = 2;
    const UnitData* unit = M::GetUnitBySlotColor(SlotColorEnum::Purple);
    ASSERT_NE(unit, nullptr);
    // Compared by address: the result is the database's own entry for card level 2, not a copy.
    EXPECT_EQ(unit, flow_test::ShippedData().database->Find(UnitClass::Hooligan)->CardLevels()[2].get());

    struct Damage {
        const char* what;
        std::function<void()> apply;
        const char* log;
    };
    // The cases work on the same profile one after the other: the first two overwrite the level of
    // the entry that the last one removes. Levels run from 0 to 9, so 10 and -1 are the nearest
    // wrong ones.
    const std::vector<Damage> damages = {
        {"card level past the list", [] { M::CardProgress()[UnitClass::Hooligan].level = 10; },
         "card level 10 of Hooligan"},
        {"negative card level", [] { M::CardProgress()[UnitClass::Hooligan].level = -1; }, "card level -1 of Hooligan"},
        {"no card progress", [] { M::CardProgress().Remove(UnitClass::Hooligan); }, "has no card progress"},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        engine::LogCapture log;
        EXPECT_EQ(M::GetUnitBySlotColor(SlotColorEnum::Purple), nullptr);
        EXPECT_TRUE(log.Contains(d.log));
    }
    engine::LogCapture log;
    EXPECT_EQ(M::GetUnitBySlotColor(static_cast<SlotColorEnum>(5)), nullptr);
    EXPECT_TRUE(log.Contains("not a lineup slot"));
}

TEST_F(MetaResourcesTest, PlayerMaterialFollowsTheLineup) {
    EXPECT_EQ(BlorbCollectionController::GetPlayerMaterialForClass(UnitClass::Fat), "green");
    EXPECT_EQ(BlorbCollectionController::GetPlayerMaterialForClass(UnitClass::Invalid), "neutral");
    // Ninja gets card progress but no slot, while Fat above is green because it stands in the
    // lineup.
    M::CardProgress()[UnitClass::Ninja] = {true, 0, 0, true};
    EXPECT_EQ(BlorbCollectionController::GetPlayerMaterialForClass(UnitClass::Ninja), "neutral")
        << "card progress alone does not give a slot colour";
    EXPECT_EQ(BlorbCollectionController::MaxLevel(), 9);
}

}  // namespace
