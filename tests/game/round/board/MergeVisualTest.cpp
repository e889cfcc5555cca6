// Board unit visuals and stat labels: the label's digit and plate, when it is
// shown, where it stands on screen, the highlight change, and the lane units'
// label anchor.
#include "tests/game/support/BoardFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/content/BoardContent.h"
#include "game/content/UnitModels.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/board/UnitsUIStatsAnchor.h"

namespace {

using namespace board_test;

class MergeVisualTest : public BoardScene {
protected:
    // Reads the state of the label's visibility switch, so it covers hidden and shown but not
    // where the label stands.
    static bool Shown(UnitUIStats* label) { return label->_onVisibleChanged->CurrentActive(); }
    static glm::vec2 LabelPoint(UnitUIStats* label) {
        return label->gameObject()->transformAs<engine::RectTransform>()->anchoredPosition;
    }
    // Just over the model's head above `world` (the label stands on that point).
    glm::vec2 Expected(glm::vec3 world, const MergeVisual* visual) const {
        // The height is added in world space before projecting, so the gap on screen shrinks with
        // distance as the model does.
        return ScreenOf(world + glm::vec3(0.0f, visual->HeadHeight() + kBoardLabelGap, 0.0f));
    }
    // A lane unit at `at` whose level 1 label hides behind the occluder layer.
    static UnitsUIStatsAnchor* LaneUnitWithLabel(glm::vec3 at) {
        auto* go = GameObject::Create("lane unit");
        go->transform()->SetPosition(at);
        auto* anchor = go->AddComponent<UnitsUIStatsAnchor>();
        anchor->_statsTemplate = engine::AssetDatabase::Get().GetTemplate(kUnitStatsTemplate);
        // The mask has one bit per layer, so the layer number has to be shifted into place.
        anchor->_occluderMask = 1u << kLabelOccluderLayer;
        // Comes last because setting the level makes the label, which needs the template assigned
        // above.
        anchor->SetLevel(1);
        return anchor;
    }
};

TEST_F(MergeVisualTest, TheLabelShowsADigitPerLevelAndItsOwnPlate) {
    UnitUIStats* label = Place(Swords(), 0, 0)->Visual()->UIStats();
    // Label levels count from 0. The digit restarts after every three levels, so 3 shows "1" again
    // and 5 shows "3"; the last level, 9, shows no digit and is told by its plate alone.
    const char* digits[] = {"1", "2", "3", "1", "2", "3", "1", "2", "3", ""};
    // Collects the horizontal texture range of each plate. A set drops duplicates, so ten entries
    // mean that no two levels share a plate.
    std::set<std::pair<float, float>> plates;
    for (int level = 0; level < 10; ++level) {
        label->SetUnitData(level);
        EXPECT_EQ(label->_levelIndexText->text, digits[level]) << level;
        const engine::Sprite& s = label->_plateImage->sprite;
        EXPECT_EQ(&s, &label->_plateImage->sprite);
        plates.insert({s.uvMin.x, s.uvMax.x});
        // The ten plates sit side by side in one atlas, so each takes a tenth of its width.
        EXPECT_NEAR(s.uvMax.x - s.uvMin.x, 0.1f, 1e-6f);
    }
    EXPECT_EQ(plates.size(), 10u) << "ten different plates";
    // Valid levels run from 0 to 9; one past the end throws instead of showing a wrong plate.
    EXPECT_THROW(label->SetUnitData(10), std::out_of_range);
}

TEST_F(MergeVisualTest, PlatesAreDrawnOpaqueInsideAndClearAtTheCorners) {
    const std::vector<unsigned char> atlas = DrawPlateAtlas();
    const int stride = kPlatePixels * 10;
    // Four bytes per pixel with alpha last. Rows span all ten plates, so a pixel of plate 3 at x
    // 32 lies at 3 * kPlatePixels + 32 within its row.
    auto alpha = [&](int level, int x, int y) {
        return atlas[(size_t(y) * stride + size_t(level * kPlatePixels + x)) * 4 + 3];
    };
    auto red = [&](int level, int x, int y) {
        return atlas[(size_t(y) * stride + size_t(level * kPlatePixels + x)) * 4];
    };
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(alpha(level, 0, 0), 0) << level;
        EXPECT_EQ(alpha(level, 32, 20), 255) << level;
    }
    // Compares the same pixel on plates of different tiers, since levels inside a tier differ by
    // their digit.
    EXPECT_NE(red(0, 32, 20), red(3, 32, 20)) << "bronze and silver differ";
    EXPECT_NE(red(3, 32, 20), red(9, 32, 20));
}

