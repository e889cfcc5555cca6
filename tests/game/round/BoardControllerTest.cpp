// The board grid: purchases in scan order, starting units by lineup slot,
// the mine, wiping and purging, and the wall hooks on the round's events.
#include "tests/game/support/BoardFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/core/GlobalConsts.h"
#include "support/ExpectErrorLog.h"

namespace {

using namespace board_test;

// Places units straight into cells with Place, calls the board's own methods and reads the outcome
// back through Cell, Input, UnitIn and the lanes. Objects are counted only after tw.Step(), so
// that removals the call asked for have been carried out. The wall tests depend on order: the
// segments are added before the first step, because the board hooks its walls on that frame. Card
// progress, lineup slots and the victory and defeat events are reached through static members
// rather than through the board, so a test changes them or counts their listeners before it acts.
class Board : public BoardScene {
protected:
    // A wall segment with the real segment animator under each wall.
    void GiveWallsSegments() {
        for (WallAnimatorController* wall : {board->wallPlayer.Get(), board->wallEnemy.Get()}) {
            GameObject* segment = engine::Instantiate("WallSegment", wall->transform());
            wall->_wallParts.push_back(segment->GetComponentInChildren<engine::Animator>(true));
        }
    }
    // front() on an empty list is undefined behaviour, so GiveWallsSegments has to run before this
    // is called.
    static engine::Animator* Segment(WallAnimatorController* wall) { return wall->_wallParts.front().Get(); }
    void FillAll() {
        // Three rows of five make the 15 units that the full-board test counts.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) Place(Swords(), x, y);
    }
};

TEST_F(Board, PurchasesFillTheFirstEmptyCellRowZeroFirst) {
    Place(Swords(), 0, 0);
    Place(Swords(), 1, 0);
    ASSERT_TRUE(board->TrySpawnOnBoard(Hooligan()));
    EXPECT_EQ(UnitIn(Cell(2, 0))->UnitData, Hooligan());
    EXPECT_EQ(LevelIn(Cell(2, 0)), 1);
    // With the unit just bought at x = 2, these two complete row 0, so the next purchase has to
    // move on to y = 1.
    Place(Swords(), 3, 0);
    Place(Swords(), 4, 0);
    ASSERT_TRUE(board->TrySpawnOnBoard(Hooligan()));
    EXPECT_EQ(UnitIn(Cell(0, 1))->UnitData, Hooligan()) << "row 0 full: row 1 from x = 0";
    Tovik::WorldDragndrop::WorldDroppable* empty = Cell(4, 2);
    EXPECT_TRUE(empty->IsEmpty());
}

TEST_F(Board, ABoughtUnitGetsTheClassStarTableAndFreshStats) {
    ASSERT_TRUE(board->TrySpawnOnBoard(Swords()));
    UnitOnBoard* unit = UnitIn(Cell(0, 0))->UnitOnBoard();
    EXPECT_EQ(unit->StarBonus(), Meta(UnitClass::Swords).starMulti);
    // The class multiplier for star 1 is applied to the definition's base stats, and income stands
    // in for the whole product.
    EXPECT_EQ(unit->Stats().income, (Swords()->GetUnitStats() * Meta(UnitClass::Swords).StarMulti().ForStar(1)).income);
    tw.Step();
    UnitUIStats* label = unit->Visual()->UIStats();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->UnitLevel(), 0) << "the label takes the zero-based level";
    // Labels hang under one shared root and not under their unit, which is why other tests count
    // them separately from the units.
    EXPECT_EQ(label->gameObject()->parentObject(), generator->unitUIRoot->gameObject());
}

TEST_F(Board, AFullBoardRefusesAPurchaseAndBuildsNothing) {
    FillAll();
    EXPECT_TRUE(board->IsFull());
    tw.Step();
    EXPECT_FALSE(board->TrySpawnOnBoard(Swords()));
    tw.Step();
    EXPECT_EQ(BoardUnitCount(), 15u);
    EXPECT_EQ(generator->unitUIRoot->gameObject()->children().size(), 15u) << "no stray label either";
}

TEST_F(Board, APurchaseWhoseFirstEmptyCellIsUnavailableIsRefused) {
    // The cell stays empty but takes no drop. The scan stops at it because it is empty, and the
    // refusal ends the purchase.
    Cell(0, 0)->SetIsAvailable(false);
    EXPECT_FALSE(board->TrySpawnOnBoard(Swords()));
    tw.Step();
    EXPECT_EQ(BoardUnitCount(), 0u) << "no other cell is tried";
    EXPECT_FALSE(board->TrySpawnOnBoard(nullptr));
}

