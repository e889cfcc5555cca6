// The developer inspector drawn in a hidden 540 x 960 window over a small
// scene: closed it leaves the frame exactly as it was; open with an object
// selected it boxes that object in the 3-D view, highlights its row and shows
// its live values (the renderer's colour swatch follows an edit made through
// the reflection hook). Set GUMBRAWL_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inspector/Inspector.h"
#include "engine/reflection/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace {

using namespace engine;
using testing_support::Rgb;
using testing_support::ScreenshotImage;

constexpr Rgb kSky{20, 24, 40};
constexpr Rgb kSelectionYellow{255, 220, 40};

// Each channel has to be within the tolerance by itself. With 40, the selection yellow still
// matches {215, 180, 80}, which leaves room for blended line edges.
bool Near(Rgb p, Rgb q, int tolerance) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

// Adding a half before the cut to int rounds to the nearest value: 0.1 gives 25.5 and so 26, not
// 25. Nothing is clamped, so the channels have to lie in 0 to 1.
Rgb ToRgb(glm::vec4 c) { return {int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f)}; }

// An ImGui window's rectangle in screenshot coordinates (origin bottom-left).
UiRect WindowRect(const char* name, int screenHeight) {
    const ImGuiWindow* w = ImGui::FindWindowByName(name);
    // An unknown window gives a default rectangle; the selection test asserts the widths before it
    // counts pixels inside.
    if (!w) return {};
    // ImGui counts y down from the top, so the window's lower edge becomes min.y. With a height of
    // 960, a window at y 100 that is 200 tall spans 660 to 860.
    return {{w->Pos.x, float(screenHeight) - (w->Pos.y + w->Size.y)},
            {w->Pos.x + w->Size.x, float(screenHeight) - w->Pos.y}};
}

// Counts the pixels of r in which at least one channel differs. There is no tolerance, so a result
// of 0 means the two shots are identical there.
int Differing(const ScreenshotImage& a, const ScreenshotImage& b, const UiRect& r) {
    int n = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
        for (int x = int(r.min.x); x < int(r.max.x); ++x) {
            // The half steps sample pixel centres, so a lookup does not fall on the border between
            // two pixels.
            const Rgb p = a.At({x + 0.5f, y + 0.5f}), q = b.At({x + 0.5f, y + 0.5f});
            n += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return n;
}

// Sets up a camera at z = -6 and a painted box at the origin, and runs two frames. The inspector
// is left to the tests, because one of them needs a shot from before it exists.
class InspectorShot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no GL context: " << gl.error;
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("gumbrawl_inspector_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        world = std::make_unique<World>();
        gl->Attach(*world);
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -6});
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1};
        auto* props = GameObject::Create("Props");
        crate = GameObject::Create("Crate", props->transform());
        auto* renderer = crate->AddComponent<MeshRenderer>();
        renderer->mesh = Primitives::Box();
        auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"), "crate paint");
        material->SetColor({0.9f, 0.1f, 0.8f, 1.0f});
        renderer->sharedMaterials = {material};
        GameObject::Create("Hidden lamp", props->transform())->SetActive(false);
        testing_support::StepWindow(*gl.window, *world, 2);
    }
    // Also runs after a skipped SetUp; the pointers are then null and the folder path is empty,
    // which the calls below accept.
    void TearDown() override {
        // The inspector was built on this world, so it has to go first.
        inspector.reset();
        world.reset();
        std::error_code ec;
        // With an error_code, remove_all does not throw on a file error, so a folder that stays
        // behind does not fail the test.
        std::filesystem::remove_all(folder, ec);
    }
    std::unique_ptr<ScreenshotImage> Shot(const std::string& name) {
        return testing_support::TakeScreenshot(*gl.window, *world, folder, name);
    }
    // The crate's rectangle on screen, widened by `margin` pixels.
    UiRect CrateOnScreen(float margin) const {
        const MeshBounds b = crate->GetComponent<MeshRenderer>()->worldBounds();
        // Starts inside out, so the first corner replaces both limits.
        glm::vec2 lo(1e9f), hi(-1e9f);
        // The three low bits of i choose min or max for x, y and z: i = 5 takes max.x, min.y,
        // max.z. All eight corners are needed, since perspective can put the screen extremes on
        // different ones.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                   (i & 4) ? b.max.z : b.min.z);
            const glm::vec2 s(camera->WorldToScreenPoint(corner));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        return {lo - margin, hi + margin};
    }
    glm::vec2 CrateCentre() const { return glm::vec2(camera->WorldToScreenPoint(crate->transform()->position())); }

    // Declared first and so destroyed last, after the world and the inspector that use its window.
    testing_support::OffscreenWindow gl{540, 960};
    std::filesystem::path folder;
    std::unique_ptr<World> world;
    std::unique_ptr<Inspector> inspector;
    // Both pointers are borrowed from the scene and must not be used once TearDown has reset the
    // world.
    Camera* camera = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(InspectorShot, ClosedItLeavesTheFrameAsItWas) {
    const auto before = Shot("inspector_none");
    inspector = std::make_unique<Inspector>(*gl.window, *world);
    const auto closed = Shot("inspector_closed");
    const UiRect screen{{0, 0}, {540, 960}};
    EXPECT_EQ(Differing(*before, *closed, screen), 0) << "a closed inspector draws nothing";

    inspector->SetOpen(true);
    inspector->Select(crate);
    const auto open = Shot("inspector_open");
    // A tenth of the 518400 pixels, 51840, has to change, so a stray line or a cursor would not be
    // enough.
    EXPECT_GT(Differing(*before, *open, screen), 540 * 960 / 10) << "the open inspector shows";
    inspector->SetOpen(false);
    const auto again = Shot("inspector_closed_again");
    EXPECT_EQ(Differing(*before, *again, screen), 0) << "closing takes the overlay away, box and all";
    EXPECT_FALSE(world->held());
}

