// Drags on the real board through pointer events: the UI event system hands
// them to the handler's input surface, which picks units with the board
// camera's rays and moves them over the drag surface.
#include <algorithm>
#include <ostream>
#include "tests/game/support/BoardFixture.h"

#include "engine/core/Log.h"
#include "game/round/lanes/Lane.h"
#include "support/CaseName.h"

namespace {

using namespace board_test;

class BoardDrag : public BoardScene {};

TEST_F(BoardDrag, DraggingToAnEmptyCellMovesTheUnitThere) {
    UnitDraggable* unit = Place(Swords(), 0, 0);
    // Copied by value, so the expected landing point is fixed before the drag.
    const glm::vec3 to = Cell(3, 1)->transform()->position();
    DragUnit(Cell(0, 0)->transform()->position(), to);
    EXPECT_EQ(UnitIn(Cell(3, 1)), unit);
    EXPECT_TRUE(Cell(0, 0)->IsEmpty());
    EXPECT_EQ(unit->LastCell(), Cell(3, 1));
    ExpectNear(unit->transform()->position(), to);
    EXPECT_EQ(BoardUnitCount(), 1u);
    // Moves and swaps give no haptic tick; a merge gives one, so the counter tells the outcomes
    // apart.
    EXPECT_EQ(LightHaptics(), 0u);
}

TEST_F(BoardDrag, DroppingOnAnEqualUnitMergesIntoTheReceiversCell) {
    UnitDraggable* a = Place(Swords(), 0, 0, 3);
    UnitDraggable* b = Place(Swords(), 2, 0, 3);
    // The merge destroys both units, which leaves the raw pointers dangling. The refs turn false
    // instead, so only they may be asked afterwards.
    engine::Ref<UnitDraggable> aRef(a), bRef(b);
    DragUnit(Cell(0, 0)->transform()->position(), Cell(2, 0)->transform()->position());

    EXPECT_FALSE(aRef) << "both old units are gone";
    EXPECT_FALSE(bRef);
    EXPECT_TRUE(Cell(0, 0)->IsEmpty());
    // The receiver's cell holds a newly made unit, not one of the two that were dragged together.
    UnitDraggable* merged = UnitIn(Cell(2, 0));
    ASSERT_NE(merged, nullptr);
    UnitOnBoard* unit = merged->UnitOnBoard();
    EXPECT_EQ(unit->Level(), 4);
    EXPECT_EQ(unit->UnitData(), Swords()) << "the same definition object";
    // Two units of level 3 give one of level 4, and its health is the definition's base stats
    // times the star bonus for 4, not the sum of the two old units.
    EXPECT_EQ(unit->Stats().healthMax, (Swords()->GetUnitStats() * Swords()->GetStarBonus().ForStar(4)).healthMax);
    EXPECT_EQ(BoardUnitCount(), 1u);
    EXPECT_EQ(LightHaptics(), 1u);
    ExpectNear(merged->transform()->position(), Cell(2, 0)->transform()->position());
}

// Two kinds of level appear here: otherCardLevel goes into the definition that Lineup returns,
// while level and otherLevel are the merge levels of the units standing on the board.
struct SwapCase {
    const char* what;
    UnitClass otherClass;
    int otherCardLevel;
    int level, otherLevel;
};
// Gives the case its readable text, which NameFromPrintTo turns into the test name.
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.what; }

class BoardSwap : public BoardScene, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(BoardSwap, UnitsThatCannotMergeTradeCells) {
    const SwapCase& c = GetParam();
    UnitDraggable* a = Place(Swords(), 1, 0, c.level);
    UnitDraggable* b = Place(Lineup(c.otherClass, c.otherCardLevel), 3, 2, c.otherLevel);
    DragUnit(Cell(1, 0)->transform()->position(), Cell(3, 2)->transform()->position());
    // The pointers must be the same units as before: a swap moves them and makes nothing new,
    // unlike a merge.
    EXPECT_EQ(UnitIn(Cell(3, 2)), a) << c.what;
    EXPECT_EQ(UnitIn(Cell(1, 0)), b) << c.what;
    EXPECT_EQ(a->UnitOnBoard()->Level(), c.level);
    EXPECT_EQ(b->UnitOnBoard()->Level(), c.otherLevel);
    ExpectNear(a->transform()->position(), Cell(3, 2)->transform()->position());
    ExpectNear(b->transform()->position(), Cell(1, 0)->transform()->position());
    EXPECT_EQ(LightHaptics(), 0u);
}

