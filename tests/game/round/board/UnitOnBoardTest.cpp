// A board unit's level, stats and mergeability, and the merge manager's
// decisions when called directly.
#include "tests/game/support/BoardFixture.h"

#include "engine/core/Random.h"
#include "game/round/board/UnitsMergeManager.h"

namespace {

using namespace board_test;

// Gives the cases the board scene with its Place, Cell and UnitIn helpers; each test starts from
// its own freshly constructed scene.
class UnitOnBoardTest : public BoardScene {};

TEST_F(UnitOnBoardTest, LevelsAreClampedToOneThroughTenAndStatsFollowTheStarRow) {
    UnitOnBoard* unit = Place(Swords(), 0, 0)->UnitOnBoard();
    const StarBonus& stars = Meta(UnitClass::Swords).StarMulti();
    // Half of the requests fall outside the range: 0 and -3 are kept as 1, and 11 is kept as 10.
    const struct { int asked, kept; } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {5, 5}, {10, 10}, {11, 10}};
    for (const auto& c : cases) {
        unit->SetLevel(c.asked);
        EXPECT_EQ(unit->Level(), c.kept) << c.asked;
        // The star row is chosen by the kept level, not the asked one, so asking for -3 reads row
        // 0 and asking for 11 reads row 9. Level 5 reads row 4.
        const UnitStats want = Swords()->GetUnitStats() * stars.Multi()[size_t(c.kept - 1)];
        EXPECT_EQ(unit->Stats().healthMax, want.healthMax) << c.asked;
        EXPECT_EQ(unit->Stats().income, want.income) << c.asked;
        EXPECT_EQ(unit->Visual()->UIStats()->UnitLevel(), c.kept - 1) << "the label is zero-based";
    }
}

TEST_F(UnitOnBoardTest, MergeableMeansTheSameDefinitionObjectAtTheSameLevel) {
    UnitOnBoard* a = Place(Swords(), 0, 0, 2)->UnitOnBoard();
    UnitOnBoard* same = Place(Swords(), 1, 0, 2)->UnitOnBoard();
    UnitOnBoard* higher = Place(Swords(), 2, 0, 3)->UnitOnBoard();
    UnitOnBoard* otherCard = Place(Lineup(UnitClass::Swords, 1), 3, 0, 2)->UnitOnBoard();
    // An equal copy of the definition is still another asset.
    UnitOnBoard* copy = Place(std::make_shared<UnitData>(*Swords()), 4, 0, 2)->UnitOnBoard();
    EXPECT_TRUE(a->IsMergable(same));
    EXPECT_TRUE(a->IsMergable(same->Droppable())) << "through any component of the unit's object";
    EXPECT_FALSE(a->IsMergable(higher));
    EXPECT_FALSE(a->IsMergable(otherCard));
    EXPECT_FALSE(a->IsMergable(copy));
    EXPECT_FALSE(a->IsMergable(nullptr));
    EXPECT_FALSE(a->IsMergable(Cell(0, 1))) << "a cell has no unit";
    // Done last, because the checks above still need this unit as a valid partner.
    same->SetData(nullptr, nullptr, false);
    EXPECT_FALSE(same->IsMergable(a)) << "a unit without data never merges";
}

TEST_F(UnitOnBoardTest, AMergeTakesTheDefinitionsOwnStarTable) {
    // The table is copied before it is edited, so the class's shared table keeps its values for
    // the comparison below.
    auto custom = std::make_shared<StarBonus>(*Swords()->starBonus);
    // Row 1 belongs to level 2, the level two level 1 units merge into, so this factor enters the
    // stats checked at the end.
    custom->multiplier[1].health = 7.0f;
    auto data = std::make_shared<UnitData>(*Swords());
    data->starBonus = custom;
    UnitDraggable* a = Place(data, 0, 0, 1);
    UnitDraggable* b = Place(data, 1, 0, 1);
    EXPECT_EQ(a->UnitOnBoard()->StarBonus(), Meta(UnitClass::Swords).starMulti) << "bought: the class's table";
    // The result stands in the cell of the second argument, which is why it is looked up at (1, 0)
    // and not at (0, 0).
    UnitsMergeManager::Instance()->MergeOrSwapUnits(a, b);
    UnitOnBoard* merged = UnitIn(Cell(1, 0))->UnitOnBoard();
    EXPECT_EQ(merged->StarBonus(), custom);
    EXPECT_EQ(merged->Level(), 2);
    EXPECT_EQ(merged->Stats().healthMax, (data->GetUnitStats() * custom->multiplier[1]).healthMax);
}

TEST_F(UnitOnBoardTest, ASwapWithAUnitWithoutACellLeavesThatUnitWhereItIs) {
    UnitDraggable* a = Place(Swords(), 0, 0, 1);
    // Spawned straight from the generator at a world position instead of through Place, so the
    // unit has no cell to offer in the swap.
    GameObject* loose = generator->SpawnBoardUnit(Hooligan(), {7.0f, 0.0f, 7.0f});
    auto* b = loose->GetComponent<UnitDraggable>();
    UnitsMergeManager::Instance()->SwapUnits(a, b);
    EXPECT_EQ(UnitIn(Cell(0, 0)), b) << "the loose unit takes a's cell";
    EXPECT_EQ(a->LastCell(), nullptr) << "a gets no cell";
    // A second passes before the position is read, so a delayed or gradual move of the unit would
    // show up.
    tw.StepSeconds(1.0);
    ExpectNear(a->transform()->position(), Cell(0, 0)->transform()->position());  // it stays where it stood
}

TEST_F(UnitOnBoardTest, ARandomLineupUnitIsDrawnUniformly) {
    // The fixed seed makes the counts the same on each run, so the tolerance below cannot fail now
    // and then by chance.
    engine::Random::InitState(7);
    std::map<const UnitData*, int> seen;
    for (int i = 0; i < 5000; ++i) ++seen[UnitsMergeManager::Instance()->GetRandomAvailableUD().get()];
    ASSERT_EQ(seen.size(), round->AvailableUnits().size());
    // 5000 draws over five units give 1000 each. The standard deviation is about 28, so 150 leaves
    // more than five deviations of room while still catching a skewed draw.
    for (const auto& [unit, n] : seen) EXPECT_NEAR(n, 1000, 150);
    round->SetAvailableUnits({});
    EXPECT_EQ(UnitsMergeManager::Instance()->GetRandomAvailableUD(), nullptr);
}

TEST_F(UnitOnBoardTest, DespawningLeavesTheCellAndTheHandler) {
    UnitDraggable* a = Place(Swords(), 3, 1);
    auto* handler = ManagerCrutch::Instance()->DragnDropHandler();
    ASSERT_EQ(handler->Draggables().size(), 1u);
    generator->DespawnUnit(static_cast<engine::Component*>(a));
    EXPECT_TRUE(Cell(3, 1)->IsEmpty());
    EXPECT_EQ(handler->Draggables().size(), 0u);
    // The casts choose the overload, since a bare nullptr would fit both pointer types. Either
    // call has to leave the board as it is.
    generator->DespawnUnit(static_cast<GameObject*>(nullptr));
    generator->DespawnUnit(static_cast<engine::Component*>(nullptr));
    // The cell and the handler were checked before this step, so they must be released by the
    // despawn call itself; the board count is read after a frame.
    tw.Step();
    EXPECT_EQ(BoardUnitCount(), 0u);
}

}  // namespace