TEST_F(Board, AForcedPlacementOnAnUnavailableCellClearsItButCannotDropThere) {
    // The Ref turns false once its unit is destroyed, so it can still be asked after the removal,
    // when a raw pointer would dangle.
    engine::Ref<UnitDraggable> old(Place(Swords(), 2, 2, 5));
    Cell(2, 2)->SetIsAvailable(false);
    EXPECT_FALSE(board->TryAddUnitToCell(Hooligan(), Cell(2, 2), false));
    tw.Step();
    EXPECT_TRUE(old) << "not forced: nothing changes";
    // Forcing removes the old unit before the drop is tried, so the call can return false and
    // still have changed the board.
    EXPECT_FALSE(board->TryAddUnitToCell(Hooligan(), Cell(2, 2), true)) << "the cell refuses every drop";
    tw.Step();
    EXPECT_FALSE(old) << "forced: the cell's unit is removed";
    EXPECT_EQ(BoardUnitCount(), 0u) << "and the new unit is not left lying beside the cell";
    Cell(2, 2)->SetIsAvailable(true);
    EXPECT_TRUE(board->TryAddUnitToCell(Hooligan(), Cell(2, 2), true));
}

TEST_F(Board, AnOccupiedAvailableCellTakesNoSecondUnit) {
    UnitDraggable* first = Place(Swords(), 1, 1);
    // The force flag clears a cell only when it is unavailable; here the cell is available, so its
    // unit stays even though true is passed.
    EXPECT_FALSE(board->TryAddUnitToCell(Hooligan(), Cell(1, 1), true));
    tw.Step();
    EXPECT_EQ(UnitIn(Cell(1, 1)), first);
    EXPECT_EQ(BoardUnitCount(), 1u) << "the refused unit is not left lying about";
}

TEST_F(Board, StartingUnitsComeFromTheLineupSlotsAtTheCardLevel) {
    // Declared ahead of SetBoardUnits so that it is in place when the skipped pink entry logs its
    // error.
    testing_support::ExpectErrorLog expectedError("has no card progress");
    const UnitClass blue = MetaResourcesController::ClassesInSlots()[0];
    const UnitClass pink = MetaResourcesController::ClassesInSlots()[4];
    MetaResourcesController::CardProgress()[blue].level = 1;
    // Pink keeps its lineup slot but loses its progress entry, so there is no card level from
    // which to pick a definition.
    MetaResourcesController::CardProgress().Remove(pink);
    Place(Hooligan(), 0, 0);  // cleared first

    engine::LogCapture log;
    // Indexed as (x, y). Of the four entries set below only blue and purple become units, and the
    // cells left at their default place nothing, hence the final count of 2.
    TwoDimensionalArraylike<UnitGenerationData> grid(5, 3);
    grid(1, 2) = {SlotColorEnum::Blue, 3};
    grid(4, 0) = {SlotColorEnum::Pink, 2};
    grid(3, 0) = {SlotColorEnum::Purple, 12};
    grid(0, 1) = {SlotColorEnum::Invalid, 4};
    board->SetBoardUnits(grid);
    tw.Step();

    UnitOnBoard* u = UnitIn(Cell(1, 2))->UnitOnBoard();
    // Two levels are in play: the card level (1) selects the definition, while the grid's number
    // (3) becomes the star level of the unit.
    EXPECT_EQ(u->UnitData(), Lineup(blue, 1)) << "the definition at the player's card level";
    EXPECT_EQ(u->Level(), 3);
    EXPECT_TRUE(Cell(4, 0)->IsEmpty()) << "a slot class without card progress is skipped (and logged)";
    EXPECT_TRUE(log.Contains("has no card progress"));
    const UnitClass purple = MetaResourcesController::ClassesInSlots()[1];
    UnitOnBoard* p = UnitIn(Cell(3, 0))->UnitOnBoard();
    EXPECT_EQ(p->UnitData(), Lineup(purple, MetaResourcesController::CardProgress()[purple].level));
    EXPECT_EQ(p->Level(), 10) << "star levels are clamped";
    EXPECT_TRUE(Cell(0, 1)->IsEmpty());
    EXPECT_TRUE(Cell(0, 0)->IsEmpty());
    EXPECT_EQ(BoardUnitCount(), 2u);
}

