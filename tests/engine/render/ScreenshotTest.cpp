/*
 * Renders small scenes in a TestWorld and judges them by pixels read back from the camera's
 * texture or, without a GL context, by the counts the render step reports. The pixel tests open an
 * offscreen window first and skip when that fails, then place camera and shapes, step the world
 * and look up pixels by projecting world points through the same camera. The headless tests set
 * recordHeadlessStats before stepping and read lastStats afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/Texture.h"
#include "support/FlatShape.h"
#include "support/OffscreenWindow.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

using testing_support::PutFlatShape;

// Compares channel by channel with the limit included, and ignores alpha. With the default
// tolerance a red of 215 still matches 255, while 214 does not.
bool Near(glm::u8vec4 p, glm::ivec3 rgb, int tolerance = 40) {
    return std::abs(int(p.r) - rgb.r) <= tolerance && std::abs(int(p.g) - rgb.g) <= tolerance &&
           std::abs(int(p.b) - rgb.b) <= tolerance;
}

TEST(Screenshot, PrimitivesShowTheirColoursInARenderTexture) {
    testing_support::OffscreenWindow gl(64, 64);
    if (!gl) GTEST_SKIP() << "no GL context: " << gl.error;
    {
        // The world is declared after the window and so is destroyed before it, while the GL
        // context still exists.
        testing_support::TestWorld tw;
        Camera* cam = testing_support::PutCameraOnTexture(160, 120);

        // Flat colours left to right; a lit toon sphere on top; one on a hidden layer.
        PutFlatShape(Primitives::Box(), {-2.0f, -0.6f, 0}, {1, 0, 0, 1});
        PutFlatShape(Primitives::Cylinder(), {0.0f, -0.6f, 0}, {0, 1, 0, 1});
        PutFlatShape(Primitives::RoundedBox(), {2.0f, -0.6f, 0}, {0, 0, 1, 1});
        MeshRenderer* hidden = PutFlatShape(Primitives::Box({3, 3, 0.1f}), {0, 0, -1}, {1, 1, 1, 1});
        hidden->gameObject()->SetLayer(9);
        // All bits are set except bit 9, so the camera sees every layer but the one the white wall
        // was put on.
        cam->cullingMask = ~(1u << 9);
        auto* sunGo = GameObject::Create("Sun");
        sunGo->transform()->LookAt({0.3f, -1.0f, 0.5f});
        sunGo->AddComponent<DirectionalLight>();
        auto* toon = PutFlatShape(Primitives::Sphere(), {0, 1.2f, 0}, {1, 1, 1, 1});
        auto skin = std::make_shared<Material>(Shader::Toon(), "skin");
        // Both colours are the same yellow without blue, so the check on the sphere does not
        // depend on how the shader mixes the two.
        skin->SetColor("_StartColor", {1, 1, 0, 1});
        skin->SetColor("_EndColor", {1, 1, 0, 1});
        toon->sharedMaterials = {skin};

        // One-sided quads: the one facing the camera shows, the one facing away is culled.
        PutFlatShape(Primitives::Quad(), {-2.0f, 1.2f, 0}, {1, 0, 1, 1})->transform()->SetEulerAngles({-90, 0, 0});
        PutFlatShape(Primitives::Quad(), {2.0f, 1.2f, 0}, {0, 1, 1, 1})->transform()->SetEulerAngles({90, 0, 0});

        auto& service = tw.world().Service<RenderService>();
        ASSERT_TRUE(service.gpuActive());
        tw.Step();
        // Checked before the pixels are read, so an error raised while drawing is not taken for
        // one from reading.
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const auto pixels = cam->targetTexture->ReadPixels();
        ASSERT_EQ(pixels.size(), 160u * 120u);
        // Finds the drawn colour at a world point. The screen position is cut down to whole pixels
        // and used as row * 160 + column, with no vertical flip between the two. There is no range
        // check, so the point has to lie in the camera's view.
        auto at = [&](glm::vec3 world) {
            const glm::vec3 s = cam->WorldToScreenPoint(world);
            return pixels[size_t(int(s.y)) * 160 + size_t(int(s.x))];
        };
        int lit = 0;
        for (auto p : pixels) lit += (p.r + p.g + p.b) > 30;
        // One pixel in twenty, here 960 of 19200, has to be brighter than a near-black sum of 30.
        // This catches an empty frame before the single samples are judged.
        EXPECT_GT(lit, 160 * 120 / 20) << "the frame is not blank";
        EXPECT_TRUE(Near(at({-2.0f, -0.6f, -0.5f}), {255, 0, 0})) << "red box";
        EXPECT_TRUE(Near(at({0.0f, -0.6f, -0.5f}), {0, 255, 0})) << "green cylinder";
        EXPECT_TRUE(Near(at({2.0f, -0.6f, -0.5f}), {0, 0, 255})) << "blue rounded box";
        // The wall reaches from -1.5 to 1.5 in x and y, so it would cover this point if its layer
        // were drawn. The tight tolerance of 10 keeps a dim remainder from passing as black.
        EXPECT_TRUE(Near(at({-1.0f, 1.0f, -0.5f}), {0, 0, 0}, 10)) << "the culled white wall stays unseen";
        EXPECT_TRUE(Near(at({-2.0f, 1.2f, 0.0f}), {255, 0, 255})) << "front-facing quad";
        EXPECT_TRUE(Near(at({2.0f, 1.2f, 0.0f}), {0, 0, 0}, 10)) << "back-facing quad is culled";
        const glm::u8vec4 sphere = at({0.0f, 1.2f, -0.5f});
        EXPECT_GT(sphere.r, 100);
        EXPECT_GT(sphere.g, 100);
        EXPECT_LT(sphere.b, sphere.r / 2) << "yellow toon skin";

        // Recolouring through a property block changes the drawn pixels.
        MaterialPropertyBlock block;
        block.SetFloat("_FlashAmount", 1.0f);
        // The block is set on the renderer and the material stays as it was. The texture still
        // holds the old frame, so another step has to draw before the pixels are read again.
        toon->SetPropertyBlock(block);
        tw.Step();
        const auto flashed = cam->targetTexture->ReadPixels();
        const glm::vec3 s = cam->WorldToScreenPoint({0.0f, 1.2f, -0.5f});
        const glm::u8vec4 white = flashed[size_t(int(s.y)) * 160 + size_t(int(s.x))];
        // White needs a high blue value, which the yellow skin could not give, so this passes only
        // if the block reached the shader.
        EXPECT_TRUE(Near(white, {255, 255, 255}, 12)) << "a full flash paints the sphere white";
    }
}

TEST(Screenshot, ToonShadingKeepsTheSideAwayFromTheSunInItsOwnColour) {
    testing_support::OffscreenWindow gl(64, 64);
    if (!gl) GTEST_SKIP() << "no GL context: " << gl.error;
    testing_support::TestWorld tw;
    Camera* cam = testing_support::PutCameraOnTexture(160, 120);
    auto* sunGo = GameObject::Create("Sun");
    sunGo->transform()->LookAt({1.0f, 0.0f, 0.0f});  // the sun shines from -x, across the camera's view
    sunGo->AddComponent<DirectionalLight>();
    auto* ball = PutFlatShape(Primitives::Sphere(1.0f, 32, 16), {0, 0, 0}, {1, 1, 1, 1});
    auto skin = std::make_shared<Material>(Shader::Toon(), "orange");
    // Red is five times blue here, so a shade that darkens all channels alike still leaves red
    // ahead. The check on the far side relies on that.
    skin->SetColor("_StartColor", {1.0f, 0.5f, 0.2f, 1});
    skin->SetColor("_EndColor", {1.0f, 0.5f, 0.2f, 1});
    skin->SetColor("_FresnelColor", {1, 1, 1, 0});  // no rim light: the sun and the fill alone
    ball->sharedMaterials = {skin};
    tw.Step();
    const auto pixels = cam->targetTexture->ReadPixels();
    auto at = [&](glm::vec3 world) {
        const glm::vec3 s = cam->WorldToScreenPoint(world);
        return pixels[size_t(int(s.y)) * 160 + size_t(int(s.x))];
    };
    // Both points lie on the unit sphere, as 0.7² + 0.7² is about 1, and mirror each other in x.
    // Light travelling towards +x reaches the first and leaves the second in shade.
    const glm::u8vec4 lit = at({-0.7f, 0.0f, -0.7f}), away = at({0.7f, 0.0f, -0.7f});
    EXPECT_GT(away.r, 70) << "the turned-away side is not black";
    EXPECT_GT(away.r, away.b + 30) << "and still orange";
    // The lit side must be more than half as bright again: with 100 on the shaded side, it needs
    // over 150.
    EXPECT_GT(lit.r, away.r * 3 / 2) << "the toon step between light and shade stays";
}

TEST(Screenshot, HeadlessWorldNeverTouchesGl) {
    // No context current: the render step only builds its lists.
    ASSERT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    testing_support::TestWorld tw;
    GameObject::Create("Camera")->AddComponent<Camera>();
    PutFlatShape(Primitives::Sphere(), {0, 0, 5}, {1, 1, 1, 1});
    GameObject::Create("Splash")->AddComponent<ParticleSystem>();
    GameObject::Create("Shadow")->AddComponent<BlobShadow>();
    auto& service = tw.world().Service<RenderService>();
    service.recordHeadlessStats = true;
    tw.Step(3);
    EXPECT_FALSE(service.gpuActive());
    // The camera and the particles are counted although nothing is drawn, so the lists are built
    // without the GPU.
    EXPECT_EQ(service.lastStats().cameras, 1);
    EXPECT_GT(service.lastStats().particles, 0);
}

}  // namespace

namespace {

TEST(Screenshot, DrawStatsCountTheTrianglesOfWhatIsDrawn) {
    testing_support::TestWorld tw;
    auto* camGo = engine::GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -6});
    camGo->AddComponent<engine::Camera>();
    auto box = engine::Primitives::Box();
    // Three indices make one triangle. The expected count comes from the mesh itself, so the test
    // holds if the box is built differently.
    const size_t perBox = box->submeshes[0].size() / 3;
    PutFlatShape(box, {-1, 0, 0}, {1, 0, 0, 1});
    auto& service = tw.world().Service<engine::RenderService>();
    service.recordHeadlessStats = true;
    tw.Step();
    EXPECT_EQ(service.lastStats().triangles, perBox);
    // The same mesh is used by all three renderers, and its triangles count once for each one
    // drawn, not once per mesh.
    PutFlatShape(box, {1, 0, 0}, {0, 1, 0, 1});
    PutFlatShape(box, {0, 1, 0}, {0, 0, 1, 1})->gameObject()->SetLayer(9);  // a layer the camera does not see
    camGo->GetComponent<engine::Camera>()->cullingMask = ~(1u << 9);
    tw.Step();
    // Three boxes now exist, but the one on layer 9 is masked out, which leaves two. With 12
    // triangles to a box that would be 24.
    EXPECT_EQ(service.lastStats().triangles, 2 * perBox);
}

}  // namespace
