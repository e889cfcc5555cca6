// The handler on a full-screen invisible UI surface, driven by real pointer
// input through the UI event system: press on a piece, drag, release on a cell.
#include "tests/libs/world_dragndrop/DragnDropScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace dragndrop_test;

class PointerInput : public DragnDropScene {};

TEST_F(PointerInput, MouseDragMovesAPieceFromCellToCell) {
    WorldDroppable* a = Cell("A", {-3, 0, 0});
    WorldDroppable* b = Cell("B", {3, 0, 2});
    auto* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* surface = GameObject::Create<RectTransform>("InputSurface", canvas->transform());
    surface->transformAs<RectTransform>()->Stretch();
    auto* image = surface->AddComponent<Image>();
    image->color.a = 0;
    auto* input = surface->AddComponent<WorldDragnDropHandler>();
    input->_settings = handler->_settings;
    input->_droppablesParentOverride = board;
    tw.Step();
    WorldDraggable* piece = Piece("piece", {0, 0.5f, 0});
    input->AddDraggable(piece, a);
    int ended = 0;
    input->OnDragEnded.Add([&](WorldDraggable*, WorldDroppable* t) { ended += t == b; });

    tw.Drag(ScreenOf(a->transform()->position()), ScreenOf(b->transform()->position()), 6);
    tw.Step();
    ExpectAt(piece, b->transform()->position());
    EXPECT_EQ(b->CurrentDraggable(), piece);
    EXPECT_TRUE(a->IsEmpty());
    EXPECT_EQ(ended, 1);
}

}  // namespace
