// The handler through its pointer entry points, with a real camera, real
// colliders and real routines: picking, the ray limit, held and ending drags,
// the registry and the list of targets that can take a drop.
#include "tests/libs/world_dragndrop/DragnDropScene.h"

#include "engine/core/Awaitables.h"
#include "support/ExpectErrorLog.h"

namespace {

using namespace dragndrop_test;

// Waits 0.2 s of game time before its drop; counts how often it was asked.
class SlowEnd : public WorldDraggable {
public:
    int endHooks = 0;
    Routine BeforeEndDrag(WorldDroppable* d) override {
        // Counted before the wait, so a sequence that is cancelled while waiting still shows up.
        ++endHooks;
        co_await WaitForSeconds(0.2);
    }
};

// Two free cells, A at x = -3 and B at x = 3, with counters on both kinds of handler events: the
// code callbacks and the argument-free listeners. Tests add their pieces after the first step.
class Handler : public DragnDropScene {
protected:
    WorldDroppable* a = nullptr;
    WorldDroppable* b = nullptr;
    int started = 0, anyStarted = 0, anyEnded = 0;
    // Refs are kept instead of raw pointers because a piece may be destroyed after its event. The
    // target is null when a drag ended over nothing.
    std::vector<std::pair<Ref<WorldDraggable>, Ref<WorldDroppable>>> ended;

    void SetUp() override {
        DragnDropScene::SetUp();
        a = Cell("A", {-3, 0, 0});
        b = Cell("B", {3, 0, 0});
        handler->OnDragStarted.Add([this](WorldDraggable*) { ++started; });
        handler->OnDragEnded.Add([this](WorldDraggable* d, WorldDroppable* t) { ended.emplace_back(d, t); });
        handler->onAnyDragStarted.AddListener([this] { ++anyStarted; });
        handler->onAnyDragEnded.AddListener([this] { ++anyEnded; });
        tw.Step();  // Start: the handler initialises and collects A and B
    }
};

TEST_F(Handler, PickMoveHoverAndDropOnAnotherTarget) {
    WorldDraggable* piece = Piece("piece", {0, 0.5f, 0});
    handler->AddDraggable(piece, a);
    ExpectAt(piece, a->transform()->position());
    EXPECT_EQ(piece->LastDroppable(), a);
    EXPECT_FALSE(a->IsEmpty());
    // A taken cell switches its collider off, so physics queries no longer find it until it is
    // released.
    EXPECT_FALSE(a->GetComponent<Collider>()->enabled());
    ASSERT_EQ(handler->AvailableForDrop()->size(), 1u);
    EXPECT_EQ(handler->GetAvailableDroppable(), b);

    // The ray hits the piece, not the cell: AddDraggable has moved the piece onto A.
    Down(a->transform()->position());
    EXPECT_TRUE(piece->IsHeld());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(anyStarted, 1);
    EXPECT_TRUE(a->IsEmpty());  // home released but remembered
    EXPECT_EQ(piece->LastDroppable(), a);
    EXPECT_EQ(piece->HoveringOver(), a);  // the empty home can be hovered

    Move({1, 0, 0.5f});  // placed at the surface point, no grab offset
    ExpectAt(piece, {1, 0, 0.5f});
    // The position above changed without a step, but the hover over B is checked after a frame has
    // run.
    Move({3, 0, 0.2f});
    tw.Step();
    EXPECT_EQ(piece->HoveringOver(), b);
    EXPECT_FALSE(a->IsHovered());
    EXPECT_EQ(b->HoveredBy(), piece);

    Up({3, 0, 0.2f});
    ExpectAt(piece, b->transform()->position());
    EXPECT_FALSE(piece->IsHeld());
    EXPECT_EQ(piece->LastDroppable(), b);
    EXPECT_EQ(b->CurrentDraggable(), piece);
    EXPECT_FALSE(b->IsHovered());
    EXPECT_TRUE(a->IsEmpty());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].first.Get(), piece);
    EXPECT_EQ(ended[0].second.Get(), b);
    EXPECT_EQ(anyEnded, 1);
    // The two cells have swapped roles: A is free again and B is taken, so A is the one on offer.
    EXPECT_EQ(handler->GetAvailableDroppable(), a);
}

TEST_F(Handler, DropOnNothingReturnsToStartAndHome) {
    WorldDraggable* piece = Piece("piece", {0, 0.5f, 0});
    handler->AddDraggable(piece, a);
    // Both variables start with the opposite of what is expected, so a callback that never runs
    // fails the test.
    bool reportedAccepted = true;
    WorldDroppable* reportedTarget = b;
    piece->OnDragEnded.Add([&](bool accepted, WorldDroppable* t) {
        reportedAccepted = accepted;
        reportedTarget = t;
    });
    // The release point is 6 units along z from the cells' row. The cells reach 0.9 that way and
    // the piece 0.5, so nothing overlaps.
    DragAndDrop(a->transform()->position(), {0, 0, 6});
    ExpectAt(piece, a->transform()->position());
    EXPECT_EQ(a->CurrentDraggable(), piece);
    EXPECT_FALSE(reportedAccepted);
    EXPECT_EQ(reportedTarget, nullptr);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].second.Get(), nullptr);
}

