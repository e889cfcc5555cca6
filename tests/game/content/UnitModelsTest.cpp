/*
 * Instantiates the registered model templates by name and checks the parts that other code reaches
 * by name or index: child paths, material slots, animator parameters and states. The unit test
 * compares all classes with each other, while the animation tests drive one model each through its
 * bools and triggers and read back states, events and moved transforms. Animation only advances
 * when the test world steps, so each check depends on the number of steps before it. Nearly all
 * steps are 0.05 s long, which makes 20 of them one second.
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
    // The step length here equals the 0.05f passed to StepWith below, so Step and StepWith advance
    // time alike.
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
        // One material per submesh, no more and no fewer.
        EXPECT_EQ(renderer->mesh->subMeshCount(), int(renderer->sharedMaterials.size())) << cls;
        // Recolouring writes to these slots by index, so every class needs a material list long
        // enough for all of them.
        for (int slot : UnitModelRecoloredSlots()) EXPECT_LT(slot, int(renderer->sharedMaterials.size())) << cls;
        EXPECT_EQ(renderer->sharedMaterials[0], UnitPalette::NeutralSkin()) << cls;
        EXPECT_NE(model->transform()->Find("Body/HandR/Weapon"), nullptr) << cls;
        const glm::vec3 size = renderer->mesh->bounds().size();
        // The key joins width, height and vertex count, with sizes in hundredths: a body 1.5 high
        // with 400 vertices gives 150 * 1000 + 400 = 150400 as its second number. Two classes
        // collide only if all of it matches.
        silhouettes.insert({int(size.x * 100), int(size.y * 100) * 1000 + int(renderer->mesh->vertices.size())});
        auto* animator = model->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr) << cls;
        for (const char* p : {"MoveSpeed", "Attacking", "Win", "Recruited", "Holding", "Ready"})
            EXPECT_TRUE(animator->HasParameter(Animator::StringToHash(p))) << cls << " " << p;
    }
    EXPECT_EQ(silhouettes.size(), 8u) << "no two classes share a body";

    std::set<MaterialPtr> skins;
    // Pointers are compared, so the set reaches seven only if every skin is a material of its own.
    for (int slot = 0; slot < 5; ++slot) skins.insert(UnitPalette::SlotSkin(slot));
    skins.insert(UnitPalette::EnemySkin());
    skins.insert(UnitPalette::NeutralSkin());
    EXPECT_EQ(skins.size(), 7u);
    // Slots run from 0 to 4; a number outside gives null rather than a wrapped or clamped skin.
    EXPECT_EQ(UnitPalette::SlotSkin(5), nullptr);
    EXPECT_EQ(UnitPalette::SlotSkin(-1), nullptr);
}

TEST_F(Models, AttackLoopRaisesOneTriggerPerBlowAndMovesTheHand) {
    GameObject* model = Make(UnitModelTemplateName("Swords"));
    auto* animator = model->GetComponent<Animator>();
    int blows = 0;
    animator->AddEventHandler("AttackTrigger", [&] { ++blows; });
    Transform* hand = model->transform()->Find("Body/HandR");
    // Taken before the attack starts, so the angle below is measured from the resting hand.
    const glm::quat rest = hand->localRotation();
    // Layer 1 gets its full weight first, so that its motion shows on the hand undiminished.
    animator->SetLayerWeight(1, 1.0f);
    animator->SetBool("Attacking", true);
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {  // 0.5 s: the first blow lands at 0.4 s of the 0.8 s loop
        tw.StepWith(0.05f);
        // inverse(rest) * current is the turn away from rest. The largest value is kept because
        // the hand swings back within the loop.
        largest = std::max(largest, glm::degrees(glm::angle(glm::inverse(rest) * hand->localRotation())));
    }
    EXPECT_GT(largest, 45.0f) << "the weapon hand swings";
    tw.StepWith(0.05f, 32);  // 1.6 s more: two more loops
    // After 2.1 s blows are due at about 0.4, 1.2 and 2.0 s. The last falls so near the end that a
    // short blend into the attack can push it out, so two or three are accepted.
    EXPECT_GE(blows, 2);
    EXPECT_LE(blows, 3);
    const int before = blows;
    tw.StepWith(0.05f, 16);  // one more loop of 0.8 s
    // A window of exactly one loop, 16 * 0.05 = 0.8 s, holds one blow wherever in the loop it
    // begins.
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
    // Holding outranks Ready: with both set, the state stays Holding. The cases share one animator
    // and run in order, so each also tests the change from the state before it.
    for (const Case c : {Case{true, false, "Holding"}, Case{true, true, "Holding"}, Case{false, true, "Ready"},
                         Case{false, false, "Idle"}}) {
        animator->SetBool("Holding", c.holding);
        animator->SetBool("Ready", c.ready);
        // 0.3 s for the blend to finish before the state is read.
        tw.StepWith(0.05f, 6);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
    }
}

TEST_F(Models, WallSegmentShudersAndCollapses) {
    GameObject* wall = Make("WallSegment");
    auto* animator = wall->GetComponent<Animator>();
    tw.Step();
    animator->SetTrigger("Hit");
    // Read soon after the trigger, while the shudder still plays. It has to return to Idle by
    // itself within the following 0.6 s.
    tw.Step(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Hit"));
    tw.StepWith(0.05f, 12);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
    animator->SetBool("Destroyed", true);
    tw.StepWith(0.05f, 30);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Destroyed"));
    EXPECT_LT(wall->transform()->Find("Blocks")->localPosition().y, -0.3f) << "collapsed";
    // Collapse hangs on a bool, not a trigger, so clearing it must stand the wall up again.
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
    // The state name alone would not show movement; the cart must also have rolled forward along
    // its local z after one second.
    EXPECT_GT(cart->transform()->Find("Cart")->localPosition().z, 0.1f);
}

}  // namespace