TEST_F(MergeVisualTest, TheLabelAppearsHalfASecondAfterTheFirstFrameUnderItsCell) {
    UnitDraggable* unit = Place(Swords(), 2, 1, 4);
    UnitUIStats* label = unit->Visual()->UIStats();
    EXPECT_FALSE(Shown(label)) << "hidden from its creation";
    // The first frame only starts the wait. The other nine add 0.45 s, just short of half a
    // second, and the two steps after this check pass it.
    tw.StepWith(0.05f, 10);  // first frame, then 0.45 s of the wait
    EXPECT_FALSE(Shown(label));
    tw.StepWith(0.05f, 2);
    EXPECT_TRUE(Shown(label));
    const glm::vec2 want = Expected(Cell(2, 1)->transform()->position(), unit->Visual());
    EXPECT_GT(unit->Visual()->HeadHeight(), 0.8f) << "a model's height, grown for its stars";
    EXPECT_NEAR(LabelPoint(label).x, want.x, 0.5f);
    EXPECT_NEAR(LabelPoint(label).y, want.y, 0.5f);
    // Unit levels count from 1 and label levels from 0, so a unit of level 4 shows label level 3.
    EXPECT_EQ(label->UnitLevel(), 3);
}

TEST_F(MergeVisualTest, HoldingHidesTheLabelAndLandingShowsItAtTheNewCell) {
    UnitDraggable* unit = Place(Swords(), 0, 0);
    tw.StepSeconds(1.0);
    UnitUIStats* label = unit->Visual()->UIStats();
    ASSERT_TRUE(Shown(label));
    PressAndMove(Cell(0, 0)->transform()->position(), Cell(4, 2)->transform()->position());
    EXPECT_FALSE(Shown(label));
    // No settling here: the label is shown and placed in the same frame as the release, while the
    // unit is still gliding.
    tw.PointerUp(ScreenOf(Cell(4, 2)->transform()->position()));
    EXPECT_TRUE(Shown(label));
    const glm::vec2 want = Expected(Cell(4, 2)->transform()->position(), unit->Visual());
    EXPECT_NEAR(LabelPoint(label).x, want.x, 0.5f) << "anchored to the cell, not the gliding unit";
    EXPECT_NEAR(LabelPoint(label).y, want.y, 0.5f);
}

TEST_F(MergeVisualTest, ALabelWithoutAPivotFollowsTheVisual) {
    // Spawned without going through a cell, so nothing gives its label a pivot.
    GameObject* loose = generator->SpawnBoardUnit(Hooligan(), {1.0f, 0.0f, -2.0f});
    MergeVisual* visual = loose->GetComponent<UnitDraggable>()->Visual();
    tw.StepSeconds(1.0);
    // With no cell to stand on, the pivot falls back to the visual's own object.
    EXPECT_EQ(visual->StatsWorldPivot(), visual->gameObject());
    visual->UpdateStatsPosition();
    const glm::vec2 want = Expected(visual->transform()->position(), visual);
    EXPECT_NEAR(LabelPoint(visual->UIStats()).x, want.x, 0.5f);
    EXPECT_NEAR(LabelPoint(visual->UIStats()).y, want.y, 0.5f);
}

TEST_F(MergeVisualTest, TheLabelGoesWhenTheUnitIsDespawned) {
    UnitDraggable* unit = Place(Swords(), 0, 0);
    engine::Ref<UnitUIStats> label(unit->Visual()->UIStats());
    generator->DespawnUnit(unit->gameObject());
    // The label lives apart from the unit's model in the UI, so it must be removed along with it;
    // one step lets the destruction take effect.
    tw.Step();
    EXPECT_FALSE(label);
}

TEST_F(MergeVisualTest, HighlightRampsOverHalfASecondAndRestartsFromWhereItIs) {
    MergeVisual* visual = Place(Swords(), 0, 0)->Visual();
    tw.StepSeconds(0.1);
    // The list is filled once the unit has run for a moment, so the short wait above is needed
    // before reading its first entry.
    ASSERT_FALSE(visual->_highlightMaterials.empty()) << "the model's skin is driven";
    EXPECT_TRUE(visual->_highlightMaterials.front()->IsKeywordEnabled("HIGHLIGHT_ACTIVE"));

    visual->SetIsHighlightEnabled(true);  // applies the start at once
    // 0.2 s of a 0.5 s ramp from 0 to 1 gives 0.4.
    tw.StepWith(0.05f, 4);                // 0.2 s
    const float part = visual->CurrentHighlightAmount();
    EXPECT_NEAR(part, 0.4f, 1e-4f);
    visual->SetIsHighlightEnabled(true);  // restarts from `part`
    EXPECT_NEAR(visual->CurrentHighlightAmount(), part, 1e-6f);
    // The restarted ramp takes a full half second for the remaining 0.6. At the old speed it would
    // have been done after 0.3 s, and the check below 1 would fail.
    tw.StepWith(0.05f, 9);  // 0.45 s into the change
    EXPECT_GT(visual->CurrentHighlightAmount(), part);
    EXPECT_LT(visual->CurrentHighlightAmount(), 1.0f);
    tw.StepWith(0.05f, 2);  // past 0.5 s
    // Compared without tolerance: the last step has to write the end value itself, not a sum of
    // steps that comes close.
    EXPECT_EQ(visual->CurrentHighlightAmount(), 1.0f) << "exactly the end value";
    EXPECT_EQ(visual->_highlightMaterials.front()->GetFloat("_HighlightAmount"), 1.0f);
    visual->SetIsHighlightEnabled(false);
    tw.StepSeconds(0.7);
    EXPECT_EQ(visual->CurrentHighlightAmount(), 0.0f);
}

