/*
 * Feeds clicks, drags and touches in screen pixels into a stepped world and checks which UI object
 * reacts. Each test builds rectangles on a canvas, sends pointer input through the test world, and
 * then looks at click counters, tints, logged events or widget values. The canvas runs at half
 * scale, so sizes given in canvas units are halved before they are compared with pointer
 * positions. Which object is hit depends on sibling and canvas order, the raycast flag, active
 * state and masks.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "support/UiFixture.h"

using namespace engine;
using namespace ui_fixture;

namespace {

// Stands in for the world drag-and-drop handler on a full-screen surface.
struct Surface : Behaviour, IPointerDownHandler, IDragHandler, IPointerUpHandler {
    std::vector<std::string> log;
    std::vector<glm::vec2> positions;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    // Both lists grow together, so entry i of the log and entry i of the positions describe the
    // same event.
    void Note(const char* what, PointerEventData& e) {
        log.emplace_back(what);
        positions.push_back(e.pointerCurrentRaycast.screenPosition);
    }
};

class EventRouting : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 540, 960);  // scale 0.5: canvas units are two pixels
    int clicks = 0;
};

TEST_F(EventRouting, ClickReachesTheButtonUnderThePointerOnly) {
    MakeButton(root, "Play", {100, 100}, {400, 200}, &clicks);  // pixels (50,50)-(250,150)
    tw.Click({100, 100});
    EXPECT_EQ(clicks, 1);
    // The button covers x from 50 to 250 pixels: 300 misses on the right, and 49 misses by a
    // single pixel on the left.
    tw.Click({300, 100});
    tw.Click({49, 100});
    EXPECT_EQ(clicks, 1);
    tw.Click({50, 50});  // the edge belongs to the button
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventRouting, FullScreenPanelAboveAButtonTakesTheClick) {
    MakeButton(root, "Play", {100, 100}, {400, 200}, &clicks);
    // Created after the button under the same parent, the panel lies above it. Its size of zero
    // does not matter once it is stretched over the canvas.
    Image* panel = MakeImage(root, "Blocker", {0, 0}, {0, 0});
    panel->rectTransform()->Stretch();
    panel->color = {0, 0, 0, 0};  // invisible but still a raycast target
    tw.Click({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Get().Raycast({100, 100}).gameObject.Get(), panel->gameObject());

    // Two separate ways to let clicks through follow: clearing the raycast flag, and deactivating
    // the whole object. The flag is set again in between so that the second one is tested by
    // itself.
    panel->raycastTarget = false;
    tw.Click({100, 100});
    EXPECT_EQ(clicks, 1);
    panel->raycastTarget = true;
    panel->gameObject()->SetActive(false);
    tw.Click({100, 100});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventRouting, NonInteractableButtonDoesNothingAndBlocksWhatIsBehind) {
    int behind = 0;
    // 1080 by 1920 units cover the whole canvas, so this button would get the click if the
    // disabled one in front let it pass.
    MakeButton(root, "Behind", {0, 0}, {1080, 1920}, &behind);
    Button* b = MakeButton(root, "Play", {100, 100}, {400, 200}, &clicks);
    b->SetInteractable(false);
    EXPECT_EQ(b->targetGraphic->tint, b->disabledColor);
    tw.Click({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behind, 0);
    // Pressing from code obeys the interactable flag too, not just pointer input.
    b->Press();
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    tw.Click({100, 100});
    EXPECT_EQ(clicks, 1);
    b->SetEnabled(false);  // a disabled component is not a handler; the press falls through to the parent chain only
    tw.Click({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, ReleaseOutsideThePressedButtonIsNoClickAndPressTintsIt) {
    Button* b = MakeButton(root, "Play", {100, 100}, {400, 200}, &clicks);
    tw.PointerDown({100, 100});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->targetGraphic->tint, b->pressedColor);
    // The release is well outside the button, which ends at (250,150). The pressed state and its
    // tint must still be undone, though no click is counted.
    tw.PointerUp({400, 400});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->targetGraphic->tint, b->normalColor);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventRouting, DragEventsReachAFullScreenSurfaceWithTheirScreenPositions) {
    Image* img = MakeImage(root, "InputSurface", {0, 0}, {0, 0});
    img->rectTransform()->Stretch();
    img->color.a = 0;
    auto* s = img->gameObject()->AddComponent<Surface>();
    tw.Drag({10, 10}, {110, 410}, 4);
    ASSERT_GE(s->log.size(), 3u);
    EXPECT_EQ(s->log.front(), "down");
    EXPECT_EQ(s->log.back(), "up");
    EXPECT_EQ(s->positions.front(), glm::vec2(10, 10));
    EXPECT_EQ(s->positions.back(), glm::vec2(110, 410));
    const auto drags = std::count(s->log.begin(), s->log.end(), "drag");
    EXPECT_EQ(drags, 4);
    // The entry before the last is the final drag, so the drag itself already reaches the end
    // point and the release repeats that position.
    EXPECT_EQ(s->positions[s->positions.size() - 2], glm::vec2(110, 410));
}

TEST_F(EventRouting, TouchesDriveThePrimaryPointer) {
    MakeButton(root, "Play", {100, 100}, {400, 200}, &clicks);
    auto& in = tw.world().input();
    in.touches.push_back({3, {100, 100}, TouchPhase::Began});
    tw.Step();
    // The touch is still in the list after its frame, which lets the test end it by changing the
    // phase in place. Press and release need separate steps to make up one click.
    ASSERT_EQ(in.touches.size(), 1u);
    in.touches[0].phase = TouchPhase::Ended;
    tw.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, HigherSortOrderCanvasIsHitFirstAndMasksClipHits) {
    RectTransform* over = MakeCanvas(tw, 540, 960, 5);
    int overClicks = 0;
    MakeButton(over, "Over", {100, 100}, {400, 200}, &overClicks);
    // The button on the lower canvas is made last, so the result shows that canvas order decides
    // and not the order in which buttons were created.
    MakeButton(root, "Under", {100, 100}, {400, 200}, &clicks);
    tw.Click({100, 100});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 0);

    // A masked viewport: a child sticking out of it is not hit outside.
    RectTransform* view = MakeRect(root, "View", {600, 100}, {200, 200});  // pixels (300,50)-(400,150)
    view->gameObject()->AddComponent<RectMask>();
    int masked = 0;
    // The child is 600 units wide and spans pixels 300 to 600, while the mask ends at 400. A click
    // at 450 is thus inside the child but outside the mask, and only the one at 350 counts.
    MakeButton(view, "Long", {0, 0}, {600, 200}, &masked);
    tw.Click({350, 100});
    tw.Click({450, 100});
    EXPECT_EQ(masked, 1);
}

TEST_F(EventRouting, SliderFollowsThePointerAndScrollViewStaysInRange) {
    auto* srt = MakeRect(root, "Slider", {100, 100}, {400, 50});  // pixels x 50..250
    srt->gameObject()->AddComponent<Image>();
    auto* fill = MakeRect(srt, "Fill", {0, 0}, {0, 0});
    auto* slider = srt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    tw.PointerDown({100, 60});
    // Pointer x 100 is 50 pixels into a track of 200, a quarter of the range 0 to 10. At x 200 it
    // is 150 of 200, hence 7.5.
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4);
    tw.PointerMove({200, 60});
    tw.PointerMove({400, 60});  // beyond the end: clamped
    tw.PointerMove({500, 60});
    tw.PointerUp({400, 60});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f}));  // the last move past the end repeats nothing

    // Scroll view: content 1000 units tall in a 400-unit viewport.
    RectTransform* vp = MakeRect(root, "Viewport", {600, 600}, {400, 400});
    vp->gameObject()->AddComponent<Image>();
    auto* sr = vp->gameObject()->AddComponent<ScrollRect>();
    auto* content = GameObject::Create<RectTransform>("Content", vp)->transformAs<RectTransform>();
    // Anchors and pivot sit at the top edge, so anchoredPosition.y is the distance scrolled: 0 at
    // the top, and at most 1000 - 400 = 600 at the bottom. The normalized position runs the other
    // way, from 1 at the top to 0.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    sr->content = content;
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f);
    tw.Drag({400, 350}, {400, 450}, 5);  // 100 px up = 200 units
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3);
    // 550 pixels would be 1100 units, far past the end, so the offset stops at 600.
    tw.Drag({400, 350}, {400, 900}, 5);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0.0f);
    // Each drag moves 190 pixels, or 380 units, back down. One would leave 220 of the 600, so it
    // takes the second to hit the limit at 0.
    tw.Drag({400, 500}, {400, 310}, 5);
    tw.Drag({400, 500}, {400, 310}, 5);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
}

}  // namespace
