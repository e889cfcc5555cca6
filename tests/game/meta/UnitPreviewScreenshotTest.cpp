// The unit model preview and the class portraits as a phone-sized off-screen
// window draws them: the model's pixels inside the widget, a turn that moves
// them, nothing left once the showcase is off, and a picture of each class's
// model on card faces. Set GUMBRAWL_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/ui/UiFactory.h"
#include "game/content/UnitModels.h"
#include "game/content/UnitPreviewUi.h"
#include "game/meta/UnitPortraits.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;
using testing_support::RectOf;
using testing_support::Rgb;
using Shot = testing_support::ScreenshotImage;

namespace {

// Used both to paint the scene and to recognise it in the shots, so the two cannot drift apart.
constexpr glm::vec4 kPanel{0.16f, 0.20f, 0.34f, 1.0f};
constexpr glm::vec4 kCard{0.93f, 0.86f, 0.70f, 1.0f};
// The reference goes from 0..1 to 0..255 with rounding: 0.16 becomes 41, and a tolerance of 3 then
// takes 38 to 44. All three channels must fit.
bool Near(Rgb c, glm::vec4 ref, int tolerance) {
    return std::abs(c.r - int(ref.r * 255 + 0.5f)) <= tolerance &&
           std::abs(c.g - int(ref.g * 255 + 0.5f)) <= tolerance && std::abs(c.b - int(ref.b * 255 + 0.5f)) <= tolerance;
}
// The neutral skin under the toon light: a grey, neither tinted nor black.
bool Grey(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 24 && c.r > 70 && c.r < 235; }

// Sets up a window, a light, a scene camera and a plain backdrop; the tests then add what they
// want to photograph and tell it apart from the backdrop by colour.
class PreviewShots : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so a machine without graphics
        // reports a skip and not a failure.
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        window->Attach(world);
        RegisterCatalogueModelIds(AssetDatabase::Get());
        world.BeginBuild();
        auto* boot = GameObject::Create("Boot");
        auto* collection = boot->AddComponent<BlorbCollectionController>();
        collection->_dataBase = flow_test::ShippedData().database;
        collection->_neutralColor = UnitPalette::NeutralSkinId();
        GameObject::Create("Sun")->AddComponent<DirectionalLight>()->transform()->LookAt({0.3f, -1.0f, 0.6f});
        // A scene camera that sees every layer: the preview's rig stays out of its sight.
        GameObject::Create("Main")->AddComponent<Camera>()->transform()->SetPosition({0, 8, -12});
        canvas = ui::CreateCanvas("Canvas");
        // Covers the whole canvas before anything else is placed on it, so a pixel that is not
        // panel-coloured was drawn by the thing under test.
        ui::CreatePanel(ui::CreateStretched(canvas->transform(), "Backdrop"), kPanel, 0.0f);
        world.EndBuild();
    }
    void Step(int frames = 1) { testing_support::StepWindow(*window.window, world, frames); }
    std::unique_ptr<Shot> Take(const std::string& name) {
        auto shot = testing_support::TakeScreenshot(*window.window, world, folder.path(), name);
        return shot;
    }

    flow_test::TempFolder folder;
    // The window is declared before the world and is therefore destroyed after it, so graphics
    // objects owned by the world go while their context still exists.
    testing_support::OffscreenWindow window;
    World world;
    Canvas* canvas = nullptr;
};

const UnitMetadata* MetadataOf(UnitClass c) { return BlorbCollectionController::Database().Find(c); }

