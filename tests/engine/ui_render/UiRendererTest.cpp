#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui_render/UiRenderer.h"
#include "support/OffscreenWindow.h"
#include "support/UiFixture.h"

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
    // As the window backend does: a clear below the UI pass's render order.
    static void ClearToBlackBeforeTheUi(World& world) {
        world.AddFrameStep(FramePhase::Render, -1000, [] {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        });
    }
    static constexpr int kW = 270, kH = 480;  // a quarter of the reference
    std::unique_ptr<testing_support::OffscreenWindow> gl;
};

TEST_F(GlWindow, DrawsRoundedPanelTextAndClipsToMasks) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, kW, kH);  // scale 0.25
    tw.world().Service<UiRenderer>();
    ClearToBlackBeforeTheUi(tw.world());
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
    EXPECT_EQ(Pixel(21, 21).b, 0);  // rounded away at the corner
    EXPECT_EQ(Pixel(5, 5).b, 0);    // outside
    // The label puts white pixels in the middle of the panel.
    int white = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 60; x < 210; ++x)
            if (Pixel(x, y).r > 200 && Pixel(x, y).b > 200) ++white;
    EXPECT_GT(white, 100);
    EXPECT_EQ(Pixel(60, 350).r, 255);  // red inside the mask
    EXPECT_EQ(Pixel(180, 350).r, 0);   // clipped outside it
    // Panel and label share one batch; the masked image needs its own scissor.
    EXPECT_EQ(tw.world().Service<UiRenderer>().lastDrawCalls(), 2u);
}

// A picture is painted when a frame first draws it, once; one nobody shows is
// never painted; both textures exist (sprites hold their names) from the start.
TEST_F(GlWindow, PaintsAPictureTheFirstTimeAFrameShowsIt) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, kW, kH);
    UiRenderer& ui = tw.world().Service<UiRenderer>();
    ClearToBlackBeforeTheUi(tw.world());
    int shownPaints = 0, hiddenPaints = 0;
    auto orange = [&shownPaints] {
        ++shownPaints;
        std::vector<unsigned char> rgba(4 * 4 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = 250, rgba[i + 1] = 120, rgba[i + 2] = 10, rgba[i + 3] = 255;
        return rgba;
    };
    const unsigned shown = ui.CreatePaintedTexture(4, 4, orange);
    const unsigned hidden = ui.CreatePaintedTexture(4, 4, [&hiddenPaints] {
        ++hiddenPaints;
        return std::vector<unsigned char>(4 * 4 * 4, 255);
    });
    ASSERT_NE(shown, 0u);
    ASSERT_NE(hidden, 0u);
    EXPECT_NE(shown, hidden);
    EXPECT_EQ(ui.unpaintedTextures(), 2u);

    Image* picture = MakeImage(root, "Picture", {80, 80}, {400, 400});  // pixels (20,20)-(120,120)
    picture->sprite.texture = shown;
    Image* later = MakeImage(root, "Later", {600, 80}, {200, 200});
    later->sprite.texture = hidden;
    later->gameObject()->SetActive(false);
    tw.Step();
    EXPECT_EQ(shownPaints, 1);
    EXPECT_EQ(hiddenPaints, 0) << "a picture nobody shows costs nothing";
    const auto p = Pixel(70, 70);
    EXPECT_NEAR(p.r, 250, 2);
    EXPECT_NEAR(p.g, 120, 2);
    EXPECT_NEAR(p.b, 10, 2);

    later->gameObject()->SetActive(true);
    tw.Step();
    tw.Step();
    EXPECT_EQ(shownPaints, 1) << "painted once";
    EXPECT_EQ(hiddenPaints, 1);
    EXPECT_EQ(ui.unpaintedTextures(), 0u);
}

// The window program builds its world on a second thread while the window is
// made: pictures made there, with no context current, show once drawn here.
TEST_F(GlWindow, PaintsAPictureMadeOnAThreadWithoutAContext) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, kW, kH);
    UiRenderer& ui = tw.world().Service<UiRenderer>();
    ClearToBlackBeforeTheUi(tw.world());
    unsigned made = 0;
    std::thread([&] {
        EXPECT_FALSE(UiRenderer::ContextAvailable());
        made = ui.CreatePaintedTexture(2, 2, [] {
            std::vector<unsigned char> rgba(2 * 2 * 4);
            for (size_t i = 0; i < rgba.size(); i += 4)
                rgba[i] = 20, rgba[i + 1] = 200, rgba[i + 2] = 90, rgba[i + 3] = 255;
            return rgba;
        });
    }).join();
    ASSERT_NE(made, 0u);
    MakeImage(root, "Picture", {80, 80}, {400, 400})->sprite.texture = made;
    tw.Step();
    const auto p = Pixel(70, 70);
    EXPECT_NEAR(p.r, 20, 2);
    EXPECT_NEAR(p.g, 200, 2);
    EXPECT_NEAR(p.b, 90, 2);
}

TEST(UiRendererHeadless, GivesAPictureIdButNeverPaints) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 540, 960);
    int paints = 0;
    const unsigned texture = tw.world().Service<UiRenderer>().CreatePaintedTexture(4, 4, [&paints] {
        ++paints;
        return std::vector<unsigned char>(64, 255);
    });
    MakeImage(root, "Shown", {0, 0}, {100, 100})->sprite.texture = texture;
    tw.Step();
    EXPECT_NE(texture, 0u) << "sprites hold the id before any window exists";
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(tw.world().Service<UiRenderer>().unpaintedTextures(), 1u);
}

TEST(UiRendererHeadless, BuildsGeometryWithoutTouchingGl) {
    testing_support::TestWorld tw;
    RectTransform* root = MakeCanvas(tw, 540, 960);
    MakeImage(root, "A", {0, 0}, {100, 100});
    MakeImage(root, "B", {200, 0}, {100, 100})->SetAlpha(0);  // invisible: no quad
    tw.Step();                                                // the render step finds no context and draws nothing
    UiDrawList list;
    tw.world().Service<UiRenderer>().BuildDrawList(list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[2].pos, glm::vec2(50, 50));
    EXPECT_EQ(tw.world().Service<UiRenderer>().lastDrawCalls(), 0u);
}

}  // namespace
