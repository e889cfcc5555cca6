#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>

#include "engine/render/ui/UiRenderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "support/OffscreenWindow.h"

using namespace engine;
using namespace ui_fixture;

namespace {

// A hidden window with a GL 3.3 core context, or a skip when none can be made.
class GlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        gl = std::make_unique<testing_support::OffscreenWindow>(kW, kH);
        if (!*gl) GTEST_SKIP() << "no GL context: " << gl->error;
    }
    glm::u8vec4 Pixel(int x, int y) {
        glm::u8vec4 p;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
        return p;
    }
    static constexpr int kW = 270, kH = 480;  // a quarter of the reference
    std::unique_ptr<testing_support::OffscreenWindow> gl;
};

TEST_F(GlWindow, DrawsRoundedPanelTextAndClipsToMasks) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, kW, kH);  // scale 0.25
    // Set up as the window backend does: the UI pass, and a clear below its render order.
    tw.world().Service<UiRenderer>();
    tw.world().AddFrameStep(FramePhase::Render, -1000, [] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    Image* panel = MakeImage(root, "Panel", {80, 80}, {920, 800});  // pixels (20,20)-(250,220)
    panel->color = {0.2f, 0.4f, 0.9f, 1};
    panel->cornerRadius = 120;  // 30 px corners
    auto* label = MakeRect(panel->rectTransform(), "Label", {0, 0}, {920, 800})->gameObject()->AddComponent<Text>();
    label->text = "PLAY";
    label->fontSize = 240;
    label->bold = true;
    label->color = {1, 1, 1, 1};

    RectTransform* view = MakeRect(root, "View", {80, 1200}, {400, 400});  // pixels (20,300)-(120,400)
    view->gameObject()->AddComponent<RectMask>();
    Image* wide = MakeImage(view, "Wide", {0, 0}, {800, 400});  // sticks out to x=220 px
    wide->color = {1, 0, 0, 1};

    tw.Step();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const auto inside = Pixel(40, 120);  // panel, left of the text
    EXPECT_NEAR(inside.b, 230, 3);
    EXPECT_NEAR(inside.r, 51, 3);
    EXPECT_EQ(Pixel(21, 21).b, 0);       // rounded away at the corner
    EXPECT_EQ(Pixel(5, 5).b, 0);         // outside
    // The label puts white pixels in the middle of the panel.
    int white = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 60; x < 210; ++x)
            if (Pixel(x, y).r > 200 && Pixel(x, y).b > 200) ++white;
    EXPECT_GT(white, 100);
    EXPECT_EQ(Pixel(60, 350).r, 255);    // red inside the mask
    EXPECT_EQ(Pixel(180, 350).r, 0);     // clipped outside it
    // Panel and label share one batch; the masked image needs its own scissor.
    EXPECT_EQ(tw.world().Service<UiRenderer>().lastDrawCalls(), 2u);
}

TEST(UiRendererHeadless, BuildsGeometryWithoutTouchingGl) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 540, 960);
    MakeImage(root, "A", {0, 0}, {100, 100});
    MakeImage(root, "B", {200, 0}, {100, 100})->SetAlpha(0);  // invisible: no quad
    tw.Step();  // the render step finds no context and draws nothing
    UiDrawList list;
    tw.world().Service<UiRenderer>().BuildDrawList(list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[2].pos, glm::vec2(50, 50));
    EXPECT_EQ(tw.world().Service<UiRenderer>().lastDrawCalls(), 0u);
}

}  // namespace
