// Draggables and drop targets: which target a held object hovers over, the
// order of hover notifications, refused drops and the way home.
#include "tests/libs/world_dragndrop/DragnDropScene.h"

namespace {

using namespace dragndrop_test;

std::vector<std::string>* g_log = nullptr;

class LoggingPiece : public WorldDraggable {
protected:
    void HoveringChanged(WorldDroppable* d, bool on) override {
        g_log->push_back(std::string(on ? "piece+" : "piece-") + d->gameObject()->name());
    }
    void DroppedTo(WorldDroppable* d) override { g_log->push_back("droppedTo " + d->gameObject()->name()); }
};

class LoggingCell : public WorldDroppable {
protected:
    void HoveredByChanged(WorldDraggable*, bool on) override {
        g_log->push_back(std::string(on ? "cell+" : "cell-") + gameObject()->name());
    }
};

class Draggable : public DragnDropScene {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        DragnDropScene::SetUp();
        g_log = &log;
    }
    void TearDown() override { g_log = nullptr; }
    // Holds the piece over `at` for one frame.
    void HoldOver(WorldDraggable* piece, glm::vec3 at) {
        Down(piece->transform()->position() + glm::vec3(0, 0.5f, 0));
        Move(at);
        tw.Step();
    }
};

TEST_F(Draggable, HoverNotificationsInOrder) {
    auto* a = Cell<LoggingCell>("A", {-3, 0, 0});
    auto* b = Cell<LoggingCell>("B", {3, 0, 0});
    tw.Step();
    auto* piece = Piece<LoggingPiece>("piece", {0, 0.5f, 0});
    handler->AddDraggable(piece, a);
    log.clear();
    HoldOver(piece, {3, 0, 0});
    // Pressing hovers the empty home; moving over B leaves it (piece hook first).
    EXPECT_EQ(log, (std::vector<std::string>{"piece+A", "cell+A", "piece-A", "cell-A", "piece+B", "cell+B"}));
    log.clear();
    Up({3, 0, 0});
    // Dropping: the target is told it is no longer hovered before the piece's hook.
    EXPECT_EQ(log, (std::vector<std::string>{"droppedTo B", "cell-B", "piece-B"}));
    (void)b;
}

TEST_F(Draggable, NearestTargetWinsAndEqualDistancesKeepQueryOrder) {
    struct Case {
        std::vector<float> cellsX;
        std::string expected;
    };
    // Cells are created in the listed order; the piece is held at x = 0.
    const Case cases[] = {
        {{0.9f, -0.9f}, "0"},  // equal distance: the older collider comes first
        {{-0.9f, 0.9f}, "0"},
        {{0.9f, -0.6f}, "1"},  // nearer wins over older
        {{2.5f}, ""},          // out of reach of the piece's bounds
    };
    int round = 0;
    for (const Case& c : cases) {
        std::vector<WorldDroppable*> cells;
        for (size_t i = 0; i < c.cellsX.size(); ++i) {
            auto* cell = Cell((std::to_string(i)).c_str(), {c.cellsX[i], 0, 20.0f * float(round)});
            cells.push_back(cell);
        }
        WorldDraggable* piece = Piece("piece", {0, 0.5f, 20.0f * float(round) + 6});
        handler->AddDraggable(piece);
        HoldOver(piece, {0, 0, 20.0f * float(round)});
        const std::string got = piece->HoveringOver() ? piece->HoveringOver()->gameObject()->name() : "";
        EXPECT_EQ(got, c.expected) << "case " << round;
        Up({0, 0, 20.0f * float(round)});
        tw.Step();
        ++round;
    }
}

TEST_F(Draggable, OverlapHonoursTheTriggerSetting) {
    for (QueryTriggerInteraction mode : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
        WorldDroppable* cell = Cell("trigger cell", {0, 0, 0}, true);
        handler->_settings.TriggerInteraction = mode;
        WorldDraggable* piece = Piece("piece", {0, 0.5f, 6});
        handler->AddDraggable(piece);
        HoldOver(piece, {0, 0, 0});
        EXPECT_EQ(piece->HoveringOver(), mode == QueryTriggerInteraction::Collide ? cell : nullptr);
        Up({0, 0, 0});
        EXPECT_EQ(piece->LastDroppable(), mode == QueryTriggerInteraction::Collide ? cell : nullptr);
        Object::DestroyImmediate(piece->gameObject());
        Object::DestroyImmediate(cell->gameObject());
    }
}

TEST_F(Draggable, RefusedDropsGoBackToStartAndHome) {
    WorldDroppable* home = Cell("home", {-3, 0, 0});
    WorldDroppable* closed = Cell("closed", {3, 0, 0});
    closed->SetIsAvailable(false);
    WorldDraggable* homed = Piece("homed", {0, 0.5f, 0});
    handler->AddDraggable(homed, home);
    bool accepted = true;
    WorldDroppable* reported = nullptr;
    homed->OnDragEnded.Add([&](bool ok, WorldDroppable* t) {
        accepted = ok;
        reported = t;
    });
    HoldOver(homed, {3, 0, 0});
    EXPECT_EQ(homed->HoveringOver(), closed);  // availability is judged only at the drop
    Up({3, 0, 0});
    EXPECT_FALSE(accepted);
    EXPECT_EQ(reported, closed);
    ExpectAt(homed, home->transform()->position());
    EXPECT_EQ(home->CurrentDraggable(), homed);
    EXPECT_TRUE(closed->IsEmpty());

    // Without a home, a refused piece stays where its drag started.
    WorldDraggable* free = Piece("free", {0, 0.5f, 6});
    handler->AddDraggable(free);
    HoldOver(free, {3, 0, 0});
    Up({3, 0, 0});
    ExpectAt(free, {0, 0.5f, 6});
    EXPECT_EQ(free->LastDroppable(), nullptr);

    // If the home was taken meanwhile, the piece stays at its start, held by nobody.
    HoldOver(homed, {3, 0, 0});
    WorldDraggable* squatter = Piece("squatter", {0, 0.5f, 9});
    handler->AddDraggable(squatter, home);
    Up({3, 0, 0});
    ExpectAt(homed, home->transform()->position());
    EXPECT_EQ(home->CurrentDraggable(), squatter);
    EXPECT_EQ(homed->LastDroppable(), home);
}

TEST_F(Draggable, DroppingBackOnTheOwnHomeIsAnOrdinaryDrop) {
    WorldDroppable* home = Cell("home", {-3, 0, 0});
    WorldDraggable* piece = Piece("piece", {0, 0.5f, 0});
    handler->AddDraggable(piece, home);
    bool accepted = false;
    piece->OnDragEnded.Add([&](bool ok, WorldDroppable*) { accepted = ok; });
    HoldOver(piece, {-3.3f, 0, 0.2f});
    Up({-3.3f, 0, 0.2f});
    EXPECT_TRUE(accepted);
    ExpectAt(piece, home->transform()->position());
    EXPECT_EQ(home->CurrentDraggable(), piece);
}

TEST_F(Draggable, ReleaseOnAnEmptyTargetRaisesItsEventsAgain) {
    WorldDroppable* cell = Cell("cell", {0, 0, 0});
    int released = 0, wired = 0, changed = 0;
    cell->OnReleased.Add([&] { ++released; });
    cell->_onReleased.AddListener([&] { ++wired; });
    cell->OnDroppableStateChanged.Add([&](WorldDroppable* self) { changed += self == cell; });
    cell->Release();
    cell->Release();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(wired, 2);
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(cell->IsEmpty());
    EXPECT_TRUE(cell->GetComponent<Collider>()->enabled());
}

}  // namespace