// Each case breaks a single condition of a merge: levels 2 and 3 differ, the classes differ, or
// the card levels 0 and 1 make different definitions although class and level match.
INSTANTIATE_TEST_SUITE_P(Cases, BoardSwap,
                         ::testing::Values(SwapCase{"same definition, other level", UnitClass::Swords, 0, 2, 3},
                                           SwapCase{"other class, same level", UnitClass::Hooligan, 0, 1, 1},
                                           SwapCase{"same class, other card level", UnitClass::Swords, 1, 2, 2}),
                         testing_support::NameFromPrintTo());

// Level 10 is the top, so equal units cannot merge. They do not trade cells either: the drop is
// refused and the dragged unit returns to its own cell.
TEST_F(BoardDrag, TwoEqualUnitsAtTheTopLevelStayWhereTheyAre) {
    UnitDraggable* a = Place(Swords(), 0, 1, 10);
    UnitDraggable* b = Place(Swords(), 1, 1, 10);
    DragUnit(Cell(0, 1)->transform()->position(), Cell(1, 1)->transform()->position());
    EXPECT_EQ(UnitIn(Cell(0, 1)), a);
    EXPECT_EQ(UnitIn(Cell(1, 1)), b);
    EXPECT_EQ(a->UnitOnBoard()->Level(), 10);
    EXPECT_EQ(b->UnitOnBoard()->Level(), 10);
    ExpectNear(a->transform()->position(), Cell(0, 1)->transform()->position());
    EXPECT_EQ(LightHaptics(), 0u);
}

