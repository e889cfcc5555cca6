// Additive scene loads and unloads, templates, and bad references.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/ExpectErrorLog.h"

using namespace engine;

namespace {

// The counter is static, so it sums the Awake calls of all Marker instances in the process. A test
// reads it after loading or instantiating to see how many components really woke up.
struct Marker : Behaviour {
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
};

struct Scenes : ::testing::Test {
    // Only the builders are registered here; none of them runs until a test loads the scene or
    // instantiates the template by name. The world member is constructed before SetUp is called,
    // so it already exists when a builder creates objects.
    void SetUp() override {
        auto& db = AssetDatabase::Get();
        db.RegisterScene({"TestSetting", [](Scene&) {
                              auto* go = GameObject::Create("SettingRoot");
                              // The marker sits on the child and not on the root, so a count of
                              // one after a load shows that activation reached below the top
                              // object.
                              GameObject::Create("Child", go->transform())->AddComponent<Marker>();
                          }});
        db.RegisterScene({"Broken", [](Scene&) { throw std::runtime_error("builder failed"); }});
        db.RegisterTemplate("Crate", [](Transform* parent) {
            auto* go = GameObject::Create("Crate", parent);
            go->AddComponent<Marker>();
            return go;
        });
        // Without this reset the static count would carry over from the test that ran before in
        // the same process.
        Marker::awakened = 0;
    }
    testing_support::TestWorld tw;
};

TEST_F(Scenes, AnAdditiveLoadBuildsAndActivatesOnALaterFrame) {
    Task<SceneInstance> load = SceneManager::LoadSceneAsync({"TestSetting"});
    // The call itself must build nothing. Task and objects are both still pending until frames are
    // stepped.
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_EQ(tw.world().Find("SettingRoot"), nullptr);
    tw.Step(2);
    ASSERT_TRUE(load.IsCompleted());
    SceneInstance instance = load.Result();
    EXPECT_TRUE(SceneManager::IsLoaded(instance));
    GameObject* root = tw.world().Find("SettingRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scene()->handle(), instance.handle);
    EXPECT_EQ(Marker::awakened, 1);
    EXPECT_NE(root->scene(), tw.world().bootScene());
}

TEST_F(Scenes, UnloadDestroysTheScenesObjectsAndKeepsTheBootScene) {
    testing_support::ExpectErrorLog expectedError("cannot be unloaded");
    auto* persistent = GameObject::Create("Persistent");
    // The handles are taken while the objects live, so each later turns false exactly if its
    // object was destroyed. This one belongs to an object created outside the loaded scene's
    // builder.
    Ref<GameObject> keep(persistent);
    Task<SceneInstance> load = SceneManager::LoadSceneAsync({"TestSetting"});
    tw.Step(2);
    SceneInstance instance = load.Result();
    Ref<GameObject> root(tw.world().Find("SettingRoot"));
    Task<> unload = SceneManager::UnloadSceneAsync(instance);
    tw.Step(3);
    EXPECT_TRUE(unload.IsCompleted());
    EXPECT_FALSE(root);
    EXPECT_FALSE(SceneManager::IsLoaded(instance));
    EXPECT_TRUE(keep);

    LogCapture log;
    EXPECT_FALSE(tw.world().RequestUnload(tw.world().bootScene()));
    EXPECT_TRUE(log.Contains("cannot be unloaded"));
}

TEST_F(Scenes, UnloadingAnEmptyOrGoneInstanceCompletesAtOnce) {
    // No frame is stepped here, so both tasks have to be complete on return; waiting for a scene
    // that does not exist would hang a caller.
    EXPECT_TRUE(SceneManager::UnloadSceneAsync(SceneInstance{}).IsCompleted());
    EXPECT_TRUE(SceneManager::UnloadSceneAsync(SceneInstance{999, "gone"}).IsCompleted());
}

TEST_F(Scenes, MissingAndFailingScenesFailTheirTask) {
    Task<SceneInstance> missing = SceneManager::LoadSceneAsync({"NoSuchScene"});
    // An unknown name fails before any frame runs, and the error only surfaces when Result is
    // called. The broken scene differs: it fails once its builder runs during a step.
    ASSERT_TRUE(missing.IsCompleted());
    try {
        (void)missing.Result();
        FAIL() << "expected a failure";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchScene"), std::string::npos);
    }
    Task<SceneInstance> broken = SceneManager::LoadSceneAsync({"Broken"});
    tw.Step(2);
    ASSERT_TRUE(broken.IsFaulted());
    EXPECT_THROW((void)broken.Result(), std::runtime_error);
    // One more frame is stepped before counting, and the one scene left is the boot scene.
    tw.Step();
    EXPECT_EQ(tw.world().scenes().size(), 1u) << "the half-built scene is removed";
}

TEST_F(Scenes, InstantiateBuildsAFreshCopyUnderAParent) {
    auto* parent = GameObject::Create("Shelf");
    // Both overloads are covered, by name and by template reference. No step follows, so the count
    // of two means Awake ran inside Instantiate.
    GameObject* a = Instantiate("Crate", parent->transform());
    GameObject* b = Instantiate(AssetDatabase::Get().GetTemplate("Crate"), parent->transform());
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(Marker::awakened, 2);
    EXPECT_THROW(Instantiate("NoSuchTemplate"), AssetError);
    EXPECT_THROW(Instantiate(TemplateRef{}), std::invalid_argument);
}

}  // namespace
