// The links through which the board's pieces and the lanes ask the round
// above them: they answer for the round and the board in play, and answer
// "no round" once those are gone.
#include <algorithm>

#include "game/round/RoundControllerLinks.h"
#include "tests/game/support/RoundFixture.h"

namespace {

using namespace round_test;

using RoundLinks = RoundScene;

// Compares what the links return with what the fixture's round and board hold, for reads as well
// as for a strike sent through them.
TEST_F(RoundLinks, AnswerForTheRoundAndTheBoardInPlay) {
    Load(MakeLevel(100));
    RoundForBoard* forBoard = RoundForBoard::Current();
    RoundForLanes* forLanes = RoundForLanes::Current();
    ASSERT_NE(forBoard, nullptr);
    ASSERT_NE(forLanes, nullptr);

    // Equal addresses: the link hands out the round's own list, not a copy, so the pointer is good
    // for as long as the round lives.
    EXPECT_EQ(forBoard->AvailableUnits(), &round->AvailableUnits());
    ASSERT_GE(round->AvailableUnits().size(), 2u);
    const auto& unit = round->AvailableUnits()[1];
    RoundForBoard::UnitMaterialTable table;
    ASSERT_TRUE(forBoard->FillUnitMaterialData(unit, table));
    EXPECT_EQ(table, round->GetUnitMaterialData(unit));
    const std::vector<std::string> skins = forBoard->UnitMats();
    // The four-iterator form also compares lengths, so a shortened list fails.
    EXPECT_TRUE(std::equal(skins.begin(), skins.end(), round->UnitMats().begin(), round->UnitMats().end()));

    EXPECT_EQ(forLanes->BoardLanes(), &board->lanes);
    const int health = round->PlayerHealth();
    forLanes->PlayerTakeDamage(5);
    EXPECT_EQ(round->PlayerHealth(), health - 5) << "a strike through the link reaches the round";
}

TEST_F(RoundLinks, AnswerNoRoundOnceTheControllerAndTheBoardAreGone) {
    Load(MakeLevel(100));
    // A copy of the lineup entry, taken before the round goes, so that there is still a valid unit
    // to ask about.
    const auto unit = round->AvailableUnits().at(0);
    // Immediate destruction, so the links are asked in the same frame; the fixture's pointers are
    // cleared because they would dangle.
    engine::Object::DestroyImmediate(round);
    round = nullptr;
    engine::Object::DestroyImmediate(board);
    board = nullptr;

    RoundForBoard* forBoard = RoundForBoard::Current();
    RoundForLanes* forLanes = RoundForLanes::Current();
    ASSERT_NE(forBoard, nullptr) << "the links stay installed";
    ASSERT_NE(forLanes, nullptr);
    RoundForBoard::UnitMaterialTable table;
    // Without a round the return value is false and the table stays as it was passed in, so
    // callers must test the result before looking up a material.
    EXPECT_FALSE(forBoard->FillUnitMaterialData(unit, table));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(forBoard->AvailableUnits(), nullptr);
    EXPECT_TRUE(forBoard->UnitMats().empty());
    EXPECT_EQ(forLanes->BoardLanes(), nullptr);
    forLanes->PlayerTakeDamage(5);  // nobody to take it: nothing happens
    forLanes->EnemyTakeDamage(5, nullptr);
    forLanes->ExpectDamageEnemy(5, nullptr);
}

}  // namespace