TEST_F(BoardDrag, ReleasedOverNothingTheUnitGlidesHome) {
    UnitDraggable* unit = Place(Swords(), 4, 0);
    const glm::vec3 home = Cell(4, 0)->transform()->position();
    // Leaves the pointer down, far from the cells, so the state in the middle of the drag can be
    // checked before the release.
    PressAndMove(home, {0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(unit->IsHeld());
    EXPECT_GT(glm::distance(unit->transform()->position(), home), 5.0f) << "it followed the pointer";
    EXPECT_TRUE(Cell(4, 0)->IsEmpty()) << "the home is free during the drag";
    tw.PointerUp(ScreenOf({0.0f, 0.0f, 10.0f}));
    // One step is enough for the cell to count as taken again, while the transform still has most
    // of its way to go. Occupancy and position are separate, and code must not infer one from the
    // other.
    tw.Step();
    EXPECT_EQ(UnitIn(Cell(4, 0)), unit) << "back in its home cell at once";
    EXPECT_GT(glm::distance(unit->transform()->position(), home), 1.0f) << "but it glides there";
    Settle();
    ExpectNear(unit->transform()->position(), home);
    EXPECT_FALSE(unit->IsHeld());
}

TEST_F(BoardDrag, DroppedOnItsOwnHomeItLandsThereAgain) {
    UnitDraggable* unit = Place(Swords(), 2, 1);
    const glm::vec3 home = Cell(2, 1)->transform()->position();
    // The release point is slightly off the centre but still over the same cell; the unit must
    // snap to the centre and not stay where it was let go.
    DragUnit(home, home + glm::vec3(0.2f, 0.0f, 0.1f));
    EXPECT_EQ(UnitIn(Cell(2, 1)), unit);
    ExpectNear(unit->transform()->position(), home);
}

TEST_F(BoardDrag, HoverOverAMergeablePartnerLiftsTheHeldModelAndReadiesThePartner) {
    UnitDraggable* a = Place(Swords(), 0, 0, 2);
    UnitDraggable* b = Place(Swords(), 2, 0, 2);
    engine::Animator* partner = b->Visual()->ModelAnimator();
    ASSERT_NE(partner, nullptr);
    // Makes sure the parameter exists, so that a false reading later means cleared and not
    // missing.
    ASSERT_TRUE(partner->HasParameter(engine::Animator::StringToHash("Ready")));

    PressAndMove(Cell(0, 0)->transform()->position(), Cell(2, 0)->transform()->position());
    // Both sides are brought to the common base class so that the same object compares equal.
    EXPECT_EQ(a->HoveringOver(), static_cast<Tovik::WorldDragndrop::WorldDroppable*>(b->UnitOnBoard()->Droppable()));
    // The lift is on the visual child, in local space: the model rises by 2 while the unit itself
    // keeps following the pointer.
    ExpectNear(a->Visual()->TargetHeight(), {0.0f, 2.0f, 0.0f}, 1e-5f);
    ExpectNear(a->Visual()->transform()->localPosition(), {0.0f, 2.0f, 0.0f});
    EXPECT_TRUE(partner->GetBool("Ready"));
    EXPECT_TRUE(a->Visual()->ModelAnimator()->GetBool("Holding"));

    // Walks the pointer away in four moves, to z 4, 8, 12 and 16, as a real drag would instead of
    // one jump.
    for (int i = 1; i <= 4; ++i) tw.PointerMove(ScreenOf({0.0f, 0.0f, 4.0f * float(i)}));
    tw.StepSeconds(1.0);
    EXPECT_FALSE(partner->GetBool("Ready")) << "leaving the partner clears it";
    ExpectNear(a->Visual()->transform()->localPosition(), {0.0f, 0.0f, 0.0f});
    tw.PointerUp(ScreenOf({0.0f, 0.0f, 16.0f}));
    Settle();
    // The held pose ends with the landing, so it is checked only after the glide has settled.
    EXPECT_FALSE(a->Visual()->ModelAnimator()->GetBool("Holding"));
}

TEST_F(BoardDrag, AnUnequalPartnerIsNotReadiedAndTheHeldModelStaysDown) {
    UnitDraggable* a = Place(Swords(), 0, 0, 2);
    UnitDraggable* b = Place(Hooligan(), 2, 0, 2);
    PressAndMove(Cell(0, 0)->transform()->position(), Cell(2, 0)->transform()->position());
    // The hover is registered even though no merge is possible. The lift and the ready pose depend
    // on the units being equal, not on the hover alone.
    EXPECT_EQ(a->HoveringOver(), static_cast<Tovik::WorldDragndrop::WorldDroppable*>(b->UnitOnBoard()->Droppable()));
    ExpectNear(a->Visual()->TargetHeight(), {0.0f, 0.0f, 0.0f}, 1e-5f);
    EXPECT_FALSE(b->Visual()->ModelAnimator()->GetBool("Ready"));
    tw.PointerUp(ScreenOf(Cell(2, 0)->transform()->position()));
    Settle();
}

TEST_F(BoardDrag, APressWhileTheDropIsStillPendingIsIgnored) {
    Place(Swords(), 0, 0, 1);
    UnitDraggable* b = Place(Swords(), 1, 0, 1);
    UnitDraggable* c = Place(Hooligan(), 4, 2, 1);
    PressAndMove(Cell(0, 0)->transform()->position(), Cell(1, 0)->transform()->position());
    tw.PointerUp(ScreenOf(Cell(1, 0)->transform()->position()));  // 0.1 s glide onto the partner starts
    // Pressed with no time to settle, so the first drop is still on its way to its partner.
    tw.PointerDown(UnitPoint(Cell(4, 2)->transform()->position()));
    EXPECT_FALSE(c->IsHeld()) << "the handler still counts the first drag";
    tw.PointerUp(UnitPoint(Cell(4, 2)->transform()->position()));
    Settle();
    // Two units of level 1 made one of level 2, so the ignored press did not cancel the pending
    // drop.
    EXPECT_EQ(LevelIn(Cell(1, 0)), 2) << "the merge still happened";
    EXPECT_EQ(UnitIn(Cell(4, 2)), c);
    (void)b;
}

TEST_F(BoardDrag, WipingTheBoardDuringTheGlideOntoAPartnerIsSafe) {
    UnitDraggable* held = Place(Swords(), 0, 0, 1);
    // Held as a ref because the wipe destroys this unit while the other is still gliding towards
    // it.
    engine::Ref<UnitDraggable> partner(Place(Swords(), 1, 0, 1));
    PressAndMove(Cell(0, 0)->transform()->position(), Cell(1, 0)->transform()->position());
    tw.PointerUp(ScreenOf(Cell(1, 0)->transform()->position()));
    board->WipeTheBoard();  // the partner goes; the held unit stands in no cell
    Settle();
    EXPECT_FALSE(partner);
    // The drop must look at its target again on arrival. Merging with the partner remembered from
    // the release would touch a destroyed unit.
    EXPECT_EQ(BoardUnitCount(), 1u) << "no merge made a new unit";
    EXPECT_EQ(UnitIn(Cell(1, 0)), held) << "the held unit lands in the cell it glided onto, now free";
    EXPECT_TRUE(Cell(0, 0)->IsEmpty());
    EXPECT_EQ(held->UnitOnBoard()->Level(), 1);
    EXPECT_EQ(LightHaptics(), 0u);

    // A second drag shows that the handler let go of the first one; a drag left open would block
    // further presses, as in the test above.
    UnitDraggable* next = Place(Hooligan(), 3, 0);
    DragUnit(Cell(3, 0)->transform()->position(), Cell(3, 2)->transform()->position());
    EXPECT_EQ(UnitIn(Cell(3, 2)), next) << "picking works again";
}

TEST_F(BoardDrag, AUnitLeftOnALaneInputBecomesALaneUnit) {
    UnitDraggable* unit = Place(Swords(), 2, 0, 3);
    engine::Ref<UnitDraggable> ref(unit);
    DragUnit(Cell(2, 0)->transform()->position(), Input(1)->transform()->position());
    EXPECT_FALSE(ref) << "the lane took it";
    // The input cell takes the unit and empties at once, so the next unit can be dropped on the
    // same lane.
    EXPECT_TRUE(Input(1)->IsEmpty());
    EXPECT_EQ(BoardUnitCount(), 0u);
    EXPECT_EQ(board->lanes[1]->CurrentUnits().size(), 1u);
    // The lane's unit is a new object under another root, which is why the board count falls to
    // zero while the lane count rises to one.
    EXPECT_EQ(generator->rootForLaneUnits->children().size(), 1u);
}

TEST_F(BoardDrag, TheMineConsumesADroppedUnitAndReportsItsIncomeAtItsLevel) {
    Place(Swords(), 4, 1, 2);
    const int income = (Swords()->GetUnitStats() * Meta(UnitClass::Swords).StarMulti().ForStar(2)).income;
    // Without a positive income the comparison below could pass on a mine that reported nothing.
    ASSERT_GT(income, 0);
    DragUnit(Cell(4, 1)->transform()->position(), board->mineCell->transform()->position());
    EXPECT_EQ(round->IncomeFormUnitInMine(), income);
    EXPECT_TRUE(board->mineCell->IsEmpty());
    EXPECT_EQ(BoardUnitCount(), 0u);
    EXPECT_TRUE(Cell(4, 1)->IsEmpty());

    board->MineUnitChanged();
    EXPECT_EQ(round->IncomeFormUnitInMine(), income) << "an empty mine reports 0";
}

// A refused drop (onto a closed lane input, or onto an equal unit at the top
// level) travels back to the unit's home in a short, smooth glide at 60 fps:
// no frame covers more than a third of the way, and it is home within 0.3 s.
TEST_F(BoardDrag, ARefusedDropGlidesHomeSmoothlyAndSoon) {
    struct Case {
        const char* what;
        bool closeLane;
    };
    // Both ways to refuse a drop run on the same board, so each pass has to put back what it
    // changed.
    for (const Case& c : {Case{"closed lane input", true}, Case{"equal unit at the top level", false}}) {
        SCOPED_TRACE(c.what);
        UnitDraggable* unit = Place(Swords(), 0, 0, 10);
        // The refusing partner of the second case. In the first case it just stands by.
        Place(Swords(), 4, 2, 10);
        const glm::vec3 home = Cell(0, 0)->transform()->position();
        if (c.closeLane) Input(2)->SetIsAvailable(false);
        const glm::vec3 to = c.closeLane ? Input(2)->transform()->position() : Cell(4, 2)->transform()->position();
        PressAndMove(home, to);
        tw.PointerUp(ScreenOf(to));
        // The pause over a refusing partner, before the unit starts back.
        while (unit->IsHeld()) tw.StepWith(1.0f / 60.0f);
        // Measured after the hold ends, so the pause does not count towards the 0.3 s allowed for
        // the way home.
        const float start = glm::distance(unit->transform()->position(), home);
        // Ensures a real distance to cover; with a tiny start the check on the largest step would
        // say nothing.
        ASSERT_GT(start, 1.5f);
        float before = start;
        float largestStep = 0.0f;
        for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
            tw.StepWith(1.0f / 60.0f);
            const float now = glm::distance(unit->transform()->position(), home);
            // Keeps the biggest gain of a single frame. From a distance of 6, for example, no
            // frame may cover 2 or more.
            largestStep = std::max(largestStep, before - now);
            EXPECT_LE(now, before + 1e-4f) << "it never moves away from home";
            before = now;
        }
        EXPECT_LT(largestStep, start / 3.0f) << "no snap";
        EXPECT_LT(before, 0.02f) << "home within 0.3 s";
        EXPECT_EQ(UnitIn(Cell(0, 0)), unit);
        // Opened again for the next pass; a lane left closed would leak into the second case.
        if (c.closeLane) Input(2)->SetIsAvailable(true);
        board->ClearBoard();
        Settle();
    }
}

}  // namespace