TEST_F(InspectorShot, TheSelectedObjectIsBoxedHighlightedAndShowsItsValues) {
    inspector = std::make_unique<Inspector>(*gl.window, *world);
    inspector->SetOpen(true);
    testing_support::StepWindow(*gl.window, *world, 2);  // windows placed, fonts uploaded
    const auto unselected = Shot("inspector_nothing_selected");
    inspector->Select(crate);
    testing_support::StepWindow(*gl.window, *world);  // the tree opens its path to the selection
    const auto selected = Shot("inspector_crate_selected");
    ASSERT_TRUE(unselected->ok() && selected->ok());

    const UiRect hierarchy = WindowRect("Hierarchy", 960), fields = WindowRect("Inspector", 960);
    ASSERT_GT(hierarchy.width(), 100.0f);
    ASSERT_GT(fields.width(), 100.0f);
    const UiRect around = CrateOnScreen(6.0f);
    // The point is one pixel inside the lower right corner of the hierarchy window. If the crate's
    // rectangle reached it, yellow from the highlighted row could be counted as the box.
    ASSERT_FALSE(around.Contains({hierarchy.max.x - 1, hierarchy.min.y + 1})) << "the crate stands in the open view";

    auto yellow = [](Rgb p) { return Near(p, kSelectionYellow, 40); };
    // With no yellow here before the selection, the pixels counted next must come from it.
    EXPECT_EQ(unselected->Count(around, yellow), 0);
    EXPECT_GT(selected->Count(around, yellow), 200) << "the crate's bounds are boxed";
    EXPECT_TRUE(Near(selected->At(CrateCentre()), ToRgb({0.9f, 0.1f, 0.8f, 1}), 6)) << "the box leaves the crate seen";
    EXPECT_GT(Differing(*unselected, *selected, hierarchy), 200) << "the row of the selection is highlighted";

    // The renderer's colour swatch carries the crate's own colour, and an edit
    // through the reflection hook reaches both the crate and the swatch.
    const Rgb paint = ToRgb({0.9f, 0.1f, 0.8f, 1});
    auto isPaint = [&](Rgb p) { return Near(p, paint, 3); };
    EXPECT_GT(selected->Count(fields, isPaint), 150) << "the colour field shows the crate's paint";
    auto sections = Reflection::Describe(*crate->GetComponent<MeshRenderer>());
    const Field* colour = nullptr;
    // Takes the first section that has the field. The loop goes by reference because colour points
    // into sections, which must therefore outlive it.
    for (const auto& s : sections)
        if (!colour) colour = s.fields.Find("color");
    ASSERT_NE(colour, nullptr);
    const glm::vec4 teal(0.1f, 0.75f, 0.7f, 1.0f);
    ASSERT_TRUE(colour->Set(teal));
    const auto edited = Shot("inspector_crate_recoloured");
    EXPECT_TRUE(Near(edited->At(CrateCentre()), ToRgb(teal), 6)) << "the crate takes the new colour";
    EXPECT_GT(edited->Count(fields, [&](Rgb p) { return Near(p, ToRgb(teal), 3); }), 150) << "and the swatch too";
    // No trace of the old paint may be left, which shows that the swatch reads the live value.
    EXPECT_EQ(edited->Count(fields, isPaint), 0);
}

TEST_F(InspectorShot, PausedTheWorldStandsStillAndAStepRunsOneFrame) {
    inspector = std::make_unique<Inspector>(*gl.window, *world);
    inspector->SetOpen(true);
    world->SetHeld(true);
    const int64_t frames = world->frameCount();
    testing_support::StepWindow(*gl.window, *world, 3);
    EXPECT_EQ(world->frameCount(), frames);
    const auto held = Shot("inspector_held");
    // A channel sum above 300 stands for text and widgets; the sky colour adds up to only 84.
    EXPECT_GT(held->Count(WindowRect("Time and frame", 960), [](Rgb p) { return p.r + p.g + p.b > 300; }), 100)
        << "a held world still draws the inspector";
    world->StepHeld(1);
    testing_support::StepWindow(*gl.window, *world, 3);
    // Three window steps follow the request, yet just one frame may run: the world is held again
    // after it.
    EXPECT_EQ(world->frameCount(), frames + 1);
    inspector->SetOpen(false);
    EXPECT_FALSE(world->held()) << "closing the inspector gives the game its time back";
}

}  // namespace
