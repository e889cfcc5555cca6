// The turning unit model preview, headless: what a shown class spawns and
// where, the drag turn and its easing, replacing and switching off, and the
// preview look that PrepareUnitModelBeforeRender gives a fresh model.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "game/content/UnitModels.h"
#include "game/content/UnitPreviewUi.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/lanes/RandomizeAnimatorFloat.h"
#include "support/ExpectErrorLog.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {

using namespace engine;
using namespace gumbrawl;

// The pointer leads into the shared database, so tests that need a changed entry copy the struct
// first.
const UnitMetadata* Meta(UnitClass c) { return BlorbCollectionController::Database().Find(c); }

// Builds a small world with the database, a canvas and one preview, stepped at a fixed 1/60 second
// so that the easing can be worked out frame by frame.
struct Preview : ::testing::Test {
    testing_support::TestWorld tw{1.0f / 60.0f};
    UnitModelUIRenderer* preview = nullptr;

    void SetUp() override {
        RegisterCatalogueModelIds(AssetDatabase::Get());
        // Set before the canvas is made, because the pixel sizes and drag positions in the tests
        // depend on this screen size.
        tw.world().SetScreenSize(540, 960);
        tw.world().BeginBuild();
        auto* boot = GameObject::Create("Boot");
        auto* collection = boot->AddComponent<BlorbCollectionController>();
        // Meta() and the neutral skin both go through this controller, so it is filled in before
        // building ends and before any test shows a unit.
        collection->_dataBase = flow_test::ShippedData().database;
        collection->_neutralColor = UnitPalette::NeutralSkinId();
        Canvas* canvas = ui::CreateCanvas("Canvas");
        // 800 x 800 canvas units in the middle of the screen: 400 px at 540 x 960.
        preview = BuildUnitPreview(canvas->transform(), {0.5f, 0.5f}, {0, 0}, {800, 800});
        tw.world().EndBuild();
        tw.Step();
    }
    GameObject* Shown() const { return preview->Current(); }
    // Turns the forward axis by the model's rotation and reads the angle from its x and z: a turn
    // of 90 degrees gives (1, 0, 0) and atan2(1, 0) = 90. The result lies between -180 and 180, so
    // it matches the preview's angle only within that range.
    float ShownYaw() const {
        const glm::vec3 f = Shown()->transform()->localRotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Calls the handler directly, without the event system, so the number of pixels is exact and
    // no drag threshold is involved.
    void DragBy(float pixels) {
        PointerEventData e;
        e.delta = {pixels, 37.0f};  // vertical movement plays no part
        preview->OnDrag(e);
    }
};

TEST_F(Preview, StartsSwitchedOffAndShowingASwitchesCameraWidgetAndStepOn) {
    EXPECT_FALSE(preview->enabled());
    EXPECT_FALSE(preview->_camera->enabled());
    EXPECT_FALSE(preview->_view->enabled());
    EXPECT_EQ(Shown(), nullptr);

    preview->ShowcaseUnit(Meta(UnitClass::Swords));
    EXPECT_TRUE(preview->enabled());
    EXPECT_TRUE(preview->_camera->enabled());
    EXPECT_TRUE(preview->_view->enabled());
    ASSERT_NE(Shown(), nullptr);
    // The model has to hang under ModelParent, because other tests count that object's children
    // and check its layer.
    EXPECT_EQ(Shown()->transform()->parent(), preview->ModelParent());
    EXPECT_NE(Shown()->GetComponentInChildren<UnitRenderers>(), nullptr);
}

TEST_F(Preview, NothingHappensWithoutMetadataOrModel) {
    // The casts pick the overload; a bare nullptr would fit both pointer versions and not compile.
    preview->ShowcaseUnit(static_cast<const UnitMetadata*>(nullptr));
    preview->ShowcaseUnit(static_cast<const UnitData*>(nullptr));
    UnitMetadata noModel = *Meta(UnitClass::Zombie);
    // Emptied on the copy, so the shared database keeps its model for the other tests.
    noModel.model.clear();
    preview->ShowcaseUnit(&noModel);
    // One check after all three calls: had any of them shown something, the model would still be
    // here.
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(preview->enabled());
    EXPECT_FALSE(preview->_camera->enabled());
}

TEST_F(Preview, AUnitDefinitionShowsItsClassModel) {
    // Takes the unit definition of the class's first card level, from which the preview has to
    // find its way back to the class and its model.
    const UnitData* ninja = Meta(UnitClass::Ninja)->CardLevels().front().get();
    preview->ShowcaseUnit(ninja);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->name(), "UnitModel_Ninja");
}