TEST_F(Board, WipingTheBoardRemovesBoardLaneInputAndLaneUnits) {
    Place(Swords(), 0, 0);
    Place(Swords(), 4, 2, 4);
    ASSERT_TRUE(board->TryAddUnitToCell(Hooligan(), Input(2), false));
    board->SpawnEnemy(LaneName::Left, Swords(), 2);
    board->SpawnEnemy(LaneName::Right, Hooligan(), 1);
    // Left spawns into lanes[0] and Right into lanes[2]. Both are checked as filled first, so that
    // the empty lanes after the wipe mean something.
    EXPECT_EQ(board->lanes[0]->CurrentUnits().size(), 1u);
    EXPECT_EQ(board->lanes[2]->CurrentUnits().size(), 1u);

    board->WipeTheBoard();
    tw.Step();
    EXPECT_EQ(BoardUnitCount(), 0u);
    EXPECT_TRUE(Input(2)->IsEmpty());
    EXPECT_EQ(generator->rootForLaneUnits->children().size(), 0u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(board->lanes[size_t(i)]->CurrentUnits().empty());
    EXPECT_EQ(generator->unitUIRoot->gameObject()->children().size(), 0u) << "the labels go with the units";
    // A null cell and an already empty one are both accepted; getting past these calls is the
    // whole check.
    board->WipeCell(nullptr);
    board->WipeCell(Cell(0, 0));
}

// Records the order in which the objects it sits on are destroyed.
struct DestroyProbe : engine::Behaviour {
    // Set this right after AddComponent, since OnDestroy uses it unchecked, and keep the vector
    // alive until the object is gone.
    std::vector<std::string>* log = nullptr;
    void OnDestroy() override { log->push_back(gameObject()->name()); }
};

TEST_F(Board, PurgeRemovesLaneUnitsLastFirstThenBoardUnitsLastFirst) {
    generator->PurgeGameUnits();  // nothing there: nothing happens
    std::vector<std::string> order;
    // These are bare objects without any unit component, so the purge has to go by what hangs
    // under the lane root.
    for (const char* name : {"lane a", "lane b"}) {
        auto* go = GameObject::Create(name, generator->rootForLaneUnits->transform());
        go->AddComponent<DestroyProbe>()->log = &order;
    }
    UnitDraggable* first = Place(Swords(), 0, 0);
    UnitDraggable* second = Place(Swords(), 1, 0);
    first->gameObject()->AddComponent<DestroyProbe>()->log = &order;
    second->gameObject()->AddComponent<DestroyProbe>()->log = &order;
    // The probe reads the name at destruction, so renaming after the probe was added still shows
    // in the log.
    first->gameObject()->SetName("board a");
    second->gameObject()->SetName("board b");

    generator->PurgeGameUnits();
    EXPECT_TRUE(Cell(0, 0)->IsEmpty()) << "board units leave their cells at once";
    tw.Step();
    // Each root is emptied from its last child back, and the lane root comes first: a, b on the
    // lanes gives b, a, followed by the board's b, a.
    EXPECT_EQ(order, (std::vector<std::string>{"lane b", "lane a", "board b", "board a"}));
    EXPECT_EQ(BoardUnitCount(), 0u);
}

TEST_F(Board, HealthChangesShakeOnlyThatSidesWallAndTheEndBreaksIt) {
    GiveWallsSegments();
    tw.Step();
    engine::Animator* player = Segment(board->wallPlayer.Get());
    engine::Animator* enemy = Segment(board->wallEnemy.Get());
    ASSERT_TRUE(board->isWallsInited) << "the setting's board hooks itself on its first frame";

    // No frame runs between the event and the check, so the trigger is read as the handler left
    // it.
    round->OnEnemyHealthChanged.Invoke(80, 100);
    EXPECT_TRUE(enemy->IsTriggerSet(engine::Animator::StringToHash("Hit")));
    EXPECT_FALSE(player->IsTriggerSet(engine::Animator::StringToHash("Hit")));
    round->OnPlayerHealthChanged.Invoke(60, 100);
    EXPECT_TRUE(player->IsTriggerSet(engine::Animator::StringToHash("Hit")));

    // The winner's wall stands: victory breaks the enemy wall and defeat the player's.
    GameWithBoardController::OnVictoryImmediate.Invoke();
    EXPECT_TRUE(enemy->GetBool("Destroyed"));
    EXPECT_FALSE(player->GetBool("Destroyed"));
    GameWithBoardController::OnDefeatImmediate.Invoke();
    EXPECT_TRUE(player->GetBool("Destroyed"));

    board->SetBoardUnits(TwoDimensionalArraylike<UnitGenerationData>(5, 3));
    EXPECT_FALSE(enemy->GetBool("Destroyed")) << "a new level mends both walls";
    EXPECT_FALSE(player->GetBool("Destroyed"));
}

TEST_F(Board, DestroyingTheBoardUnhooksTheWalls) {
    GiveWallsSegments();
    tw.Step();
    engine::Animator* enemy = Segment(board->wallEnemy.Get());
    // A second set of listeners would show below, either as a drop of more than one or as a
    // leftover on the health event.
    board->InitWallAnimations();  // once only
    // The event is static and may have other listeners, so only the difference is compared.
    const size_t listeners = GameWithBoardController::OnVictoryImmediate.Count();
    // Destroys at once, without waiting for a step. The board pointer is dead from here on, which
    // is why the enemy animator was fetched earlier.
    engine::Object::DestroyImmediate(board);
    EXPECT_EQ(GameWithBoardController::OnVictoryImmediate.Count(), listeners - 1);
    EXPECT_EQ(round->OnEnemyHealthChanged.Count(), 0u);
    GameWithBoardController::OnVictoryImmediate.Invoke();
    EXPECT_FALSE(enemy->GetBool("Destroyed"));
}

TEST_F(Board, TheMineCartRunsOnlyWhileTheIncomeIsOn) {
    MineVisual* mine = board->mineVisual.Get();
    engine::Animator* cart = mine->_minecartAnimator.Get();
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->speed(), 0.0f) << "idle from its first frame";
    // Switching on sets the speed to 1 and also fires a trigger; switching off only has to bring
    // the speed back to 0.
    board->SetMineWorking(true);
    EXPECT_EQ(cart->speed(), 1.0f);
    EXPECT_TRUE(cart->IsTriggerSet(engine::Animator::StringToHash("ForceStart")));
    board->SetMineWorking(false);
    EXPECT_EQ(cart->speed(), 0.0f);
}

}  // namespace
