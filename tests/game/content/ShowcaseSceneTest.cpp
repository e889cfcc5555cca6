// The unit showcase: every class in every colour doing its act, death splashes
// in the dead unit's colours, and a real frame rendered off-screen that shows
// the lineup colours, the enemy red and the neutral grey where the units stand.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "OffscreenWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/WindowBackend.h"
#include "game/content/ShowcaseScene.h"
#include "game/content/UnitModels.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/lanes/UnitAnimator.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace gumbrawl;

// Maps a colour number to the material a unit of that colour must wear: 0 to 4 are the lineup
// slots, 5 is the enemy and anything else is neutral. The tests compare the returned pointers, so
// an equal-looking copy of a skin would not pass.
MaterialPtr ExpectedSkin(int colour) {
    if (colour < 5) return UnitPalette::SlotSkin(colour);
    return colour == 5 ? UnitPalette::EnemySkin() : UnitPalette::NeutralSkin();
}

// Looks at direct children only, in sibling order, and keeps inactive ones: the death check below
// finds the dead unit among them.
std::vector<Transform*> Children(GameObject* root, const std::string& name) {
    std::vector<Transform*> out;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        if (Transform* t = root->transform()->GetChild(i); t->gameObject()->name() == name) out.push_back(t);
    return out;
}

std::vector<AllegianceRecolorer*> ShowUnits() {
    std::vector<AllegianceRecolorer*> out;
    for (auto* r : World::Current().FindObjectsOfType<AllegianceRecolorer>()) out.push_back(r);
    return out;
}

TEST(Showcase, EveryClassInEveryColourDoesItsActAndDeathsSplashInTheirColours) {
    testing_support::TestWorld tw{1.0f / 60.0f};
    RegisterShowcaseScene(AssetDatabase::Get());
    tw.world().BeginBuild();
    // The options fix the timeline used below: the first death at 0.5 s and the next 0.6 s later.
    // 56 units is exactly one per class and colour.
    GameObject* root = BuildShowcase({.units = 56, .columns = 4, .deathInterval = 0.6f, .firstDeath = 0.5f});
    tw.world().EndBuild();
    tw.Step();

    std::set<std::pair<std::string, MaterialPtr>> seen;
    std::map<int, int> acts;  // 0 idle, 1 walk, 2 attack
    int i = 0;
    for (Transform* child : Children(root, "ShowUnit")) {
        auto* recolorer = child->GetComponentInChildren<AllegianceRecolorer>();
        auto* unitAnimator = child->GetComponent<UnitAnimator>();
        ASSERT_NE(recolorer, nullptr);
        ASSERT_NE(unitAnimator, nullptr);
        // `i` counts the units in sibling order and ShowcaseColourOf takes that same index, so the
        // children must stay in the order they were built.
        EXPECT_EQ(recolorer->SkinMaterial, ExpectedSkin(ShowcaseColourOf(i))) << "unit " << i;
        // The field alone could be right while the renderer still draws another skin, so the
        // material really drawn in slot 0 is checked too.
        EXPECT_EQ(recolorer->Renderer()->drawMaterials()[0], recolorer->SkinMaterial) << "unit " << i;
        seen.insert({recolorer->gameObject()->name(), recolorer->SkinMaterial});
        // Attacking is tested first, so a unit that attacks while it moves counts as an attack and
        // each unit adds to one act only.
        ++acts[unitAnimator->IsAttacking() ? 2 : unitAnimator->CurrentMoveSpeed() > 0.5f ? 1 : 0];
        ++i;
    }
    EXPECT_EQ(i, 56);
    EXPECT_EQ(seen.size(), 56u) << "8 classes x 7 colours, none twice";
    EXPECT_GE(acts[0], 10);
    EXPECT_GE(acts[1], 10);
    EXPECT_GE(acts[2], 10);

    // The first death comes at 0.5 s: one unit gone, a splash in its skin's colours.
    tw.StepWith(1.0f / 60.0f, 27);  // ~0.47 s
    // The single Step after the build counts too: 1 + 27 = 28 frames, or 0.467 s. Four more make
    // 32 frames, 0.533 s, so the two checks stand on either side of the death at 0.5 s.
    EXPECT_TRUE(tw.world().FindObjectsOfType<ParticleSystem>().empty());
    tw.StepWith(1.0f / 60.0f, 4);  // ~0.53 s
    auto splashes = tw.world().FindObjectsOfType<ParticleSystem>();
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_GT(splashes[0]->particleCount(), 10);
    // The dead unit is the one child switched off. Its recolorer sits inside an inactive object,
    // hence the `true` that lets the search look there.
    AllegianceRecolorer* dead = nullptr;
    for (Transform* child : Children(root, "ShowUnit"))
        if (!child->gameObject()->activeSelf()) dead = child->GetComponentInChildren<AllegianceRecolorer>(true);
    ASSERT_NE(dead, nullptr);
    const Color from = dead->SkinMaterial->GetColor("_StartColor"), to = dead->SkinMaterial->GetColor("_EndColor");
    const Color splash = splashes[0]->startColor;
    // The splash may take any mix of the skin's two gradient colours, so each channel must lie
    // between them. Either end can be the larger one in a given channel, and 1e-4 allows for
    // rounding.
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(splash[c], std::min(from[c], to[c]) - 1e-4f);
        EXPECT_LE(splash[c], std::max(from[c], to[c]) + 1e-4f);
    }
    EXPECT_FALSE(dead->GetComponentInParent<UnitAnimator>(true)->IsAttacking()) << "attackers keep fighting";
    // 1.2 s later it is back; the splash is gone after a second.
    Ref<AllegianceRecolorer> back(dead);
    // Frame 32 + 66 = 98 is 1.633 s, 1.133 s after the death; 8 more give 1.267 s. Other units are
    // due to die in this span, so the check follows this unit through `back` and does not search
    // for an inactive one again.
    tw.StepWith(1.0f / 60.0f, 66);
    EXPECT_FALSE(back->gameObject()->activeInHierarchy()) << "1.13 s after the death: still away";
    tw.StepWith(1.0f / 60.0f, 8);
    EXPECT_TRUE(back->gameObject()->activeInHierarchy()) << "1.27 s after: back";
}