TEST_F(Preview, OnlyThePreviewCameraDrawsTheModelAndEveryRendererIsOnItsLayer) {
    preview->ShowcaseUnit(Meta(UnitClass::Vampire));
    const int layer = preview->PreviewLayer();
    EXPECT_EQ(layer, kUnitPreviewLayer);
    EXPECT_EQ(preview->ModelParent()->gameObject()->layer(), layer);
    // True includes switched-off children, so a piece that is turned on later is known to be on
    // the right layer too.
    const auto renderers = Shown()->GetComponentsInChildren<Renderer>(true);
    ASSERT_GE(renderers.size(), 3u) << "body, weapon, glove";
    for (Renderer* r : renderers) EXPECT_EQ(r->gameObject()->layer(), layer) << r->gameObject()->name();

    // A scene camera that leaves the preview layer out sees none of them; the preview camera sees them all.
    auto* sceneCamera = GameObject::Create("Main")->AddComponent<Camera>();
    // Sets all layer bits but one. For a layer 5 the shift gives 32, and the inversion clears just
    // that bit.
    sceneCamera->cullingMask = ~(1u << kUnitPreviewLayer);
    auto& service = tw.world().Service<RenderService>();
    for (Renderer* r : service.VisibleRenderers(*sceneCamera))
        EXPECT_NE(r->gameObject()->layer(), layer) << r->gameObject()->name();
    const auto seen = service.VisibleRenderers(*preview->_camera);
    for (Renderer* r : renderers) {  // the star pieces a new unit does not wear wait switched off
        if (r->gameObject()->activeInHierarchy()) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), r), seen.end()) << r->gameObject()->name();
        }
    }
    // The opposite direction: the preview camera must not pick up anything from other layers
    // either.
    for (Renderer* r : seen) EXPECT_EQ(r->gameObject()->layer(), layer);
}