// A quick flick: the pointer sweeps from a unit to a target cell in three
// frames, rests there for a few frames and lifts. The unit must land where
// the pointer lifts (the template's glide rate keeps it under the finger).
struct FlickCase {
    const char* name;
    int toLane;  // -1: a board cell instead
    int toX, toY;
    int restFrames;  // frames between the last move and the release
};

void PrintTo(const FlickCase& c, std::ostream* os) { *os << c.name; }

class BoardFlick : public BoardScene, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(BoardFlick, LandsWhereThePointerLifts) {
    const FlickCase c = GetParam();
    UnitDraggable* unit = Place(Swords(), 0, 0);
    // Waits out the drop-in, so the flick starts from a unit at rest in its cell.
    tw.StepSeconds(0.6);  // dropped in and settled
    MergeCellDroppable* target = c.toLane >= 0 ? Input(c.toLane) : Cell(c.toX, c.toY);
    const glm::vec3 from = Cell(0, 0)->transform()->position(), to = target->transform()->position();
    tw.PointerDown(UnitPoint(from));
    // Each move covers a third of the way, which is far faster than a normal drag and makes the
    // unit trail behind the pointer.
    for (int i = 1; i <= 3; ++i) tw.PointerMove(ScreenOf(from + (to - from) * (float(i) / 3.0f)));
    for (int i = 0; i < c.restFrames; ++i) tw.PointerMove(ScreenOf(to));
    tw.PointerUp(ScreenOf(to));
    // Checked straight after the release with no settling time: the target cell is claimed at
    // once, even while the unit may still be travelling.
    EXPECT_EQ(UnitIn(target), unit) << "dropped on the cell under the pointer";
    EXPECT_TRUE(Cell(0, 0)->IsEmpty()) << "not back home";
}

// The names carry no spaces because they become part of the test names, where googletest accepts
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flicks, BoardFlick,
                         ::testing::Values(FlickCase{"ToTheLeftLaneAfterTwoFrames", 0, 0, 0, 2},
                                           FlickCase{"ToTheMiddleLaneAfterTwoFrames", 1, 0, 0, 2},
                                           FlickCase{"ToTheRightLaneAfterFourFrames", 2, 0, 0, 4},
                                           FlickCase{"ToTheRightLaneAfterSixFrames", 2, 0, 0, 6},
                                           FlickCase{"ToTheFarBoardCornerAfterTwoFrames", -1, 4, 2, 2},
                                           FlickCase{"ToTheBackRowAfterThreeFrames", -1, 2, 2, 3}),
                         [](const ::testing::TestParamInfo<FlickCase>& info) { return std::string(info.param.name); });
