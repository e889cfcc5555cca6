/*
 * Checks the unit, wall and cart templates that RegisterUnitModels puts in the asset database:
 * their parts, materials, star-level pieces and animations. The fixture registers them before each
 * test and Make places a fresh copy in its world. Parts are found by object path, such as
 * "Body/HandR/Weapon", so renaming a child breaks these tests as well as any code that uses the
 * same path. Meshes and materials are compared by pointer, which shows whether they are shared.
 * The animation tests set animator parameters, step the world for a fixed time and then read the
 * state or the pose reached.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "game/content/UnitModels.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace gumbrawl;

struct Models : ::testing::Test {
    // The default step of 0.05 s sets the timing of every plain Step below. The world is a member,
    // so it exists before SetUp runs and outlives the models a test makes in it.
    testing_support::TestWorld tw{0.05f};
    void SetUp() override { RegisterUnitModels(AssetDatabase::Get()); }
    GameObject* Make(const std::string& name) { return Instantiate(AssetDatabase::Get().GetTemplate(name)); }
};

TEST_F(Models, EveryClassHasABodyWithSkinSlotAndItsOwnSilhouette) {
    ASSERT_EQ(UnitModelClassNames().size(), 8u);
    std::set<std::pair<int, int>> silhouettes;
    for (const std::string& cls : UnitModelClassNames()) {
        GameObject* model = Make(UnitModelTemplateName(cls));
        Transform* body = model->transform()->Find("Body");
        ASSERT_NE(body, nullptr) << cls;
        auto* renderer = body->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << cls;
        // Each submesh is drawn with the material of the same index, so the two counts must agree.
        EXPECT_EQ(renderer->mesh->subMeshCount(), int(renderer->sharedMaterials.size())) << cls;
        // Recolouring replaces materials by index, so every recoloured slot must exist on every
        // class.
        for (int slot : UnitModelRecoloredSlots()) EXPECT_LT(slot, int(renderer->sharedMaterials.size())) << cls;
        EXPECT_EQ(renderer->sharedMaterials[0], UnitPalette::NeutralSkin()) << cls;
        EXPECT_NE(model->transform()->Find("Body/HandR/Weapon"), nullptr) << cls;
        const glm::vec3 size = renderer->mesh->bounds().size();
        // Packs width, height and vertex count into one key, sizes in hundredths: 0.5 wide, 1.25
        // high and 340 vertices gives {50, 125340}. Two classes with the same key would leave the
        // set short of 8.
        silhouettes.insert({int(size.x * 100), int(size.y * 100) * 1000 + int(renderer->mesh->vertices.size())});
        auto* animator = model->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr) << cls;
        for (const char* p : {"MoveSpeed", "Attacking", "Win", "Recruited", "Holding", "Ready"})
            EXPECT_TRUE(animator->HasParameter(Animator::StringToHash(p))) << cls << " " << p;
    }
    EXPECT_EQ(silhouettes.size(), 8u) << "no two classes share a body";

    // A set of pointers: if two skins were one material, the count would fall below 7.
    std::set<MaterialPtr> skins;
    for (int slot = 0; slot < 5; ++slot) skins.insert(UnitPalette::SlotSkin(slot));
    skins.insert(UnitPalette::EnemySkin());
    skins.insert(UnitPalette::NeutralSkin());
    EXPECT_EQ(skins.size(), 7u);
    // Slots run from 0 to 4; a number outside them yields null, not a neighbouring or default
    // skin.
    EXPECT_EQ(UnitPalette::SlotSkin(5), nullptr);
    EXPECT_EQ(UnitPalette::SlotSkin(-1), nullptr);
}

// What a model wears for its star level: the dress over the body, the glow
// under the feet (a piece put away is not worn).
struct Worn {
    MeshRenderer* dress = nullptr;
    MeshRenderer* glow = nullptr;
};
// Gives null when the piece is missing, switched off or has no renderer, so the tests need not
// care how a piece is taken off.
MeshRenderer* WornPiece(GameObject* model, const char* path) {
    Transform* piece = model->transform()->Find(path);
    return piece && piece->gameObject()->activeSelf() ? piece->GetComponent<MeshRenderer>() : nullptr;
}
Worn WornBy(GameObject* model) { return {WornPiece(model, "Body/StarDress"), WornPiece(model, "StarGlow")}; }

// `level` counts from 0 while the names count stars from 1, so level 4 is star 5.
TEST_F(Models, EachStarLevelWearsOneMorePieceInItsTierMetalOnEveryClass) {
    for (const std::string& cls : UnitModelClassNames()) {
        std::vector<size_t> vertices;
        std::vector<MaterialPtr> metals;
        for (int level = 0; level < 10; ++level) {
            GameObject* model = Make(UnitModelTemplateName(cls));
            DressForStar(model, level);
            const Worn worn = WornBy(model);
            if (level == 0) {
                EXPECT_EQ(worn.dress, nullptr) << cls << ": a new unit wears nothing";
                EXPECT_EQ(worn.glow, nullptr) << cls;
                // Placeholders keep both lists indexed by level, and the 0 lets level 1 be
                // compared with an undressed unit below.
                vertices.push_back(0);
                metals.push_back(nullptr);
                continue;
            }
            ASSERT_NE(worn.dress, nullptr) << cls << " star " << level + 1;
            EXPECT_EQ(worn.glow != nullptr, level >= 4) << cls << " star " << level + 1 << ": the glow from star 5";
            vertices.push_back(worn.dress->mesh->vertices.size());
            metals.push_back(worn.dress->sharedMaterials[0]);
            Object::Destroy(model);
        }
        // Stars 2, 3, 4 and 6 each add to the dress (circlet, crown points, belt, gem).
        for (int level : {1, 2, 3, 5}) EXPECT_GT(vertices[size_t(level)], vertices[size_t(level - 1)]) << cls << level;
        // The metal changes with the label's tier (stars 1-3, 4-6, 7-9, 10) and only then.
        for (int level = 2; level < 10; ++level)
            EXPECT_EQ(metals[size_t(level)] == metals[size_t(level - 1)], level % 3 != 0)
                << cls << " star " << level + 1;
    }
}

TEST_F(Models, TheCircletSitsOnTheHeadOrItsHat) {
    for (const std::string& cls : UnitModelClassNames()) {
        GameObject* model = Make(UnitModelTemplateName(cls));
        DressForStar(model, 1);  // star 2: the circlet alone
        const Worn worn = WornBy(model);
        ASSERT_NE(worn.dress, nullptr) << cls;
        const Mesh& body = *model->transform()->Find("Body")->GetComponent<MeshRenderer>()->mesh;
        const Mesh& band = *worn.dress->mesh;
        // The band's and the body's vertices are compared as they stand in their meshes, with no
        // transform applied, which holds only while the dress sits unmoved on the body.
        const float bottom = band.bounds().min.y, outer = band.bounds().max.x;
        float under = 0.0f;  // the highest point of the model right under the ring (a crest may rise through it)
        for (const Vertex& v : body.vertices)
            if (const float d = glm::length(glm::vec2(v.position.x, v.position.z)); d > outer * 0.7f && d < outer)
                under = std::max(under, v.position.y);
        // Together the next two checks bracket the band: with `under` at 1.0, its lower edge must
        // be below 1.0 and its upper edge above 0.85.
        EXPECT_LT(bottom, under) << cls << ": rests on the head, not floating over it";
        EXPECT_GT(band.bounds().max.y, under - 0.15f) << cls << ": and shows over it, not sunk in the hat";
        // The first two checks alone could pass for a ring lower down, so it must also lie above
        // 60% of the body's height.
        EXPECT_GT(bottom, body.bounds().max.y * 0.6f) << cls << ": on the head, not round the body";
    }
}

TEST_F(Models, RedressingReplacesTheStarPiecesAndEqualUnitsShareThem) {
    GameObject* a = Make(UnitModelTemplateName("Ninja"));
    GameObject* b = Make(UnitModelTemplateName("Ninja"));
    DressForStar(a, 5);
    DressForStar(b, 5);
    EXPECT_EQ(WornBy(a).dress->mesh, WornBy(b).dress->mesh) << "one mesh for all star-6 ninjas: they draw as a batch";
    // No Step runs between these two calls, so the second meets whatever the first left behind.
    // The dresses are counted only after a Step, once that frame's changes are done.
    DressForStar(a, 6);
    DressForStar(a, 7);  // twice in one frame
    tw.Step();
    int dresses = 0;
    for (const auto& child : a->transform()->Find("Body")->gameObject()->children())
        dresses += child->name() == "StarDress";
    EXPECT_EQ(dresses, 1) << "one dress, refitted";
    // `b` still wears star 6, so a different mesh also shows that refitting `a` did not alter the
    // one they shared.
    EXPECT_NE(WornBy(a).dress->mesh, WornBy(b).dress->mesh) << "refitted for star 8";
    // Going back to level 0 must take off both the dress and the glow that star 8 had.
    DressForStar(a, 0);
    tw.Step();
    EXPECT_EQ(WornBy(a).dress, nullptr);
    EXPECT_EQ(WornBy(a).glow, nullptr);
}

TEST_F(Models, AttackLoopRaisesOneTriggerPerBlowAndMovesTheHand) {
    GameObject* model = Make(UnitModelTemplateName("Swords"));
    auto* animator = model->GetComponent<Animator>();
    int blows = 0;
    animator->AddEventHandler("AttackTrigger", [&] { ++blows; });
    Transform* hand = model->transform()->Find("Body/HandR");
    const glm::quat rest = hand->localRotation();
    // Layer 1 gets its full weight before the attack starts, so that its pose counts fully in the
    // swing measured below.
    animator->SetLayerWeight(1, 1.0f);
    animator->SetBool("Attacking", true);
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {  // 0.5 s: the first blow lands at 0.4 s of the 0.8 s loop
        tw.StepWith(0.05f);
        // The inverse of the rest rotation times the current one is the turn away from rest. The
        // peak is kept because the hand swings back within the loop.
        largest = std::max(largest, glm::degrees(glm::angle(glm::inverse(rest) * hand->localRotation())));
    }
    EXPECT_GT(largest, 45.0f) << "the weapon hand swings";
    tw.StepWith(0.05f, 32);  // 1.6 s more: two more loops
    // By now 0.5 + 1.6 = 2.1 s have passed, and blows fall near 0.4, 1.2 and 2.0 s. The third is
    // close enough to the end that a slight delay in starting the attack may push it out, so 2 or
    // 3 is accepted.
    EXPECT_GE(blows, 2);
    EXPECT_LE(blows, 3);
    const int before = blows;
    // 16 steps of 0.05 s make exactly one loop, so one blow must fall in it wherever in the loop
    // the count began.
    tw.StepWith(0.05f, 16);  // one more loop of 0.8 s
    EXPECT_EQ(blows, before + 1);
}

TEST_F(Models, BoardPosesFollowTheirBools) {
    GameObject* model = Make(UnitModelTemplateName("Fat"));
    auto* animator = model->GetComponent<Animator>();
    tw.Step();
    struct Case {
        bool holding, ready;
        const char* state;
    };
    // Holding wins when both bools are set. The cases run in order on one animator, so they also
    // test the way from Holding to Ready and from there to Idle.
    for (const Case c : {Case{true, false, "Holding"}, Case{true, true, "Holding"}, Case{false, true, "Ready"},
                         Case{false, false, "Idle"}}) {
        animator->SetBool("Holding", c.holding);
        animator->SetBool("Ready", c.ready);
        // 0.3 s leaves time for the change of state before it is read.
        tw.StepWith(0.05f, 6);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
    }
}

TEST_F(Models, WallSegmentShudersAndCollapses) {
    GameObject* wall = Make("WallSegment");
    auto* animator = wall->GetComponent<Animator>();
    tw.Step();
    animator->SetTrigger("Hit");
    tw.Step(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Hit"));
    // Nothing is set here: Hit must fall back to Idle by itself within 0.6 s.
    tw.StepWith(0.05f, 12);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
    animator->SetBool("Destroyed", true);
    tw.StepWith(0.05f, 30);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Destroyed"));
    // The state name alone would not show that the blocks moved, so their sunken height is checked
    // as well.
    EXPECT_LT(wall->transform()->Find("Blocks")->localPosition().y, -0.3f) << "collapsed";
    // Destroyed is a bool, not a trigger, so clearing it must bring the same wall back to Idle
    // within 0.5 s.
    animator->SetBool("Destroyed", false);
    tw.StepWith(0.05f, 10);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
}

TEST_F(Models, MineCartStartsOnForceStart) {
    GameObject* cart = Make("MineCart");
    auto* animator = cart->GetComponent<Animator>();
    tw.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
    animator->SetTrigger("ForceStart");
    tw.StepWith(0.05f, 20);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Work"));
    // After 1 s of work the cart must really have moved along its local z axis, not merely changed
    // state.
    EXPECT_GT(cart->transform()->Find("Cart")->localPosition().z, 0.1f);
}

}  // namespace
