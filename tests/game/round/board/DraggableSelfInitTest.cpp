// A unit placed in a scene by hand registers itself on its first frame.
#include "tests/game/support/BoardFixture.h"

#include "engine/scene/Template.h"
#include "game/round/board/DraggableSelfInit.h"

namespace {

using namespace board_test;

class SelfInit : public BoardScene {};

TEST_F(SelfInit, AHandPlacedUnitJoinsTheHandlerInItsCellAndCanBeDragged) {
    auto* handler = ManagerCrutch::Instance()->DragnDropHandler();
    // The unit is put together by hand inside the build bracket, so the references below are set
    // before its first frame uses them.
    tw.world().BeginBuild();
    GameObject* unit = engine::Instantiate(kBoardUnitTemplate, generator->rootForBoardUnits->transform());
    // Placed well away from its cell, so a unit that never glided would be noticed.
    unit->transform()->SetPosition({9.0f, 0.0f, 9.0f});
    auto* init = unit->AddComponent<DraggableSelfInit>();
    init->handler = handler;
    init->worldDraggable = unit->GetComponent<UnitDraggable>();
    init->worldDroppable = Cell(1, 2);
    init->unitClass = UnitClass::Swords;
    unit->GetComponent<UnitOnBoard>()->isSelfInit = true;
    tw.world().EndBuild();
    EXPECT_TRUE(Cell(1, 2)->IsEmpty()) << "nothing before its first frame";

    tw.Step();
    auto* draggable = unit->GetComponent<UnitDraggable>();
    EXPECT_EQ(UnitIn(Cell(1, 2)), draggable);
    // Exactly one entry: the unit registers once, not once per frame.
    ASSERT_EQ(handler->Draggables().size(), 1u);
    EXPECT_EQ(handler->Draggables().front().Get(), draggable);

    tw.StepSeconds(2.0);  // it glides into its cell
    ExpectNear(unit->transform()->position(), Cell(1, 2)->transform()->position());
    // Picking goes through the handler, so a working drag shows that the registration is complete
    // and not just that the cell is filled.
    DragUnit(Cell(1, 2)->transform()->position(), Cell(3, 0)->transform()->position());
    EXPECT_EQ(UnitIn(Cell(3, 0)), draggable);
}

// No cell is given here. The unit must neither fail on the missing cell nor glide off to some
// default point, so its position is checked after a full second.
TEST_F(SelfInit, WithoutACellTheUnitStaysWhereItWasPlaced) {
    tw.world().BeginBuild();
    GameObject* unit = engine::Instantiate(kBoardUnitTemplate, generator->rootForBoardUnits->transform());
    unit->transform()->SetPosition({6.0f, 0.0f, 2.0f});
    auto* init = unit->AddComponent<DraggableSelfInit>();
    init->handler = ManagerCrutch::Instance()->DragnDropHandler();
    init->worldDraggable = unit->GetComponent<UnitDraggable>();
    tw.world().EndBuild();
    tw.StepSeconds(1.0);
    ExpectNear(unit->transform()->position(), {6.0f, 0.0f, 2.0f});
}

}  // namespace