// Hue in degrees, saturation and value of an 8-bit pixel.
struct Hsv {
    float h, s, v;
};
// Hue comes from the strongest channel, offset by how far the other two differ. Pixel (51, 102,
// 204) is 0.2, 0.4, 0.8: blue leads with d = 0.6, so the hue is 60 * (-0.2 / 0.6 + 4) = 220, the
// saturation 0.75 and the value 0.8.
Hsv ToHsv(const unsigned char* p) {
    const float r = float(p[0]) / 255.0f, g = float(p[1]) / 255.0f, b = float(p[2]) / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0.0f;
    // Greys have no hue and would divide by zero; they keep hue 0 and are told apart by their low
    // saturation.
    if (d > 1e-5f) {
        // Adding 6 before fmod keeps the hue in 0 to 360 when blue exceeds green: red 1, green 0,
        // blue 0.5 gives 330, not -30.
        if (mx == r) h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
        else if (mx == g) h = 60.0f * ((b - r) / d + 2.0f);
        else h = 60.0f * ((r - g) / d + 4.0f);
    }
    return {h, mx > 0 ? d / mx : 0.0f, mx};
}
// Hues lie on a circle, so the shorter way round counts: 350 and 10 are 20 apart, not 340.
float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

TEST(Showcase, AnOffscreenFrameShowsEveryColourWhereItsUnitsStand) {
    testing_support::OffscreenWindow window;
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    RegisterShowcaseScene(AssetDatabase::Get());
    SceneManager::LoadSceneAsync({kShowcaseSceneName}).Forget();
    // The load was started without waiting for it, so these steps both carry it through and let
    // the scene run a little before the picture.
    for (int i = 0; i < 20; ++i) {
        window->PollEvents(world);
        world.Step(1.0f / 60.0f);
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("gumbrawl-showcase-" + std::to_string(::getpid()) + ".png");
    // The request is only noted here; the next Step draws the frame and writes the file, so the
    // result can be read only after it.
    window->RequestScreenshot(file);
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(window->lastScreenshotOk());

    int w = 0, h = 0, channels = 0;
    // The last argument forces four bytes per pixel, whatever `channels` reports, and the pixel
    // offsets below rely on that.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    std::filesystem::remove(file);
    // Takes ownership before the next ASSERT, which returns from the test at once when it fails
    // and would otherwise leak the image.
    std::unique_ptr<unsigned char, void (*)(void*)> owned(pixels, stbi_image_free);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);

    // Not blank: many colours, none covering most of the frame.
    std::map<uint32_t, int> histogram;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + size_t(i) * 4;
        // Keeps the top five bits of each channel, so slight shading differences fall into one
        // bin: (255, 128, 0) becomes 31, 16, 0, which is bin 32256.
        ++histogram[uint32_t(p[0] >> 3) << 10 | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3)];
    }
    int largest = 0;
    for (const auto& [c, n] : histogram) largest = std::max(largest, n);
    EXPECT_GT(histogram.size(), 300u);
    EXPECT_LT(largest, w * h * 6 / 10) << "the ground and sky leave room for the units";

    // Around each unit's body, the pixels take its skin's hue (grey for neutrals).
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    struct Expect {
        float hue;
        bool grey;
    };
    // Indexed by the colour numbers of ExpectedSkin: five slots, the enemy, then neutral, whose
    // hue is not used.
    const Expect expect[7] = {{216, false}, {266, false}, {120, false}, {50, false},
                              {326, false}, {2, false},   {0, true}};
    std::map<int, int> unitsShowing, unitsSeen;
    for (AllegianceRecolorer* r : ShowUnits()) {
        // Works back from the material worn to its colour number; a unit in any other material
        // stops the test.
        int colour = -1;
        for (int c = 0; c < 7; ++c)
            if (r->SkinMaterial == ExpectedSkin(c)) colour = c;
        ASSERT_GE(colour, 0);
        if (!r->gameObject()->activeInHierarchy()) continue;  // dead for the moment
        const glm::vec3 centre = r->transform()->position() + glm::vec3(0, 0.5f, 0);
        const glm::vec3 edge = centre + camera->transform()->rotation() * glm::vec3(0.3f, 0, 0);
        const glm::vec3 sc = camera->WorldToScreenPoint(centre), se = camera->WorldToScreenPoint(edge);
        // `edge` lies 0.3 units to the camera's right of the body's centre, so the distance on
        // screen shrinks with depth and the sampled square fits near and far units alike. It never
        // gets smaller than 3 pixels.
        const int radius = std::max(3, int(glm::length(glm::vec2(se - sc))));
        int match = 0, total = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                // Screen points count y upwards from the bottom while the image stores its top row
                // first, so y is flipped: screen y 0 is row 959.
                const int x = int(sc.x) + dx, y = h - 1 - (int(sc.y) + dy);
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const Hsv c = ToHsv(pixels + (size_t(y) * size_t(w) + size_t(x)) * 4);
                ++total;
                const Expect& e = expect[colour];
                if (e.grey ? (c.s < 0.15f && c.v > 0.35f) : (HueDistance(c.h, e.hue) < 20 && c.s > 0.35f && c.v > 0.3f))
                    ++match;
            }
        ++unitsSeen[colour];
        // The square also takes in ground and outlines, so a quarter of its pixels is enough:
        // radius 10 gives 441 pixels and needs 111. A unit wholly off the picture has total 0 and
        // counts as seen but not showing.
        if (total > 0 && match * 4 >= total) ++unitsShowing[colour];
    }
    for (int c = 0; c < 7; ++c) {
        // Without this, a colour with no units would pass the next check as 0 >= 0. With eight
        // units seen, six must show their colour.
        ASSERT_GT(unitsSeen[c], 0) << "colour " << c;
        EXPECT_GE(unitsShowing[c] * 4, unitsSeen[c] * 3)
            << "colour " << c << ": " << unitsShowing[c] << " of " << unitsSeen[c] << " units show it";
    }
}

}  // namespace
