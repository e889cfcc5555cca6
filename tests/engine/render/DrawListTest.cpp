/*
 * Follows renderers from the scene into the lists a camera draws from: which are visible, which
 * mesh stands for them, and how their draws are ordered and grouped. An item is one submesh of one
 * renderer, and a batch is a run of neighbouring items that share a mesh and a material. The
 * fixture puts one camera in a world and adds renderers with a common box and material, so that a
 * test can vary a layer, an override, a distance or a queue and compare the lists, never pixels.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// tw comes first, so the world already exists when SetUp creates objects; GameObject::Create is
// not told which world to use.
struct DrawList : ::testing::Test {
    testing_support::TestWorld tw;
    MaterialPtr mat = std::make_shared<Material>(Shader::Toon(), "Body");
    MeshPtr box = Primitives::Box();
    Camera* camera = nullptr;
    // From z = -10 the camera looks towards positive z, so an object on its axis has depth z + 10.
    // The distance and sorting tests rely on this.
    void SetUp() override {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
    }
    // Gives each renderer the same material pointer and, unless a mesh is passed, the same box.
    // This sharing is what lets their draws fall into one batch.
    MeshRenderer* Add(int layer, MeshPtr mesh = nullptr) {
        auto* go = GameObject::Create("unit");
        go->SetLayer(layer);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh ? mesh : box;
        r->sharedMaterials = {mat};
        return r;
    }
    RenderService& service() { return tw.world().Service<RenderService>(); }
};

TEST_F(DrawList, CullingMaskSelectsLayers) {
    MeshRenderer* onDefault = Add(0);
    MeshRenderer* onUi = Add(5);
    MeshRenderer* onPreview = Add(8);
    struct Case {
        uint32_t mask;
        std::vector<MeshRenderer*> seen;
    };
    // Layer n is bit n of the mask, so 1u << 8 shows layer 8 alone and a mask of 0 shows nothing.
    const std::vector<Case> cases = {{0xffffffffu, {onDefault, onUi, onPreview}},
                                     {1u << 8, {onPreview}},
                                     {(1u << 0) | (1u << 5), {onDefault, onUi}},
                                     {0u, {}}};
    for (const Case& c : cases) {
        camera->cullingMask = c.mask;
        auto visible = service().VisibleRenderers(*camera);
        // Equal size together with the membership checks below compares the two as sets, so the
        // order of the answer does not matter.
        ASSERT_EQ(visible.size(), c.seen.size()) << std::hex << c.mask;
        for (MeshRenderer* r : c.seen)
            EXPECT_NE(std::find(visible.begin(), visible.end(), r), visible.end()) << std::hex << c.mask;
    }
    // Two ways to switch off, the whole object and the single component; the renderer on layer 8
    // is the one left.
    onDefault->gameObject()->SetActive(false);
    onUi->SetEnabled(false);
    camera->cullingMask = 0xffffffffu;
    EXPECT_EQ(service().VisibleRenderers(*camera).size(), 1u) << "inactive objects and disabled renderers are skipped";
}

TEST_F(DrawList, EqualDrawsShareOneBatchAndOddBlocksGetTheirOwn) {
    // A grid of 20 by 15: positions differ, while mesh and material stay the same.
    for (int i = 0; i < 300; ++i) Add(0)->transform()->SetPosition({float(i % 20), 0, float(i / 20)});
    std::vector<DrawItem> items;
    std::vector<DrawBatch> batches;
    service().BuildDrawList(*camera, items, batches);
    EXPECT_EQ(items.size(), 300u);
    EXPECT_EQ(batches.size(), 1u);

    // A tint or a flash rides along per instance; any other override cannot.
    MaterialPropertyBlock tint;
    tint.SetColor("_Color", {1, 0, 0, 1});
    tint.SetFloat("_FlashAmount", 1.0f);
    Add(0)->SetPropertyBlock(tint);
    MaterialPropertyBlock odd;
    odd.SetColor("_StartColor", {0, 1, 0, 1});
    Add(0)->SetPropertyBlock(odd);
    Add(0, Primitives::Sphere());
    // The same vectors are passed again and must be refilled, not appended to, or there would be
    // 603 items.
    service().BuildDrawList(*camera, items, batches);
    EXPECT_EQ(items.size(), 303u);
    // The 300 plain boxes and the tinted one make one batch, the box with the other override a
    // second, the sphere a third: 301 + 1 + 1 = 303 items.
    EXPECT_EQ(batches.size(), 3u);
    size_t counted = 0;
    for (const DrawBatch& b : batches) {
        // A batch covers items first to first + count - 1, and all of them have to agree with the
        // first.
        for (size_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_EQ(items[i].mesh, items[b.first].mesh);
            EXPECT_EQ(items[i].material, items[b.first].material);
        }
        counted += b.count;
    }
    EXPECT_EQ(counted, items.size());
    // Building the list may move items, so the tinted one is found by its colour: pure red has
    // green 0. Its flash amount arrives in params.x.
    const auto tinted = std::find_if(items.begin(), items.end(), [](const DrawItem& d) { return d.tint.g == 0.0f; });
    ASSERT_NE(tinted, items.end());
    EXPECT_FLOAT_EQ(tinted->params.x, 1.0f);
}

TEST_F(DrawList, SubmeshesUseTheirMaterialSlots) {
    auto mesh = std::make_shared<Mesh>();
    // The last argument is the submesh the shape goes into, so a single mesh ends up with three.
    mesh->Append(*Primitives::Box(), glm::mat4(1.0f), 0);
    mesh->Append(*Primitives::Sphere(), glm::mat4(1.0f), 1);
    mesh->Append(*Primitives::Cone(), glm::mat4(1.0f), 2);
    ASSERT_EQ(mesh->subMeshCount(), 3);
    MeshRenderer* r = Add(0, mesh);
    auto eyes = std::make_shared<Material>(Shader::Toon(), "Eyes");
    r->sharedMaterials = {mat, eyes};  // the third submesh repeats the last slot
    std::vector<DrawItem> items;
    std::vector<DrawBatch> batches;
    service().BuildDrawList(*camera, items, batches);
    ASSERT_EQ(items.size(), 3u);
    // Looked up by submesh, because grouping may put the items in any order.
    std::map<int, const Material*> bySubmesh;
    for (const DrawItem& d : items) bySubmesh[d.submesh] = d.material;
    EXPECT_EQ(bySubmesh[0], mat.get());
    EXPECT_EQ(bySubmesh[1], eyes.get());
    EXPECT_EQ(bySubmesh[2], eyes.get());
}

TEST_F(DrawList, HeadlessStepBuildsListsWithoutGl) {
    Add(0);
    Add(0);
    service().SetMode(RenderService::Mode::Null);
    service().recordHeadlessStats = true;
    tw.Step();
    EXPECT_FALSE(service().gpuActive());
    EXPECT_EQ(service().lastStats().cameras, 1);
    EXPECT_EQ(service().lastStats().drawItems, 2);
    camera->SetEnabled(false);
    tw.Step();
    // The statistics describe the latest step and do not add up: the disabled camera brings the
    // count from 1 back to 0.
    EXPECT_EQ(service().lastStats().cameras, 0);
}

// A box's bounding sphere (diameter sqrt 3) seen by a 60 degree camera covers
// 1.5 / distance of the screen height: 0.3 at 5 units, 0.1 at 15.
TEST_F(DrawList, SimplerMeshesStandInWhenTheMeshLooksSmall) {
    MeshPtr coarse = Primitives::Box(), tiny = Primitives::Box();
    MeshRenderer* r = Add(0);
    // The number is the share of screen height below which that mesh takes over. At 5.1 units the
    // box covers 1.5 / 5.1 = 0.294, under 0.3, so coarse is drawn; at 15.1 it covers 0.099, under
    // 0.1, so tiny is.
    r->lods = {{coarse, 0.3f}, {tiny, 0.1f}};
    struct Case {
        float distance, scale;
        const Mesh* drawn;
    };
    // The last two rows double the scale and with it the covered height: 3 / 9.8 = 0.306 keeps the
    // full mesh, 3 / 10.2 = 0.294 does not.
    const Case cases[] = {{4.9f, 1, box.get()},   {5.1f, 1, coarse.get()}, {14.9f, 1, coarse.get()},
                          {15.1f, 1, tiny.get()}, {9.8f, 2, box.get()},    {10.2f, 2, coarse.get()}};
    for (const Case& c : cases) {
        // Taking off 10 makes up for the camera's own z, so the box ends up c.distance away.
        r->transform()->SetPosition({0, 0, c.distance - 10.0f});
        r->transform()->SetLocalScale(glm::vec3(c.scale));
        std::vector<DrawItem> items;
        std::vector<DrawBatch> batches;
        service().BuildDrawList(*camera, items, batches);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].mesh, c.drawn) << c.distance << " x" << c.scale;
    }
}

TEST_F(DrawList, InsideABatchOpaqueDrawsGoNearToFarAndBlendedOnesFarToNear) {
    // Added with depths 13, 8, 18 and 10, which is neither expected order, so leaving the items
    // unsorted fails.
    for (float z : {3.0f, -2.0f, 8.0f, 0.0f}) Add(0)->transform()->SetPosition({0, 0, z});
    for (int queue : {2000, 3000}) {
        // The four renderers share this material, so one assignment moves them all to the other
        // queue.
        mat->renderQueue = queue;
        std::vector<DrawItem> items;
        std::vector<DrawBatch> batches;
        service().BuildDrawList(*camera, items, batches);
        ASSERT_EQ(batches.size(), 1u);
        std::vector<float> depths;
        for (const DrawItem& it : items) depths.push_back(it.depth);
        const std::vector<float> nearToFar = {8.0f, 10.0f, 13.0f, 18.0f};
        // Near to far lets the depth test drop hidden pixels of opaque draws early. Blended draws
        // need the reverse, 18, 13, 10, 8, because each one mixes with what is already behind it.
        EXPECT_EQ(depths, queue < 2500 ? nearToFar : std::vector<float>(nearToFar.rbegin(), nearToFar.rend())) << queue;
    }
}

}  // namespace
