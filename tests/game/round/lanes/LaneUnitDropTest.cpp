/*
 * Drops board units on the input cells of the lanes and follows them until they are lane units or
 * gone. The drop raises the cell's _onDropped signal, and after a tenth of a second the lane
 * spawns its own unit with the same data and level, while the board unit is despawned and leaves
 * the cell. The tests step in hundredths of a second to look at both sides of that delay.
 */
#include <gtest/gtest.h>

#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitOnBoard.h"
#include "tests/game/support/LaneTestScene.h"

namespace {

using namespace lanes_test;

// A board unit handed to a lane through the lane's input cell.
class LaneUnitDrop : public ::testing::Test {
protected:
    LaneScene scene{true};

    // Both components get the same data object, which the first test later finds again on the lane
    // unit. The level is set on UnitOnBoard alone.
    UnitDraggable* BoardUnit(const std::shared_ptr<const UnitData>& data, int level) {
        auto* go = engine::GameObject::Create("Board Unit");
        go->AddComponent<engine::BoxCollider>();
        auto* onBoard = go->AddComponent<UnitOnBoard>();
        auto* draggable = go->AddComponent<UnitDraggable>();
        onBoard->SetData(data, scene.stars, true);
        onBoard->SetLevel(level);
        draggable->UnitData = data;
        return draggable;
    }
};

TEST_F(LaneUnitDrop, ADroppedUnitBecomesALaneUnitOfItsLevelAfterATenthOfASecond) {
    auto data = scene.Data();
    engine::Ref<UnitDraggable> boardUnit = BoardUnit(data, 4);
    Lane* lane = scene.Mid();
    ASSERT_TRUE(boardUnit->DropTo(scene.cells[1]));
    scene.tw.StepWith(0.01f, 9);  // 0.09 s
    EXPECT_TRUE(lane->CurrentUnits().empty());
    EXPECT_TRUE(boardUnit);
    scene.tw.StepWith(0.01f, 2);  // 0.11 s
    ASSERT_EQ(lane->CurrentUnits().size(), 1u);
    UnitBattler* unit = lane->CurrentUnits()[0].Get();
    EXPECT_EQ(unit->UnitData(), data);
    EXPECT_EQ(unit->Level(), 4);
    EXPECT_EQ(unit->Allegiance(), AllegianceType::PLAYER);
    EXPECT_NEAR(unit->transform()->position().x, layout::kLaneX[1], 0.05f);
    EXPECT_FALSE(boardUnit);                                 // despawned
    EXPECT_EQ(scene.cells[1]->CurrentDraggable(), nullptr);  // and off the cell
    const float z0 = unit->transform()->position().z;
    scene.tw.StepSeconds(1.0);
    // The unit needs a moment to get going, so the distance asked for is well below a full
    // second's walk.
    EXPECT_GT(unit->transform()->position().z, z0 + 1.5f);  // walking to the enemy wall
    EXPECT_GT(unit->transform()->forward().z, 0.9f);
}

TEST_F(LaneUnitDrop, TwoDropSignalsWithinTheDelayTakeTheUnitOnce) {
    BoardUnit(scene.Data(), 2)->DropTo(scene.cells[0]);
    scene.tw.StepWith(0.01f, 5);
    // Raised by hand while the unit is still on the cell, its first delay only half over. The 0.2
    // s that follow outlast both delays, so a second unit would have appeared by then.
    scene.cells[0]->_onDropped.Invoke();  // a second drop event 0.05 s later
    scene.tw.StepWith(0.01f, 20);
    EXPECT_EQ(scene.lanes[0]->CurrentUnits().size(), 1u);
}

TEST_F(LaneUnitDrop, WipeTakesTheUnitOnTheInputCellToo) {
    engine::Ref<UnitDraggable> waiting = BoardUnit(scene.Data(), 1);
    // Standing on the cell without the drop signal (as after a wiped round).
    scene.cells[2]->_onDropped.RemoveAllListeners();
    // With the listeners gone beforehand, no delayed take-over is started, and only the wipe can
    // remove the unit from the cell.
    waiting->DropTo(scene.cells[2]);
    scene.lanes[2]->GenerateEnemyUnit(scene.Data(), 1);
    scene.lanes[2]->Wipe();
    scene.tw.Step();
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(scene.lanes[2]->CurrentUnits().empty());
    EXPECT_EQ(scene.cells[2]->CurrentDraggable(), nullptr);
}

}  // namespace