TEST_F(MergeVisualTest, AHighlightLightsOnlyItsOwnUnitNotEveryUnitOfItsColour) {
    MergeVisual* lit = Place(Swords(), 0, 0)->Visual();
    MergeVisual* other = Place(Swords(), 1, 0)->Visual();
    tw.StepSeconds(0.1);
    ASSERT_FALSE(lit->_highlightMaterials.empty());
    ASSERT_FALSE(other->_highlightMaterials.empty());
    // Units of one colour share a skin, so driving that skin directly would light up the whole
    // colour. Separate copies prevent this.
    EXPECT_NE(lit->_highlightMaterials.front(), other->_highlightMaterials.front()) << "each unit drives its own copy";
    lit->SetIsHighlightEnabled(true);
    tw.StepSeconds(0.7);
    EXPECT_EQ(lit->_highlightMaterials.front()->GetFloat("_HighlightAmount"), 1.0f);
    EXPECT_EQ(other->_highlightMaterials.front()->GetFloat("_HighlightAmount"), 0.0f) << "the neighbour stays unlit";
    // The keyword may be set on the copies only; on a shared skin it would reach units that are
    // not highlighted.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(UnitPalette::SlotSkin(slot)->IsKeywordEnabled("HIGHLIGHT_ACTIVE")) << "shared skin " << slot;
    // Driving a copy has no visible effect unless the body draws that very copy, so the two are
    // compared by pointer.
    auto* body = lit->GetComponentInChildren<UnitRenderers>(true)->Body();
    EXPECT_EQ(body->drawMaterials().front(), lit->_highlightMaterials.front()) << "the copy is what the body draws";
}

TEST_F(MergeVisualTest, ALaneUnitsAnchorMakesAShownLabelAndKeepsItOnTheUnit) {
    auto* go = GameObject::Create("lane unit");
    go->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    auto* anchor = go->AddComponent<UnitsUIStatsAnchor>();
    anchor->_statsTemplate = engine::AssetDatabase::Get().GetTemplate(kUnitStatsTemplate);
    // This offset is in screen units and is added after the projection, unlike the head height of
    // the board labels.
    anchor->_uiStatsUnitOffset = {0.0f, 50.0f};
    anchor->SetLevel(3);
    engine::Ref<UnitUIStats> label(anchor->UIStats());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->UnitLevel(), 2);
    EXPECT_TRUE(Shown(label.Get()));
    anchor->SetLevel(5);
    // Read through the ref taken before the change, so the existing label was updated and not
    // replaced.
    EXPECT_EQ(label->UnitLevel(), 4);
    EXPECT_EQ(label->gameObject()->parentObject(), generator->unitUIRoot->gameObject());

    go->transform()->SetPosition({2.0f, 0.0f, 12.0f});
    tw.Step();
    const glm::vec2 want = ScreenOf({2.0f, 0.0f, 12.0f}) + glm::vec2(0.0f, 50.0f);
    EXPECT_NEAR(LabelPoint(label.Get()).x, want.x, 0.5f);
    EXPECT_NEAR(LabelPoint(label.Get()).y, want.y, 0.5f);
    // The label hangs under the shared UI root and not under the unit, so the anchor has to take
    // it down when the unit goes.
    engine::Object::Destroy(go);
    tw.Step();
    EXPECT_FALSE(label);
}