TEST_F(Handler, PressIsIgnoredWhileHeldAndWhileTheEndRoutineWaits) {
    auto* first = Piece<SlowEnd>("first", {0, 0.5f, 0});
    WorldDraggable* second = Piece("second", {0, 0.5f, 0});
    // Both pieces are created at the same point, but each is moved to its own cell here, so the
    // presses below can't confuse them.
    handler->AddDraggable(first, a);
    handler->AddDraggable(second, b);
    Down(a->transform()->position());
    tw.Step();
    // The press is on a piece that could be dragged; it is ignored only because the first one is
    // still held.
    Down(b->transform()->position());
    EXPECT_FALSE(second->IsHeld());
    EXPECT_EQ(started, 1);

    Up({0, 0, 6});
    tw.StepWith(0.1f);
    Up({0, 0, 6});  // a second release restarts the end sequence from the hook
    EXPECT_EQ(first->endHooks, 2);
    // Now 0.29 s have passed since the first release and 0.19 s since the second. Had the first
    // wait of 0.2 s gone on, the drag would be over, so the piece still being held shows that the
    // wait was replaced.
    tw.StepWith(0.19f);
    Down(b->transform()->position());
    EXPECT_TRUE(first->IsHeld());
    EXPECT_FALSE(second->IsHeld());
    EXPECT_TRUE(ended.empty());
    tw.StepWith(0.02f);  // 0.21 s after the second release
    EXPECT_FALSE(first->IsHeld());
    // A single entry for two releases: the replaced sequence never reported an end.
    ASSERT_EQ(ended.size(), 1u);
    ExpectAt(first, a->transform()->position());
    Down(b->transform()->position());
    EXPECT_TRUE(second->IsHeld());
}

TEST_F(Handler, PicksOnlyTheHitCollidersOwnDraggableWhenItCanBeDragged) {
    testing_support::ExpectErrorLog expectedError("WorldDraggable should have a collider");
    // A draggable whose collider sits on a child object.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 0, 5});
    auto* onParent = parent->AddComponent<WorldDraggable>();
    GameObject* child = GameObject::Create("child", parent->transform());
    child->SetLayer(kObjectsLayer);
    child->AddComponent<BoxCollider>();
    handler->AddDraggable(onParent);
    // A draggable with its collider switched to a trigger; the pointer ray sees
    // triggers even when the overlap settings ignore them.
    WorldDraggable* triggerPiece = Piece("trigger", {-6, 0.5f, 5});
    triggerPiece->GetComponent<BoxCollider>()->SetIsTrigger(true);
    handler->_settings.TriggerInteraction = QueryTriggerInteraction::Ignore;
    handler->AddDraggable(triggerPiece);
    WorldDraggable* locked = Piece("locked", {6, 0.5f, 5});
    locked->CanBeDragged = false;
    handler->AddDraggable(locked);

    struct Case {
        glm::vec3 at;
        WorldDraggable* piece;
        bool picked;
    };
    for (const Case& c : {Case{{0, 0.5f, 5}, onParent, false}, Case{{6, 0.5f, 5}, locked, false},
                          Case{{-6, 0.5f, 5}, triggerPiece, true}, Case{{0, 0, -6}, nullptr, false}}) {
        const int before = started;
        Down(c.at);
        EXPECT_EQ(started - before, c.picked ? 1 : 0) << c.at.x << "," << c.at.z;
        if (c.piece) {
            EXPECT_EQ(c.piece->IsHeld(), c.picked);
        }
        Up(c.at);
        tw.Step();
    }
}