TEST_F(Preview, ADragOfAHundredPixelsTurnsTheTargetFiftyDegreesAndTheModelEasesTowardsIt) {
    preview->ShowcaseUnit(Meta(UnitClass::Grandpa));
    const float start = preview->CurrentAngle();
    int raised = 0;
    // The checks inside the listener would pass unnoticed if it never ran, so the counter below
    // makes sure it was called exactly once.
    const EventToken listener = preview->OnPreviewDragged.Add([&](const PointerEventData& e) {
        ++raised;
        // Half a degree per pixel: 100 * 0.5 = 50.
        EXPECT_FLOAT_EQ(preview->CurrentTargetAngle(), start + 50.0f) << "raised after the turn was applied";
        EXPECT_FLOAT_EQ(e.delta.x, 100.0f);
    });
    DragBy(100.0f);
    EXPECT_EQ(raised, 1);
    // Removed because its fixed numbers, 50 degrees and 100 pixels, would fail on the second drag
    // of this test.
    preview->OnPreviewDragged.Remove(listener);
    EXPECT_FLOAT_EQ(preview->CurrentAngle(), start) << "the shown angle moves in the frame step";

    // At 60 frames per second each frame covers 7/60 of what is left.
    float expected = start;
    for (int frame = 0; frame < 3; ++frame) {
        tw.Step();
        // Follows the same rule by hand: from the start the angle goes to 5.83, then 10.99, then
        // 15.54 degrees of the 50.
        expected += (start + 50.0f - expected) * (7.0f / 60.0f);
        EXPECT_NEAR(preview->CurrentAngle(), expected, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(ShownYaw(), expected, 1e-2f) << "the model's local rotation follows";
    }
    // The same result in closed form. Each frame leaves 53/60 of the gap, three leave about 0.689
    // of it, so 50 * 0.311 = 15.54 has been covered.
    EXPECT_NEAR(preview->CurrentAngle() - start, 50.0f * (1.0f - std::pow(53.0f / 60.0f, 3.0f)), 1e-3f);
    // After four more seconds the remaining gap is far below the tolerance, though the easing
    // never makes an exact jump to the target.
    tw.Step(240);
    EXPECT_NEAR(preview->CurrentAngle(), start + 50.0f, 0.01f);

    // A long frame does not overshoot: the factor is clamped to 1.
    DragBy(-60.0f);
    // The factor would be 7 * 0.5 = 3.5 and carry the angle far past the target. Clamped, it lands
    // on it in one frame: 50 - 30 = 20.
    tw.StepWith(0.5f);
    EXPECT_NEAR(preview->CurrentAngle(), start + 20.0f, 1e-3f);
}

TEST_F(Preview, DraggingOnTheWidgetTurnsTheModelThroughTheEventSystem) {
    preview->ShowcaseUnit(Meta(UnitClass::Fat));
    const float start = preview->CurrentTargetAngle();
    // Widget centre is the screen centre (270, 480); 10-pixel steps pass the drag threshold at once.
    tw.Drag({220, 480}, {320, 500}, 10);
    // The pointer moved 100 pixels sideways, which makes 50 degrees; its 20 pixels of vertical
    // movement add nothing.
    EXPECT_NEAR(preview->CurrentTargetAngle() - start, 50.0f, 1e-3f);
}

TEST_F(Preview, ASecondClassReplacesTheModelAndStartsFromItsOwnRotation) {
    preview->ShowcaseUnit(Meta(UnitClass::Swords));
    // Held as a Ref so that it can still be asked whether the object lives after the preview has
    // removed it.
    Ref<GameObject> first = Shown();
    // A target 60 degrees away and 30 frames of easing leave the first model clearly turned, so a
    // rotation carried over to the next one would show.
    DragBy(120.0f);
    tw.Step(30);

    // A template whose model stands turned by 35 degrees.
    AssetDatabase::Get().RegisterTemplate("test_turned_hooligan", [](Transform* parent) {
        // Wraps the normal model and turns it, so the preview has a starting rotation other than
        // zero to pick up.
        GameObject* model = Instantiate(UnitModelTemplateName("Hooligan"), parent);
        model->transform()->SetLocalEulerAngles({0, 35.0f, 0});
        return model;
    });
    UnitMetadata turned = *Meta(UnitClass::Hooligan);
    turned.model = "test_turned_hooligan";
    preview->ShowcaseUnit(&turned);
    EXPECT_FALSE(first->activeSelf()) << "hidden at once, so no frame draws both";
    // Both angles must start at the model's own 35 degrees. If the target stayed behind, the new
    // model would begin to turn by itself.
    EXPECT_NEAR(preview->CurrentAngle(), 35.0f, 1e-3f);
    EXPECT_NEAR(preview->CurrentTargetAngle(), 35.0f, 1e-3f);
    // The old model is gone after the next frame; until then both exist and the first is merely
    // hidden. The child count is therefore taken after this step.
    tw.Step();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(Shown()->name(), "UnitModel_Hooligan");
    EXPECT_EQ(preview->ModelParent()->childCount(), 1);
    EXPECT_NEAR(ShownYaw(), 35.0f, 1e-2f) << "no leftover turn from the first model";
}

TEST_F(Preview, DisableShowcaseRemovesModelAndExtrasAndSwitchesEverythingOff) {
    preview->ShowcaseUnit(Meta(UnitClass::Teenager));
    // Leaves its layer and place unset, so the two checks below show that InstantiateToShowcase
    // supplies them.
    AssetDatabase::Get().RegisterTemplate("test_halo", [](Transform* parent) {
        auto* go = GameObject::Create("Halo", parent);
        go->AddComponent<MeshRenderer>();
        return go;
    });
    Ref<GameObject> halo = preview->InstantiateToShowcase(AssetDatabase::Get().GetTemplate("test_halo"));
    ASSERT_TRUE(halo.IsAlive());
    // As a child of the model the extra turns with it and goes when it goes.
    EXPECT_EQ(halo->transform()->parent(), Shown()->transform());
    EXPECT_EQ(halo->layer(), kUnitPreviewLayer);
    Ref<GameObject> model = Shown();

    preview->DisableShowcase();
    tw.Step();
    EXPECT_FALSE(model.IsAlive());
    EXPECT_FALSE(halo.IsAlive());
    EXPECT_FALSE(preview->enabled());
    EXPECT_FALSE(preview->_camera->enabled());
    EXPECT_FALSE(preview->_view->enabled());
    auto& service = tw.world().Service<RenderService>();
    // Switched on before the frame that is measured, as the numbers read below come from that
    // frame.
    service.recordHeadlessStats = true;
    tw.Step();
    // The fixture creates no other camera, so zero means that the preview's own pass is gone.
    EXPECT_EQ(service.lastStats().cameras, 0) << "no camera pass for the preview";

    // A drag on the widget now has no effect: the switched-off preview takes no events.
    const float target = preview->CurrentTargetAngle();
    tw.Drag({220, 480}, {320, 480}, 10);
    EXPECT_FLOAT_EQ(preview->CurrentTargetAngle(), target);
    // With no model shown there is nothing to attach an extra to, so the call gives null.
    EXPECT_EQ(preview->InstantiateToShowcase(AssetDatabase::Get().GetTemplate("test_halo")), nullptr);
}

TEST_F(Preview, OverrideCameraDistanceKeepsTheDirectionFromTheModel) {
    preview->ShowcaseUnit(Meta(UnitClass::Zombie));
    Transform* cam = preview->_camera->transform();
    const glm::vec3 centre = Shown()->transform()->position();
    // Kept as a unit vector before the move. The dot product with the new direction is 1 when the
    // two agree, so a camera that slid sideways would be caught even at the right distance.
    const glm::vec3 before = glm::normalize(cam->position() - centre);
    preview->OverrideCameraDistance(9.0f);
    EXPECT_NEAR(glm::length(cam->position() - centre), 9.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(cam->position() - centre), before), 1.0f, 1e-5f);
}