TEST_F(PreviewShots, TheWidgetShowsTheTurningModelAndNothingOnceSwitchedOff) {
    world.BeginBuild();
    UnitModelUIRenderer* preview = BuildUnitPreview(canvas->transform(), {0.5f, 0.55f}, {0, 0}, {800, 800});
    world.EndBuild();
    // Frames run first so that the layout has placed the widget before its rectangle is read.
    Step(2);
    const UiRect area = RectOf(preview);
    const int pixels = int(area.width()) * int(area.height());
    auto background = [](Rgb c) { return Near(c, kPanel, 3); };
    // Equality with the full pixel count means that not one pixel differs from the backdrop, which
    // also makes this the baseline for the counts that follow.
    EXPECT_EQ(Take("unit_preview_before")->Count(area, background), pixels) << "nothing drawn before a model is shown";

    preview->ShowcaseUnit(MetadataOf(UnitClass::Swords));
    auto shown = Take("unit_preview_swords");
    // Whatever is not backdrop must belong to the model or its pedestal.
    const int model = pixels - shown->Count(area, background);
    EXPECT_GT(model, pixels / 8) << "model and pedestal fill a good part of the widget";
    EXPECT_GT(shown->Count(area, Grey), pixels / 40) << "the neutral skin";
    // Looks at a strip across the full 540 pixels, from the window's edge to one row short of the
    // widget, so a blended border row does not count.
    EXPECT_EQ(shown->Count(UiRect{{0, 0}, {540, area.min.y - 1}}, background), int(area.min.y - 1) * 540)
        << "nothing of the rig outside the widget, and the scene camera does not see it";
    const auto texture = preview->_camera->targetTexture->ReadPixels();
    ASSERT_FALSE(texture.empty());
    // The texture is cleared to transparent, not to a colour; otherwise the widget would show as a
    // square on the backdrop.
    EXPECT_EQ(texture.front().a, 0) << "the widget's corner is see-through";

    // Half a turn later the silhouette has moved.
    PointerEventData drag;
    // At half a degree per pixel 360 pixels make 180 degrees, and the frames afterwards give the
    // easing time to get there.
    drag.delta = {360.0f, 0.0f};
    preview->OnDrag(drag);
    Step(60);
    auto turned = Take("unit_preview_swords_turned");
    int changed = 0;
    for (int y = int(area.min.y); y < int(area.max.y); ++y)
        for (int x = int(area.min.x); x < int(area.max.x); ++x) {
            // Half a pixel is added to sample the middle of each pixel and not the border between
            // two.
            const Rgb a = shown->At({x + 0.5f, y + 0.5f}), b = turned->At({x + 0.5f, y + 0.5f});
            // The comparison is evaluated before the addition, so each pixel adds 1 when its three
            // channel differences sum to more than 30. Small shading noise stays below that.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    EXPECT_GT(changed, pixels / 50);

    preview->ShowcaseUnit(MetadataOf(UnitClass::Fat));
    Take("unit_preview_fat");

    preview->DisableShowcase();
    // The same exact count as before the first model, so no last picture may remain in the widget.
    EXPECT_EQ(Take("unit_preview_off")->Count(area, background), pixels) << "the switched-off preview draws nothing";
}

TEST_F(PreviewShots, EveryClassPortraitShowsItsModelOnTheCardFace) {
    auto& portraits = world.Service<UnitPortraits>();
    std::vector<Image*> faces;
    world.BeginBuild();
    for (int i = 0; i < kUnitClassCount; ++i) {
        // Four cards to a row: i % 4 gives the column and i / 4 the row. Card 5 is in column 1,
        // row 1, at x = -390 + 260 = -130 and y = 300 - 320 = -20.
        RectTransform* card =
            ui::CreateRect(canvas->transform(), "Card", {0.5f, 0.5f},
                           {-390.0f + 260.0f * float(i % 4), 300.0f - 320.0f * float(i / 4)}, {230, 290});
        ui::CreatePanel(card, kCard, 26.0f);
        Image* face =
            ui::CreatePanel(ui::CreateRect(card, "Portrait", {0.5f, 0.58f}, {0, 0}, {210, 210}), glm::vec4(1), 0);
        // The sprite is handed out while its picture is still undrawn, so it must already be valid
        // here and get its contents later.
        face->sprite = portraits.Portrait(static_cast<UnitClass>(i));
        EXPECT_TRUE(face->sprite.valid()) << ToString(static_cast<UnitClass>(i));
        faces.push_back(face);
    }
    world.EndBuild();
    EXPECT_EQ(portraits.drawnCount(), 0) << "drawn in the render step, not when asked";
    auto shot = Take("unit_portraits");
    EXPECT_EQ(portraits.drawnCount(), kUnitClassCount);
    // Asking a second time must give the same texture name and not start another picture.
    EXPECT_EQ(portraits.Portrait(UnitClass::Ninja).texture, faces[int(UnitClass::Ninja)]->sprite.texture)
        << "drawn once, kept";
    for (Image* face : faces) {
        const UiRect r = RectOf(face);
        const int area = int(r.width()) * int(r.height());
        // The share of bare card is bounded on both sides: an empty portrait would leave nearly
        // all of it, and one with an opaque background would leave none.
        const int card = shot->Count(r, [](Rgb c) { return Near(c, kCard, 6); });
        EXPECT_GT(card, area / 6) << face->sprite.texture << ": the card shows round the model";
        EXPECT_LT(card, area * 5 / 6) << face->sprite.texture << ": the model covers a good part";
        EXPECT_GT(shot->Count(r, Grey), area / 30) << face->sprite.texture << ": the neutral skin";
    }
    // Each model fills its picture without being cut at an edge.
    for (int i = 0; i < kUnitClassCount; ++i) {
        const auto texture = portraits.PortraitTexture(static_cast<UnitClass>(i));
        ASSERT_NE(texture, nullptr);
        const int n = texture->width();
        const auto px = texture->ReadPixels();
        ASSERT_EQ(px.size(), size_t(n * n));
        // Starts inside out, so the first visible pixel sets both corners. A picture with no
        // visible pixel keeps lo = n and hi = -1, passes the edge checks and then fails the size
        // check with a negative extent.
        glm::ivec2 lo(n), hi(-1);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (px[size_t(y * n + x)].a > 0) {
                    lo = glm::min(lo, glm::ivec2(x, y));
                    hi = glm::max(hi, glm::ivec2(x, y));
                }
        const std::string name(ToString(static_cast<UnitClass>(i)));
        // Column 0 must be empty, as must the other three borders below; a model touching one
        // could have been cut off there.
        EXPECT_GT(lo.x, 0) << name;
        EXPECT_GT(lo.y, 0) << name;
        EXPECT_LT(hi.x, n - 1) << name;
        EXPECT_LT(hi.y, n - 1) << name;
        // The larger extent is used, so a wide and a tall model both pass. For a 256-pixel picture
        // it has to exceed 192.
        EXPECT_GT(std::max(hi.x - lo.x, hi.y - lo.y), n * 3 / 4) << name;
    }
    Step(3);
    // The count still equals the number of classes after more frames, so the pictures are not
    // drawn anew each frame.
    EXPECT_EQ(portraits.drawnCount(), kUnitClassCount) << "nothing redrawn later";
}

TEST(UnitPortraitsHeadless, GiveNoTextureSoCardsDrawTheirOwnFace) {
    // The test depends on no graphics context being current, so a window left behind by an earlier
    // test would make its result meaningless.
    ASSERT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    testing_support::TestWorld tw;
    EXPECT_FALSE(tw.world().Service<UnitPortraits>().Portrait(UnitClass::Swords).valid());
    tw.Step(2);
    // Frames have run since the portrait was asked for, so the request is not merely waiting;
    // without a context it is never drawn.
    EXPECT_EQ(tw.world().Service<UnitPortraits>().drawnCount(), 0);
    EXPECT_EQ(tw.world().Service<UnitPortraits>().PortraitTexture(UnitClass::Swords), nullptr);
}

}  // namespace