TEST_F(Handler, PointerRaysReach200Units) {
    WorldDraggable* piece = Piece("piece", {0, 0, 0});  // top face at y = 0.5, ground at 0
    handler->AddDraggable(piece);
    const glm::vec2 center{540, 960};
    struct Case {
        float pieceDistance;
        bool picked;
        bool surfaceHit;
    };
    // The ground lies 0.5 below the top of the piece. At 199.4 the ground is 199.9 away and both
    // are hit. At 199.6 it is 200.1 away, so the piece can be picked but finds no surface to move
    // on. At 200.1 even the piece is out of reach.
    for (const Case c :
         {Case{199.4f, true, true}, Case{199.6f, true, false}, Case{199.9f, true, false}, Case{200.1f, false, false}}) {
        // The ray starts on the near plane, 0.3 in front of the eye.
        camera->transform()->SetPosition({0, 0.5f + camera->nearClipPlane + c.pieceDistance, 0});
        // The cases lie only tenths of a unit from the limit, so the distance is confirmed before
        // anything is concluded from it.
        ASSERT_NEAR(camera->ScreenPointToRay(center).origin.y - 0.5f, c.pieceDistance, 1e-3f);
        PointerEventData e;
        e.pointerCurrentRaycast.screenPosition = center;
        handler->OnPointerDown(e);
        EXPECT_EQ(piece->IsHeld(), c.picked) << c.pieceDistance;
        if (c.picked) {
            // Moved off the ray's axis so that both outcomes can be told apart: a surface hit
            // brings the piece to the origin, a miss leaves it at (5, 0, 5).
            piece->transform()->SetPosition({5, 0, 5});
            handler->OnDrag(e);
            ExpectAt(piece, c.surfaceHit ? glm::vec3(0, 0, 0) : glm::vec3(5, 0, 5));
            handler->OnPointerUp(e);
        }
        // The next case needs the piece back under the ray, wherever this drag left it.
        piece->transform()->SetPosition({0, 0, 0});
        tw.Step();
    }
}

TEST_F(Handler, DestroyedCurrentDraggableEndsTheDragSilently) {
    WorldDraggable* doomed = Piece("doomed", {0, 0.5f, 0});
    WorldDraggable* next = Piece("next", {0, 0.5f, 0});
    handler->AddDraggable(doomed, a);
    handler->AddDraggable(next, b);
    Down(a->transform()->position());
    tw.Step();
    Object::Destroy(doomed->gameObject());
    tw.Step();
    // The release comes when the held piece is already gone. It must neither report an end nor
    // keep the handler busy, or the press on B below would be ignored.
    Up({0, 0, 6});
    tw.Step();
    EXPECT_TRUE(ended.empty());
    Down(b->transform()->position());
    EXPECT_TRUE(next->IsHeld());
    EXPECT_EQ(started, 2);
}

TEST_F(Handler, AvailableTargetsFollowOccupancyAndAvailability) {
    WorldDroppable* c = Cell("C", {0, 0, 3});
    // C was created after the handler had collected its targets at start, so they have to be
    // collected again.
    handler->UpdateDroppables();
    // Fetches the list anew on each call and joins the names in list order, so the comparisons
    // check order as well as content.
    auto names = [this] {
        std::string s;
        for (const auto& d : *handler->AvailableForDrop()) s += d->gameObject()->name();
        return s;
    };
    EXPECT_EQ(names(), "ABC");
    const auto snapshot = handler->AvailableForDrop();
    WorldDraggable* piece = Piece("piece", {0, 0.5f, 0});
    handler->AddDraggable(piece, b);
    EXPECT_EQ(names(), "AC");
    EXPECT_EQ(snapshot->size(), 3u);  // an earlier snapshot is never changed
    a->SetIsAvailable(false);
    EXPECT_EQ(names(), "C");
    // B comes back to its old place before C instead of being appended, since the list keeps the
    // order of the registered targets.
    b->Release();
    EXPECT_EQ(names(), "BC");
    a->SetIsAvailable(true);
    EXPECT_EQ(names(), "ABC");

    // Added by hand: listed, but its own changes are not heard.
    GameObject* loose = GameObject::Create("D");
    loose->AddComponent<BoxCollider>();
    auto* d = loose->AddComponent<WorldDroppable>();
    handler->AddDroppable(d);
    EXPECT_EQ(names(), "ABCD");
    d->SetIsAvailable(false);
    EXPECT_EQ(names(), "ABCD");
    // C was available already, so setting the same value still counts as a change. The
    // recomputation it sets off is what finally drops D.
    c->SetIsAvailable(true);  // any heard change recomputes the whole list
    EXPECT_EQ(names(), "ABC");
    handler->RemoveDroppable(d);
    // Removing a target that is no longer registered does nothing; A, B and C remain.
    handler->RemoveDroppable(d);
    EXPECT_EQ(handler->Droppable().size(), 3u);
}