TEST_F(Preview, TheCameraTextureFollowsTheWidgetsPixelSize) {
    preview->ShowcaseUnit(Meta(UnitClass::Swords));
    tw.Step();
    // 800 canvas units at half a pixel each make 400. Twice the screen size doubles the scale, so
    // the same widget then needs 800.
    EXPECT_EQ(preview->_camera->targetTexture->width(), 400);
    EXPECT_EQ(preview->_camera->targetTexture->height(), 400);
    tw.world().SetScreenSize(1080, 1920);
    // Gives the layout and then the texture a frame to follow the new screen size.
    tw.Step(2);
    EXPECT_EQ(preview->_camera->targetTexture->width(), 800);
}

// A model whose default state poses its "Bone" at (0, 3, 0) from time 0, and
// which gives its animator a random float on creation.
GameObject* BuildPosedModel(Transform* parent) {
    auto* root = GameObject::Create("Posed", parent);
    auto* bone = GameObject::Create("Bone", root->transform());
    auto controller = std::make_shared<AnimatorController>("Posed");
    // The defaults 0.7 and 0.4 differ from the 0 and 1 that the preparation for still pictures has
    // to set, so a missed reset is visible.
    controller->AddParameter("AnimOffset", AnimatorParameterType::Float, 0.7f)
        .AddParameter("AnimSpeed", AnimatorParameterType::Float, 0.4f);
    controller->AddState(controller->AddLayer("Base", 1), "Idle",
                         MakeClip("Posed.Idle", 1.0f, true, [](float t, AnimationPose& p) {
                             // The height grows with time, which makes the pose a clock: exactly 3
                             // means time 0, and a third of a second later it would be 3.33.
                             p.SetPosition("Bone", {0, 3.0f + t, 0});
                         }));
    auto* animator = root->AddComponent<Animator>(controller);
    auto* randomizer = root->AddComponent<RandomizeAnimatorFloat>();
    randomizer->SetParamName("AnimOffset");
    randomizer->SetMin(0.2f);
    auto* body = bone->AddComponent<MeshRenderer>();
    // Two materials with just index 1 marked for recolouring, so the tests can tell a proper
    // repaint from one that covers the whole body.
    body->sharedMaterials = {UnitPalette::SlotSkin(0), UnitPalette::SlotSkin(1)};
    auto* recolorer = root->AddComponent<AllegianceRecolorer>();
    recolorer->_recoloredMaterials = {1};
    auto* hub = root->AddComponent<UnitRenderers>();
    // The hub is how the preparation reaches the body, the recolourer and the animator; without
    // one it logs an error, as the last test here shows.
    hub->_body = body;
    hub->_recolorer = recolorer;
    hub->_animator = animator;
    return root;
}

