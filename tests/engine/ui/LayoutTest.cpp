/*
 * Checks where rectangles end up on a canvas, both in canvas units and in window pixels. A canvas
 * derives its scale from the window size and the reference resolution, and child rectangles are
 * then placed by anchors, pivot, offset and size, with screen rectangles being the unit rectangles
 * times that scale. Further tests cover filled images, a button built through the factory, and the
 * canvas a rectangle remembers. Settings are changed after a first answer has been read, so a
 * stale cached result would show up.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "support/CaseName.h"
#include "support/UiFixture.h"

using namespace engine;
using namespace ui_fixture;

namespace {

struct LayoutCase {
    int screenW, screenH;
    float scale;       // expected pixels per canvas unit
    glm::vec2 canvas;  // expected canvas size
};
// The test names are made from this output, so two cases with the same window size would get the
// same name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.screenW << "x" << c.screenH; }

class CanvasLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CanvasLayout, AnchorsAndPivotsFollowTheWindow) {
    const LayoutCase c = GetParam();
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, c.screenW, c.screenH);
    Canvas* canvas = root->gameObject()->GetComponent<Canvas>();
    // The smaller of the two axis ratios wins. For 1920x1080 they are 1.778 and 0.5625, so the
    // scale is 0.5625 and the canvas becomes 1920 / 0.5625 = 3413.33 units wide.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_NEAR(canvas->canvasSize().x, c.canvas.x, 1e-3);
    EXPECT_NEAR(canvas->canvasSize().y, c.canvas.y, 1e-3);

    // A bar stretched along the top edge, 200 units high, 20 units margin.
    auto* bar = GameObject::Create<RectTransform>("TopBar", root)->transformAs<RectTransform>();
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->anchoredPosition = {0, -20};
    // The size is added to the span between the anchors. Across the width that takes 40 off, 20 on
    // each side; vertically the anchors coincide, so 200 is the height itself.
    bar->sizeDelta = {-40, 200};
    const UiRect br = bar->rect();
    EXPECT_NEAR(br.min.x, 20, 1e-3);
    EXPECT_NEAR(br.max.x, c.canvas.x - 20, 1e-3);
    EXPECT_NEAR(br.max.y, c.canvas.y - 20, 1e-3);
    EXPECT_NEAR(br.height(), 200, 1e-3);

    // A centred button inside the bar, pivot at its right edge.
    auto* btn = GameObject::Create<RectTransform>("Btn", bar)->transformAs<RectTransform>();
    btn->SetAnchor({0.5f, 0.5f});
    btn->pivot = {1, 0.5f};
    btn->anchoredPosition = {10, 0};
    btn->sizeDelta = {300, 100};
    const UiRect r = btn->rect();
    const float cx = c.canvas.x * 0.5f;
    // With the pivot on the right edge, the offset of 10 places that edge 10 units right of the
    // bar's centre, and the 300 units extend to the left from there.
    EXPECT_NEAR(r.max.x, cx + 10, 1e-3);
    EXPECT_NEAR(r.min.x, cx + 10 - 300, 1e-3);
    // The bar's top is 20 below the canvas top, and its middle lies another 100 down.
    EXPECT_NEAR(r.center().y, c.canvas.y - 20 - 100, 1e-3);

    const UiRect s = btn->screenRect();
    EXPECT_NEAR(s.min.x, r.min.x * c.scale, 1e-2);
    EXPECT_NEAR(s.max.y, r.max.y * c.scale, 1e-2);
    EXPECT_LE(s.max.x, float(c.screenW));
    EXPECT_LE(s.max.y, float(c.screenH));
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasLayout,
                         ::testing::Values(LayoutCase{1080, 1920, 1.0f, {1080, 1920}},
                                           LayoutCase{540, 960, 0.5f, {1080, 1920}},
                                           // A taller phone: full width, more height.
                                           LayoutCase{1080, 2400, 1.0f, {1080, 2400}},
                                           // A wide window: full height, more width.
                                           LayoutCase{1920, 1080, 0.5625f, {3413.333f, 1920}}),
                         testing_support::NameFromPrintTo());

TEST(CanvasScale, MatchWidthOrHeightBlendsBetweenTheAxes) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 540, 1920);  // width halves, height stays
    Canvas* canvas = root->gameObject()->GetComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    // The blend is geometric: the square root of 0.5 * 1 is 0.7071, where a plain average would be
    // 0.75.
    EXPECT_NEAR(canvas->scaleFactor(), 0.7071f, 1e-3);
    // The answer follows the window and every setting, however often it was asked.
    tw.world().SetScreenSize(1080, 3840);
    // The axes now give 1 and 2, whose geometric mean is 1.4142. Halving the reference below turns
    // them into 2 and 4, so the result doubles to 2.8284.
    EXPECT_NEAR(canvas->scaleFactor(), 1.4142f, 1e-3);
    canvas->referenceResolution = {540, 960};
    EXPECT_NEAR(canvas->scaleFactor(), 2.8284f, 1e-3);
    canvas->scaleMode = CanvasScaleMode::Expand;
    // Expand takes the smaller of the ratios 2 and 4.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

TEST(RectLayout, ScaleShrinksAboutThePivotAndFilledImagesCutFromTheirOrigin) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 1080, 1920);
    Image* img = MakeImage(root, "Bar", {100, 100}, {400, 50});
    auto* rt = img->rectTransform();
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {300, 125};
    // The unscaled bar spans x 100 to 500 around its pivot at 300. At half scale 100 units remain
    // on each side of it, giving 200 to 400.
    rt->SetLocalScale({0.5f, 0.5f, 1});
    UiRect r = rt->rect();
    EXPECT_NEAR(r.min.x, 200, 1e-3);
    EXPECT_NEAR(r.max.x, 400, 1e-3);
    EXPECT_NEAR(r.center().y, 125, 1e-3);

    rt->SetLocalScale({1, 1, 1});
    r = rt->rect();
    img->type = ImageType::Filled;
    img->SetFillAmount(0.25f);
    UiRect f = img->FilledRect(r);
    EXPECT_NEAR(f.min.x, r.min.x, 1e-3);
    EXPECT_NEAR(f.width(), 100, 1e-3);
    // Origin 0 kept the left quarter, 100 of 400 units. With origin 1 the fill is cut from the
    // opposite edge, so it ends at the right.
    img->fillOrigin = 1;
    f = img->FilledRect(r);
    EXPECT_NEAR(f.max.x, r.max.x, 1e-3);
    img->fillMethod = FillMethod::Vertical;
    img->SetFillAmount(2.0f);  // clamped
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
    img->SetFillAmount(0.0f);
    UiDrawList list;
    img->Populate(list, r, 1.0f);
    EXPECT_TRUE(list.vertices().empty());  // nothing of an empty fill is drawn
}

}  // namespace

#include "engine/ui/UiFactory.h"

namespace {

TEST(UiFactory, ButtonBuiltInCodeIsPlacedByItsAnchorAndClickable) {
    testing_support::TestWorld tw;
    tw.world().SetScreenSize(540, 960);
    Canvas* canvas = ui::CreateCanvas("HUD");
    int clicks = 0;
    // Bottom-right corner, 40 units in from both edges.
    Button* b = ui::CreateButton(canvas->transform(), "Buy", {1, 0}, {-40, 40}, {300, 120}, "BUY", [&] { ++clicks; });
    const UiRect r = b->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_NEAR(r.max.x, 540 - 20, 1e-3);
    EXPECT_NEAR(r.min.y, 20, 1e-3);
    EXPECT_NEAR(r.width(), 150, 1e-3);
    tw.Click(r.center());
    EXPECT_EQ(clicks, 1);
    // The label must exist before the next line dereferences it, so this one aborts the test on
    // failure.
    ASSERT_NE(b->GetComponentInChildren<Text>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Text>()->text, "BUY");
}

// A rectangle remembers its canvas; the answer must follow every hierarchy
// edit that changes it: a move to another canvas, a canvas added above, a
// canvas removed.
TEST(CanvasLookup, FollowsReparentingAndCanvasesComingAndGoing) {
    testing_support::TestWorld tw;
    RectTransform* first = MakeCanvas(tw, 540, 960);
    RectTransform* second = MakeCanvas(tw, 540, 960);
    RectTransform* group = MakeRect(first, "Group", {0, 0}, {100, 100});
    RectTransform* label = MakeRect(group, "Label", {0, 0}, {10, 10});
    Canvas* firstCanvas = first->gameObject()->GetComponent<Canvas>();
    Canvas* secondCanvas = second->gameObject()->GetComponent<Canvas>();
    EXPECT_EQ(label->canvas(), firstCanvas);
    // The first call may have stored its result, so the second checks the remembered answer too.
    EXPECT_EQ(label->canvas(), firstCanvas) << "asked again";
    EXPECT_EQ(label->parentRect(), group);
    // The label itself is not touched here, only its parent. The move still has to reach
    // rectangles further down that already looked up their canvas.
    group->SetParent(second, false);
    EXPECT_EQ(label->canvas(), secondCanvas) << "moved under the second canvas";
    label->SetParent(second, false);
    EXPECT_EQ(label->parentRect(), second) << "moved out of the group";
    // Back inside the group, the label is again two levels below the canvas, so the edits that
    // follow happen above its direct parent.
    label->SetParent(group, false);
    auto* top = GameObject::Create<RectTransform>("Top")->transformAs<RectTransform>();
    second->SetParent(top, false);
    EXPECT_EQ(label->canvas(), secondCanvas) << "no canvas above it yet";
    // Nothing is reparented in this step; adding a component to an ancestor is enough to change
    // the answer for the rectangles below.
    Canvas* topCanvas = top->gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(label->canvas(), topCanvas) << "the root canvas is the topmost";
    // The destruction takes effect within the call, so the next lookup must not return the old
    // pointer even though no frame has passed.
    Object::DestroyImmediate(topCanvas);
    EXPECT_EQ(label->canvas(), secondCanvas) << "back to the nearest once the top one goes";
    Object::DestroyImmediate(secondCanvas);
    // With both canvases gone the rectangles themselves live on, and the lookup reports null.
    EXPECT_EQ(label->canvas(), nullptr);
}

}  // namespace
