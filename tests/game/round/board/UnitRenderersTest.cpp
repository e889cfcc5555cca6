// The look hub on a unit model: what Init wires (once), the blinker on the
// body, and the unit animator reaching the model's animator through the hub.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialAssets.h"
#include "engine/scene/Template.h"
#include "game/content/UnitModels.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/lanes/UnitAnimator.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace gumbrawl;

// Registers the model templates before each test, because the tests instantiate models by template
// name. The world is a member, so it already exists when SetUp runs.
struct Hub : ::testing::Test {
    testing_support::TestWorld tw{0.01f};
    void SetUp() override { RegisterUnitModels(AssetDatabase::Get()); }
};

TEST_F(Hub, EveryModelWiresItsBodyRecolourerBlinkerAndAnimatorOnCreation) {
    for (const std::string& cls : UnitModelClassNames()) {
        // No test code calls Init here: the checks follow directly on Instantiate, so creation
        // alone must have wired the hub.
        GameObject* model = Instantiate(AssetDatabase::Get().GetTemplate(UnitModelTemplateName(cls)));
        auto* hub = model->GetComponent<UnitRenderers>();
        ASSERT_NE(hub, nullptr) << cls;
        EXPECT_TRUE(hub->isInit) << cls;
        ASSERT_NE(hub->Body(), nullptr) << cls;
        EXPECT_EQ(hub->Body()->gameObject()->name(), "Body") << cls;
        EXPECT_EQ(hub->animator(), model->GetComponent<Animator>()) << cls;
        ASSERT_NE(hub->Recolorer(), nullptr) << cls;
        EXPECT_EQ(hub->Recolorer()->Renderer(), hub->Body()) << cls;
        EXPECT_EQ(hub->Recolorer()->_recoloredMaterials, UnitModelRecoloredSlots()) << cls;
        EXPECT_EQ(hub->OriginalMaterials(), hub->Body()->sharedMaterials) << cls;
        // Drawing with the shared materials is the expected state after creation; an instance here
        // would mean that some component changed a material while waking up.
        EXPECT_FALSE(hub->Body()->hasMaterialInstances()) << cls << ": waking the model copies no material";
        ASSERT_NE(hub->Blinker(), nullptr) << cls;
    }
}

TEST_F(Hub, InitRunsOnceSoALaterCallKeepsTheFirstMaterials) {
    auto* hub = Instantiate(UnitModelTemplateName("Ninja"))->GetComponent<UnitRenderers>();
    // A copy, not a reference, so the later comparison is against the list as it was before the
    // recolouring.
    const auto first = hub->OriginalMaterials();
    // Recolouring comes before the second Init on purpose: if Init captured the materials again,
    // it would now record slot skin 2 as the original.
    hub->Recolorer()->SetColorForced(UnitPalette::SlotSkinId(2));
    hub->Init();
    EXPECT_EQ(hub->OriginalMaterials(), first);
    EXPECT_EQ(hub->OriginalMaterials()[0], UnitPalette::NeutralSkin());
    // The recolouring itself survives the second Init: slot 0 is drawn with skin 2 while the
    // recorded original stays neutral.
    EXPECT_EQ(hub->Body()->drawMaterials()[0], UnitPalette::SlotSkin(2));
}

TEST_F(Hub, TheBlinkerFlashesTheBodyWhiteForATenthOfASecond) {
    auto* hub = Instantiate(UnitModelTemplateName("Grandpa"))->GetComponent<UnitRenderers>();
    tw.Step();
    hub->Blinker()->Blink();
    EXPECT_EQ(hub->Body()->propertyBlock().GetColor("_StartColor"), Color(1.0f));
    tw.StepWith(0.05f);
    // This call comes at 0.05 s, so a restarted flash would last until 0.15 s and fail the check
    // at 0.11 s.
    hub->Blinker()->Blink();  // ignored: neither restarts nor extends
    tw.StepWith(0.04f);
    EXPECT_TRUE(hub->Body()->HasPropertyBlock()) << "0.09 s: still white";
    tw.StepWith(0.02f);
    EXPECT_FALSE(hub->Body()->HasPropertyBlock()) << "0.11 s: back to the body's own (empty) block";
}

TEST_F(Hub, UnitAnimatorDrivesTheHubsAnimatorEvenWithAnotherAnimatorFirst) {
    tw.world().BeginBuild();
    auto* unit = GameObject::Create("Unit");
    // The banner becomes a child before the model does, which puts its animator ahead of the
    // model's in child order.
    auto* prop = GameObject::Create("Banner", unit->transform());
    prop->AddComponent<Animator>();  // found first by a plain search of the children
    auto* unitAnimator = unit->AddComponent<UnitAnimator>();
    tw.world().EndBuild();
    GameObject* model = Instantiate(UnitModelTemplateName("Zombie"), unit->transform());
    // Init has to follow the model's creation, because the hub it goes through arrives with the
    // model.
    unitAnimator->Init();
    EXPECT_EQ(unitAnimator->animator(), model->GetComponent<Animator>());
    unitAnimator->SetMoveSpeed(0.7f);
    // Reading the value from the model's own animator shows where the write went; had the banner's
    // animator been picked, 0.7 would not arrive here.
    EXPECT_FLOAT_EQ(model->GetComponent<Animator>()->GetFloat(UnitAnimator::HASH_MOVE), 0.7f);
}

}  // namespace
