// The board's content: the merge sparks' materials are made with the board
// managers, one per skin a unit can wear, so a merge in play finds its own.
#include "tests/game/support/BoardFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/content/PieceBurst.h"
#include "game/content/UnitModels.h"
#include "game/core/BlorbCollectionController.h"

namespace {

using namespace board_test;

// The board with the game's own skins, in the catalogue and the round as the game has them.
class SkinnedBoard : public BoardScene {
protected:
    void SetUp() override {
        RegisterGame();
        auto* catalogue = BlorbCollectionController::Instance();
        ASSERT_NE(catalogue, nullptr);
        for (size_t slot = 0; slot < catalogue->_slotColors.size(); ++slot)
            catalogue->_slotColors[slot] = UnitPalette::SlotSkinId(int(slot));
        catalogue->_neutralColor = UnitPalette::NeutralSkinId();
        madeBeforeBoard = PieceBurst::MaterialsMade();
        BoardScene::SetUp();
        round->SetUnitMaterials(catalogue->_slotColors, UnitPalette::EnemySkinId(), catalogue->_neutralColor);
    }
    size_t madeBeforeBoard = 0;
};

TEST_F(SkinnedBoard, AMergesSparksFindTheirMaterialMadeWithTheBoard) {
    EXPECT_GT(PieceBurst::MaterialsMade(), madeBeforeBoard) << "the board made the spark materials";
    const size_t made = PieceBurst::MaterialsMade();
    Place(Swords(), 0, 0, 2);
    Place(Swords(), 2, 0, 2);
    DragUnit(Cell(0, 0)->transform()->position(), Cell(2, 0)->transform()->position());
    ASSERT_EQ(LevelIn(Cell(2, 0)), 3) << "the two units merged";

    const auto bursts = generator->rootForBoardUnits->GetComponentsInChildren<PieceBurst>(true);
    ASSERT_FALSE(bursts.empty()) << "the merge threw sparks";
    const auto pieces = bursts.front()->GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_FALSE(pieces.empty());
    EXPECT_NE(pieces.front()->sharedMaterials.at(0), PieceBurst::MaterialFor(glm::vec4(1.0f)))
        << "sparks in the unit's skin colour, not the unskinned white";
    EXPECT_EQ(PieceBurst::MaterialsMade(), made) << "the merge made no material of its own";
}

}  // namespace
