// The GL scene drawer keeps a GPU copy of each mesh it draws, and lets go of
// the copies of meshes no camera has drawn for a while: rounds make new meshes
// every time, and a long session must not keep them all.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/Texture.h"
#include "engine/window/GlBackend.h"
#include "support/FlatShape.h"
#include "support/OffscreenWindow.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

using testing_support::PutFlatShape;

TEST(GlBackend, LetsGoOfMeshesNoCameraDrawsAndUploadsThemAgainWhenDrawn) {
    testing_support::OffscreenWindow gl(64, 64);
    if (!gl) GTEST_SKIP() << "no GL context: " << gl.error;
    testing_support::TestWorld tw;
    Camera* cam = testing_support::PutCameraOnTexture(96, 64);
    PutFlatShape(Primitives::Box(), {-2.0f, 0, 0}, {1, 0, 0, 1});
    MeshRenderer* gone = PutFlatShape(Primitives::Sphere(), {0, 0, 0}, {0, 1, 0, 1});
    MeshRenderer* back = PutFlatShape(Primitives::Cylinder(), {2.0f, 0, 0}, {0, 0, 1, 1});

    RenderService& service = tw.world().Service<RenderService>();
    GlBackend backend;
    std::vector<DrawItem> items;
    std::vector<DrawBatch> batches;
    auto draw = [&](uint64_t times) {
        service.BuildDrawList(*cam, items, batches);
        for (uint64_t i = 0; i < times; ++i) backend.DrawCamera(*cam, nullptr, items, batches, tw.world());
    };
    draw(1);
    EXPECT_EQ(backend.uploadedMeshes(), 3u);

    gone->gameObject()->SetActive(false);
    back->gameObject()->SetActive(false);
    draw(GlBackend::kMeshIdleDraws + 512);
    EXPECT_EQ(backend.uploadedMeshes(), 1u) << "only the box is still drawn";

    back->gameObject()->SetActive(true);
    draw(1);
    EXPECT_EQ(backend.uploadedMeshes(), 2u);
    const auto pixels = cam->targetTexture->ReadPixels();
    ASSERT_EQ(pixels.size(), 96u * 64u);
    const glm::vec3 s = cam->WorldToScreenPoint({2.0f, 0, -0.5f});
    const glm::u8vec4 p = pixels[size_t(int(s.y)) * 96 + size_t(int(s.x))];
    EXPECT_GT(p.b, 200) << "the cylinder is drawn again from a new upload";
    EXPECT_LT(p.r, 40);
}

}  // namespace