GameObject* PosedModel() {
    AssetDatabase::Get().RegisterTemplate("test_posed_model", BuildPosedModel);
    return Instantiate("test_posed_model");
}

TEST_F(Preview, PreprocessPaintsTheNeutralSkinAndPosesTheModelBeforeItsFirstFrame) {
    GameObject* model = PosedModel();
    auto* preparer = preview->_modelPreparer.Get();
    preparer->Preprocess(model);
    // The bone is the root's single child, so index 0 is enough to find it.
    Transform* bone = model->transform()->GetChild(0);
    EXPECT_NEAR(bone->localPosition().y, 3.0f, 1e-5f) << "pose of time 0, before any frame ran";
    const auto& mats = model->GetComponent<UnitRenderers>()->Body()->drawMaterials();
    // The unmarked slot must keep its own skin while the marked one turns neutral.
    EXPECT_EQ(mats[0], UnitPalette::SlotSkin(0));
    EXPECT_EQ(mats[1], UnitPalette::NeutralSkin());
    auto* animator = model->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f) << "the running game keeps the model idling";
    EXPECT_NE(model->GetComponent<RandomizeAnimatorFloat>(), nullptr);
}

TEST_F(Preview, PreprocessForStillPicturesFreezesAFixedPose) {
    GameObject* model = PosedModel();
    // A separate preparer is made, so that the setting for still pictures does not touch the one
    // the preview uses.
    auto* preparer = GameObject::Create("Icons")->AddComponent<PrepareUnitModelBeforeRender>();
    preparer->forIcons = true;
    preparer->Preprocess(model);
    auto* animator = model->GetComponent<Animator>();
    // The random offset has to go, otherwise two pictures of the same model could show different
    // poses.
    EXPECT_EQ(model->GetComponent<RandomizeAnimatorFloat>(), nullptr);
    EXPECT_FLOAT_EQ(animator->GetFloat("AnimOffset"), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("AnimSpeed"), 1.0f);
    EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
    // Twenty frames are a third of a second, enough to raise the bone by 0.33 if the animator were
    // still running.
    tw.Step(20);
    EXPECT_NEAR(model->transform()->GetChild(0)->localPosition().y, 3.0f, 1e-5f) << "frozen";
    EXPECT_EQ(model->GetComponent<UnitRenderers>()->Body()->drawMaterials()[1], UnitPalette::NeutralSkin());
}

TEST_F(Preview, AModelWithoutLookHubIsShownUnpreparedAndTheErrorLogged) {
    // Announced before the call that logs it, so the expected error does not count against the
    // test.
    testing_support::ExpectErrorLog expectedError("No UnitRenderers found");
    AssetDatabase::Get().RegisterTemplate("test_bare_model", [](Transform* parent) {
        auto* go = GameObject::Create("Bare", parent);
        // The renderer sits on a child, so the layer check at the end shows that the layer reaches
        // below the root even without a hub.
        GameObject::Create("Part", go->transform())->AddComponent<MeshRenderer>();
        return go;
    });
    UnitMetadata bare = *Meta(UnitClass::Swords);
    bare.model = "test_bare_model";
    LogCapture log;
    preview->ShowcaseUnit(&bare);
    EXPECT_EQ(log.Count("No UnitRenderers found on unit model"), 1u);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->name(), "Bare");
    EXPECT_EQ(Shown()->transform()->GetChild(0)->gameObject()->layer(), kUnitPreviewLayer);
}

}  // namespace