TEST_F(Handler, NoTargetsMeansTheSharedEmptyArray) {
    // The override decides where targets are collected from. This root has none below it, and
    // Initialize has to run again for the change to take effect.
    handler->_droppablesParentOverride = GameObject::Create("empty root");
    handler->Initialize();
    // Compares the pointers, not the contents: with no targets the handler hands out the shared
    // array itself.
    EXPECT_EQ(handler->AvailableForDrop(), WorldDragnDropHandler::s_emptyDroppable);
    EXPECT_FALSE(handler->HasAvailableForDrop());
    EXPECT_EQ(handler->GetAvailableDroppable(), nullptr);
    // All targets taken is an empty list too, though not the shared one.
    handler->_droppablesParentOverride = board;
    handler->Initialize();
    handler->AddDraggable(Piece("p1", {0, 0, 9}), a);
    handler->AddDraggable(Piece("p2", {0, 0, 9}), b);
    EXPECT_FALSE(handler->HasAvailableForDrop());
    EXPECT_EQ(handler->GetAvailableDroppable(), nullptr);
}

TEST_F(Handler, RemoveAndClearAll) {
    WorldDraggable* kept = Piece("kept", {0, 0.5f, 0});
    WorldDraggable* removed = Piece("removed", {0, 0.5f, 0});
    WorldDraggable* stranger = Piece("stranger", {0, 0.5f, 6});
    handler->AddDraggable(kept, a);
    handler->AddDraggable(removed, b);
    // Neither a piece that was never added nor null changes the registry, so the count stays at 2.
    handler->RemoveDraggable(stranger);
    handler->RemoveDraggable(nullptr);
    EXPECT_EQ(handler->Draggables().size(), 2u);
    handler->RemoveDraggable(removed);
    EXPECT_EQ(handler->Draggables().size(), 1u);
    // Removing a piece also undoes its placement: the cell is free again and the piece forgets its
    // home.
    EXPECT_TRUE(b->IsEmpty());
    EXPECT_EQ(removed->LastDroppable(), nullptr);

    // A Ref turns false once its object is destroyed, so it can still be asked after the step,
    // when a raw pointer would dangle.
    Ref<WorldDraggable> keptRef(kept), removedRef(removed);
    handler->ClearAll();
    EXPECT_TRUE(handler->Draggables().empty());
    EXPECT_TRUE(handler->Droppable().empty());
    EXPECT_EQ(handler->AvailableForDrop(), WorldDragnDropHandler::s_emptyDroppable);
    EXPECT_TRUE(a->IsEmpty());
    tw.Step();
    EXPECT_FALSE(keptRef);
    EXPECT_TRUE(removedRef);  // no longer registered, so not the handler's to destroy
    EXPECT_TRUE(a);           // targets are never destroyed
}

TEST_F(Handler, MissingCollidersAreLogged) {
    testing_support::ExpectErrorLog expectedError("WorldDraggable should have a collider");
    testing_support::ExpectErrorLog alsoExpectedError("WorldDroppable should have a collider");
    LogCapture log;
    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<WorldDroppable>();
    handler->AddDraggable(bare->AddComponent<WorldDraggable>());
    EXPECT_EQ(log.Count("WorldDroppable should have a collider to work"), 1u);
    EXPECT_EQ(log.Count("WorldDraggable should have a collider to work"), 1u);
}

TEST_F(Handler, DestroyingTheHandlerDestroysItsDraggables) {
    WorldDraggable* piece = Piece("piece", {0, 0.5f, 0});
    handler->AddDraggable(piece, a);
    Ref<WorldDraggable> ref(piece);
    Object::Destroy(handler->gameObject());
    tw.Step();
    // The handler goes first and its draggables follow as a result, so a further frame is allowed
    // before the piece is checked.
    tw.Step();
    EXPECT_FALSE(ref);
}

// A held piece stays under a still pointer while the camera moves (the board
// camera pulls back during a drag): it and the target it hovers follow the
// pointer's screen point, not the world point of the last drag event.
TEST_F(Handler, AHeldPieceFollowsAStillPointerWhileTheCameraMoves) {
    WorldDraggable* piece = Piece("piece", {0, 0.5f, 0});
    handler->AddDraggable(piece, a);
    Down(a->transform()->position());
    tw.Step();
    Move({0, 0, 0});  // between A and B, over neither
    tw.Step();
    ASSERT_EQ(piece->HoveringOver(), nullptr);
    const glm::vec2 pointer = ScreenOf({0, 0, 0});

    // The camera slides 3 units along x: the still pointer now looks at a cell.
    for (int i = 1; i <= 6; ++i) {
        camera->transform()->SetPosition({0.5f * float(i), 30, 0});
        tw.Step();
    }
    const glm::vec2 drawnAt = ScreenOf(piece->transform()->position());
    EXPECT_NEAR(drawnAt.x, pointer.x, 1.0f);
    EXPECT_NEAR(drawnAt.y, pointer.y, 1.0f);
    const float x = piece->transform()->position().x;
    EXPECT_NEAR(std::abs(x), 3.0f, 0.05f);
    tw.Step();
    EXPECT_EQ(piece->HoveringOver(), x > 0.0f ? b : a) << "the target under the still pointer";
}

}  // namespace