// The label hides while a wall on the occluder layer stands between the camera
// and the unit: at once when the unit walks behind one or out again, and within
// a few frames when a wall appears in front of a unit standing still (whose
// answer is kept while nothing moves).
TEST_F(MergeVisualTest, ALaneUnitsLabelHidesBehindAnOccluderAndShowsWhenClear) {
    const glm::vec3 behind{0.0f, 0.0f, 8.0f}, clear{6.0f, 0.0f, 8.0f};
    UnitsUIStatsAnchor* anchor = LaneUnitWithLabel(clear);
    GameObject* go = anchor->gameObject();
    // The label belongs to the anchor, so the test watches it through a ref instead of holding a
    // raw pointer.
    engine::Ref<UnitUIStats> label(anchor->UIStats());
    ASSERT_TRUE(label);
    tw.Step();
    EXPECT_FALSE(anchor->IsOccluded());
    EXPECT_TRUE(Shown(label.Get()));

    // A wall halfway between the camera and the spot behind it.
    const glm::vec3 eye = engine::Camera::main()->transform()->position();
    auto* wall = GameObject::Create("wall");
    wall->SetLayer(kLabelOccluderLayer);
    // The middle of the line from the camera to the hidden spot. The box is only one unit wide, so
    // the clear spot six units to the side stays in view.
    wall->transform()->SetPosition((eye + behind) * 0.5f);
    wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    tw.Step();
    // A wall somewhere in the scene is not enough; it has to cross this unit's own line of sight.
    EXPECT_FALSE(anchor->IsOccluded()) << "the wall is not in the way of the unit where it stands";

    go->transform()->SetPosition(behind);
    tw.Step();
    EXPECT_TRUE(anchor->IsOccluded());
    EXPECT_FALSE(Shown(label.Get()));
    go->transform()->SetPosition(clear);
    tw.Step();
    EXPECT_FALSE(anchor->IsOccluded());
    EXPECT_TRUE(Shown(label.Get()));

    // The unit stands still; a wall is put in front of it.
    for (int i = 0; i < 20; ++i) tw.Step();
    // The earlier steps let the unit settle on a kept answer. This wall must still be noticed
    // although the unit never moves again.
    auto* second = GameObject::Create("second wall");
    second->SetLayer(kLabelOccluderLayer);
    // Aimed at the point above the unit where the label is measured, not at its feet, so the wall
    // lies on the line being tested.
    second->transform()->SetPosition((eye + clear + glm::vec3(0.0f, anchor->_uiStatsWorldHeight, 0.0f)) * 0.5f);
    second->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    // The kept answer is refreshed only now and then, so up to ten steps are allowed and the loop
    // stops at the first one that notices.
    for (int i = 0; i < 10 && !anchor->IsOccluded(); ++i) tw.Step();
    EXPECT_TRUE(anchor->IsOccluded());
    EXPECT_FALSE(Shown(label.Get()));
}

// Frames nobody draws (the headless game) leave the label where it stood; the
// first drawn frame puts it over the unit and casts its occlusion ray afresh,
// even for a unit that stood still meanwhile while a wall came up in front.
TEST_F(MergeVisualTest, ALaneUnitsLabelWaitsForADrawnFrameAndThenCatchesUp) {
    bool drawn = true;
    // Captured by reference, so flipping the local flag switches drawing on and off for the steps
    // that follow.
    tw.world().frameDrawn = [&drawn] { return drawn; };
    const glm::vec3 start{6.0f, 0.0f, 8.0f}, moved{2.0f, 0.0f, 12.0f};
    UnitsUIStatsAnchor* anchor = LaneUnitWithLabel(start);
    GameObject* go = anchor->gameObject();
    engine::Ref<UnitUIStats> label(anchor->UIStats());
    ASSERT_TRUE(label);
    tw.Step();
    const glm::vec2 placed = LabelPoint(label.Get());
    EXPECT_NEAR(placed.x, ScreenOf(start).x, 0.5f);

    drawn = false;
    go->transform()->SetPosition(moved);
    for (int i = 0; i < 3; ++i) tw.Step();
    // Compared exactly: the label must not have been touched at all, although the unit has already
    // moved.
    EXPECT_EQ(LabelPoint(label.Get()), placed) << "not placed while nothing is drawn";
    drawn = true;
    tw.Step();
    EXPECT_NEAR(LabelPoint(label.Get()).x, ScreenOf(moved).x, 0.5f);
    EXPECT_NEAR(LabelPoint(label.Get()).y, ScreenOf(moved).y, 0.5f);
    EXPECT_FALSE(anchor->IsOccluded());

    // Standing still, tested clear; a wall comes up in front while nothing is drawn.
    tw.Step();
    drawn = false;
    const glm::vec3 eye = engine::Camera::main()->transform()->position();
    auto* wall = GameObject::Create("wall");
    wall->SetLayer(kLabelOccluderLayer);
    // Placed on the line to the unit's new spot. The unit stands still, so only the return of
    // drawing can trigger the new ray.
    wall->transform()->SetPosition((eye + moved + glm::vec3(0.0f, anchor->_uiStatsWorldHeight, 0.0f)) * 0.5f);
    wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    tw.Step();
    EXPECT_FALSE(anchor->IsOccluded()) << "no ray is cast while nothing is drawn";
    drawn = true;
    // One step has to do here. The few frames allowed for a standing unit do not apply after a
    // stretch without drawing, or the label would flash through the wall.
    tw.Step();
    EXPECT_TRUE(anchor->IsOccluded()) << "the first drawn frame casts again";
    EXPECT_FALSE(Shown(label.Get()));
}

}  // namespace
