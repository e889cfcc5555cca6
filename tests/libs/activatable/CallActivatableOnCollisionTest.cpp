// A collision switches the activatable on only when its impulse is hard enough.
#include <gtest/gtest.h>

#include "libs/activatable/CallActivatableOnCollision.h"
#include "support/TestWorld.h"

using namespace engine;
namespace act = Tovik::Activatable;

namespace {

// The impulse's length is compared, not one component: (2.0, 2.3, 0) has no part that reaches 3
// but a length of about 3.05, so it fires. Exactly 3.0 fires too, which makes the limit inclusive.
TEST(CallActivatableOnCollisionTest, FiresAtTheMinimumImpulseAndAbove) {
    struct Case {
        glm::vec3 impulse;
        bool fires;
    };
    for (Case c :
         {Case{{0, 2.99f, 0}, false}, Case{{0, 3.0f, 0}, true}, Case{{2.0f, 2.3f, 0}, true}, Case{{0, 0, 0}, false}}) {
        // A new world, activatable and log for each case keep an earlier activation from affecting
        // the next.
        testing_support::TestWorld tw;
        auto* target = GameObject::Create("target")->AddComponent<act::Activatable>();
        std::vector<bool> raised;
        target->onActivationChanged.AddListener([&](bool v) { raised.push_back(v); });
        auto* trigger = GameObject::Create("crate")->AddComponent<act::CallActivatableOnCollision>();
        trigger->activatable = target;
        trigger->OnCollisionEnter(Collision{nullptr, c.impulse});
        EXPECT_EQ(raised, c.fires ? std::vector<bool>{true} : std::vector<bool>{}) << c.impulse.x << "," << c.impulse.y;
    }
}

TEST(CallActivatableOnCollisionTest, AMissingActivatableIsIgnored) {
    testing_support::TestWorld tw;
    auto* trigger = GameObject::Create("crate")->AddComponent<act::CallActivatableOnCollision>();
    // An impulse of 10 is well over the limit, so the call gets past the strength check and meets
    // the null activatable.
    EXPECT_NO_THROW(trigger->OnCollisionEnter(Collision{nullptr, {0, 10, 0}}));
}

}  // namespace
