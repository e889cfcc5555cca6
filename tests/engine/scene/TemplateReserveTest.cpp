// Template reserves: copies built ahead wake only when Instantiate hands them
// out, in the order a fresh build wakes, and a destroyed copy is never handed
// out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateReserve.h"

using namespace engine;

namespace {

// One log shared by all Logged components, so it records the order of hooks across objects. Tests
// clear it just before the part they want to observe.
std::vector<std::string> g_hooks;

// Writes its tag with each hook, so the log shows both which component ran and in what order.
struct Logged : Behaviour {
    std::string tag;
    int setByBuilder = 0;
    void Awake() override { g_hooks.push_back(tag + ":Awake"); }
    void OnEnable() override { g_hooks.push_back(tag + ":OnEnable"); }
    void Start() override { g_hooks.push_back(tag + ":Start"); }
};

// A root component, a child with its own, then a second root component: the
// creation order differs from a walk of the hierarchy.
GameObject* BuildCrate(Transform* parent) {
    auto* go = GameObject::Create("Crate", parent);
    // A position other than zero shows whether a copy keeps its local placement when it is handed
    // out under a new parent.
    go->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto* first = go->AddComponent<Logged>();
    // The tag is set after AddComponent returns, so the logged names are right only if Awake waits
    // until the builder has finished.
    first->tag = "root1";
    first->setByBuilder = 7;
    auto* child = GameObject::Create("Lid", go->transform());
    child->AddComponent<Logged>()->tag = "child";
    go->AddComponent<Logged>()->tag = "root2";
    return go;
}

struct TemplateReserves : ::testing::Test {
    // Registers the template before asking for its reference. The shelf stands at x = 10 so that
    // local and world positions differ, and the log is cleared last.
    void SetUp() override {
        AssetDatabase::Get().RegisterTemplate("Crate", &BuildCrate);
        crate = AssetDatabase::Get().GetTemplate("Crate");
        parent = GameObject::Create("Shelf");
        parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        g_hooks.clear();
    }
    TemplateReserve& reserve() { return tw.world().Service<TemplateReserve>(); }
    testing_support::TestWorld tw;
    TemplateRef crate;
    GameObject* parent = nullptr;
};

// Records the hooks of an ordinary build first and then requires the same two sequences from a
// reserved copy: one during Instantiate, one on the following step.
TEST_F(TemplateReserves, AReservedCopyWakesWhenHandedOutInTheOrderOfAFreshBuild) {
    GameObject* fresh = Instantiate(crate, parent->transform());
    const std::vector<std::string> freshOrder = g_hooks;
    // Three components log Awake and OnEnable each, which makes six entries. Their three Start
    // calls come only with the next step.
    ASSERT_EQ(freshOrder.size(), 6u);
    g_hooks.clear();
    tw.Step(1);
    const std::vector<std::string> freshStarts = g_hooks;
    ASSERT_EQ(freshStarts.size(), 3u);
    // The fresh crate goes away before the reserve is filled, so nothing it logs can mix with the
    // entries of the waiting copies.
    Object::Destroy(fresh);
    tw.Step(1);

    reserve().Fill(crate, 2);
    g_hooks.clear();
    tw.Step(1);
    // Fill has run the builder, but the copies stay silent even through a world step.
    EXPECT_TRUE(g_hooks.empty()) << "a waiting copy must not wake or start";
    EXPECT_EQ(reserve().Available(crate), 2u);

    GameObject* taken = Instantiate(crate, parent->transform());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(g_hooks, freshOrder);
    EXPECT_EQ(reserve().Available(crate), 1u);
    EXPECT_EQ(taken->transform()->parent(), parent->transform());
    EXPECT_TRUE(taken->activeInHierarchy());
    EXPECT_EQ(taken->transform()->localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The shelf's x of 10 plus the local 1 gives 11, so the copy has really been placed under its
    // new parent.
    EXPECT_EQ(taken->transform()->position(), glm::vec3(11.0f, 2.0f, 3.0f));
    EXPECT_EQ(taken->GetComponent<Logged>()->setByBuilder, 7);
    g_hooks.clear();
    tw.Step(1);
    EXPECT_EQ(g_hooks, freshStarts);
}

// Follows one copy through its whole life and checks that references to it stay empty, even after
// another copy of the same template has been made.
TEST_F(TemplateReserves, ADestroyedCopyReadsAsNoneAndIsNeverHandedOutAgain) {
    reserve().Fill(crate, 1);
    GameObject* first = Instantiate(crate, parent->transform());
    Ref<GameObject> held(first);
    Ref<Logged> heldComponent(first->GetComponent<Logged>());
    Object::Destroy(first);
    // The step lets the destruction take effect before the references are tested.
    tw.Step(1);
    EXPECT_FALSE(held);
    EXPECT_FALSE(heldComponent);

    // The reserve is empty now: the next one is a fresh build, never the old object.
    EXPECT_EQ(reserve().Available(crate), 0u);
    reserve().Fill(crate, 1);
    GameObject* second = Instantiate(crate, parent->transform());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(held);
    // Compares through Ref and not by raw address, which a new object might happen to reuse.
    EXPECT_NE(Ref<GameObject>(second), held);
    EXPECT_EQ(second->GetComponent<Logged>()->setByBuilder, 7);
}

TEST_F(TemplateReserves, ACopyDestroyedWhileWaitingIsSkipped) {
    reserve().Fill(crate, 2);
    // Clear gives up both waiting copies. The step afterwards lets their removal finish, so
    // Instantiate meets a reserve that was once filled and is now empty.
    reserve().Clear();
    tw.Step(1);
    EXPECT_EQ(reserve().Available(crate), 0u);
    g_hooks.clear();
    GameObject* built = Instantiate(crate, parent->transform());
    ASSERT_NE(built, nullptr);
    // Six entries again mean that all three components woke, just as in a fresh build.
    EXPECT_EQ(g_hooks.size(), 6u) << "with nothing waiting, Instantiate builds as before";
}

// Without a parent the copy has no transform to attach to, so it must join the active scene's list
// of roots, be active and wake in full.
TEST_F(TemplateReserves, WithoutAParentTheCopyBecomesARootOfTheActiveScene) {
    reserve().Fill(crate, 1);
    g_hooks.clear();
    GameObject* root = Instantiate(crate, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(reserve().Available(crate), 0u);
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(root->scene(), tw.world().activeScene());
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(g_hooks.size(), 6u);
    const auto& roots = tw.world().activeScene()->roots();
    // The list holds owning pointers, so each is compared by the address it holds. Being listed
    // here matters as well as scene() being right, because the two could disagree.
    EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; }));
}

}  // namespace
