#include <gtest/gtest.h>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "support/CaseName.h"
#include "tests/engine/nav/NavTestScene.h"

namespace {

using nav_test::Flat;
using nav_test::NavScene;

// Tests the agent's centre against a 4 x 4 m square around the origin and ignores height. The
// bounds are strict: x = 1.9, z = 0 is inside, x = 2, z = 0 is not.
bool InsideBlock(const glm::vec3& p) { return std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f; }

TEST(NavMeshAgent, WalksAroundTheObstacleToItsDestination) {
    NavScene s;
    auto* a = s.Agent({0.5f, 0.0f, -12.0f});
    ASSERT_TRUE(a->isOnNavMesh());
    const glm::vec3 goal{-0.5f, 0.0f, 12.0f};
    ASSERT_TRUE(a->SetDestination(goal));
    // The straight line is 1 m across and 24 m along, about 24.02 m, although the block stands in
    // its way.
    EXPECT_NEAR(a->remainingDistance(), 24.0f, 0.5f);  // before the first step: straight
    bool enteredBlock = false;
    const bool arrived = s.tw.StepUntil(
        [&] {
            // Collected with |= while walking, so a single frame inside the block is remembered; a
            // look at the end position would miss it.
            enteredBlock |= InsideBlock(a->transform()->position());
            return Flat(a->transform()->position(), goal) < 0.2f;
        },
        1500);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(enteredBlock);
    EXPECT_LT(a->remainingDistance(), 0.3f);
    // 24 m at 3 m/s plus the detour: well under 30 s (1500 frames of 0.02 s).
    EXPECT_LT(s.tw.world().time(), 12.0);
}

TEST(NavMeshAgent, TwoAgentsSentToOneSpotDoNotStack) {
    NavScene s;
    auto* a = s.Agent({-3.0f, 0.0f, -10.0f});
    auto* b = s.Agent({3.0f, 0.0f, -10.0f});
    const glm::vec3 goal{0.0f, 0.0f, -6.0f};
    a->SetDestination(goal);
    b->SetDestination(goal);
    // Larger than any distance these two can have, so the first step replaces it.
    float closest = 100.0f;
    for (int i = 0; i < 400; ++i) {
        s.tw.Step();
        closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
    }
    // Radii 0.5 + 0.5; the crowd resolves overlaps to within a few centimetres.
    EXPECT_GT(closest, 0.9f);
    // Only one agent can stand on the goal. With radii of 0.5 the other's centre stays about 1 m
    // off, so the sum cannot get near 0, and 2.5 leaves them room to settle.
    EXPECT_LT(Flat(a->transform()->position(), goal) + Flat(b->transform()->position(), goal), 2.5f);
}

TEST(NavMeshAgent, HeadOnAgentsInALanePassEachOther) {
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, -15.0f});
    auto* b = s.Agent({0.0f, 0.0f, 15.0f});
    a->SetDestination({0.0f, 0.0f, 15.0f});
    b->SetDestination({0.0f, 0.0f, -15.0f});
    float closest = 100.0f;
    // 800 frames are 16 s, enough for 48 m at 3 m/s, while each lane is 30 m long.
    for (int i = 0; i < 800; ++i) {
        s.tw.Step();
        closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
    }
    EXPECT_GT(closest, 0.9f);
    EXPECT_GT(a->transform()->position().z, 13.0f);
    EXPECT_LT(b->transform()->position().z, -13.0f);
}

TEST(NavMeshAgent, WarpMovesAtOnceAndClearsThePath) {
    NavScene s;
    auto* a = s.Agent({0.0f, 0.0f, -12.0f});
    a->SetDestination({0.0f, 0.0f, 12.0f});
    s.tw.Step(20);
    // Asserts real motion first, or the zero velocity after the warp would prove nothing.
    ASSERT_GT(glm::length(a->velocity()), 1.0f);

    ASSERT_TRUE(a->Warp({6.0f, 0.0f, 6.0f}));
    EXPECT_LT(Flat(a->transform()->position(), {6.0f, 0.0f, 6.0f}), 1e-3f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    // Stepping on shows that the old destination no longer pulls the agent away.
    s.tw.Step(20);
    EXPECT_LT(Flat(a->transform()->position(), {6.0f, 0.0f, 6.0f}), 1e-3f);

    // Far from any mesh: refused, nothing moves.
    EXPECT_FALSE(a->Warp({60.0f, 0.0f, 0.0f}));
    EXPECT_LT(Flat(a->transform()->position(), {6.0f, 0.0f, 6.0f}), 1e-3f);
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST(NavMeshAgent, StopBrakesAndKeepsTheDestinationForResume) {
    NavScene s(false);
    // The two numbers are speed and acceleration; the strong acceleration is what makes the short
    // braking time below possible.
    auto* a = s.Agent({0.0f, 0.0f, -15.0f}, 3.0f, 30.0f);
    const glm::vec3 goal{0.0f, 0.0f, 15.0f};
    a->SetDestination(goal);
    s.tw.Step(30);
    a->Stop();
    EXPECT_TRUE(a->isStopped());
    EXPECT_FALSE(a->hasPath());
    s.tw.Step(10);  // 0.2 s at 30 m/s^2 brakes 3 m/s
    EXPECT_LT(glm::length(a->velocity()), 0.05f);
    const glm::vec3 held = a->transform()->position();
    s.tw.Step(50);
    EXPECT_LT(Flat(a->transform()->position(), held), 0.01f);
    // hasPath() is false after Stop, but the destination is kept, so Resume needs no new
    // SetDestination.
    EXPECT_EQ(a->destination(), goal);

    a->Resume();
    EXPECT_TRUE(s.tw.StepUntil([&] { return Flat(a->transform()->position(), goal) < 0.2f; }, 1000));

    // Unlike Stop, this gives up the path for good, and the distance left reads as exactly 0.
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}

struct SpeedCase {
    float speed;
    float accel;
};
// googletest finds this by argument-dependent lookup and prints it for a failed case instead of
// the raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "speed " << c.speed << " accel " << c.accel; }
class NavMeshAgentSpeed : public ::testing::TestWithParam<SpeedCase> {};

// From rest the speed grows by `acceleration` per second until it meets `speed`:
// checked one step before and one step after the moment it gets there.
TEST_P(NavMeshAgentSpeed, AcceleratesUpToItsSpeed) {
    const SpeedCase c = GetParam();
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, -19.0f}, c.speed, c.accel);
    a->SetDestination({0.0f, 0.0f, 19.0f});
    const float reach = c.speed / c.accel;  // seconds
    const int before = static_cast<int>(std::floor(reach / 0.02f)) - 1;
    s.tw.Step(before);
    EXPECT_NEAR(glm::length(a->velocity()), c.accel * 0.02f * float(before), 0.02f);
    EXPECT_LT(glm::length(a->velocity()), c.speed - 0.01f);
    s.tw.Step(3);
    EXPECT_NEAR(glm::length(a->velocity()), c.speed, 0.01f);
    s.tw.Step(50);
    EXPECT_NEAR(glm::length(a->velocity()), c.speed, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Table, NavMeshAgentSpeed,
                         ::testing::Values(SpeedCase{3.0f, 6.0f}, SpeedCase{1.5f, 3.0f}, SpeedCase{5.0f, 20.0f}),
                         testing_support::NameFromPrintTo());

TEST(NavMeshAgent, ChangingSpeedWhileWalkingTakesEffect) {
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, -19.0f}, 4.0f, 100.0f);
    a->SetDestination({0.0f, 0.0f, 19.0f});
    s.tw.Step(20);
    a->SetSpeed(1.0f);
    // At 100 m/s^2 the drop from 4 to 1 m/s takes 0.03 s, which five steps (0.1 s) cover.
    s.tw.Step(5);
    EXPECT_NEAR(glm::length(a->velocity()), 1.0f, 0.01f);
}

TEST(NavMeshAgent, TimeScaleZeroFreezesAgents) {
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, -15.0f});
    a->SetDestination({0.0f, 0.0f, 15.0f});
    s.tw.Step(10);
    const glm::vec3 p = a->transform()->position();
    s.tw.world().SetTimeScale(0.0f);
    s.tw.Step(100);
    // An exact comparison: with time stopped the position may not drift at all.
    EXPECT_EQ(a->transform()->position(), p);
    // Half speed time: half the distance per real second.
    s.tw.world().SetTimeScale(0.5f);
    s.tw.Step(50);  // 1 s real, 0.5 s game at 3 m/s
    EXPECT_NEAR(a->transform()->position().z - p.z, 1.5f, 0.05f);
}

TEST(NavMeshAgent, TurnsTowardsItsMotionAtAngularSpeed) {
    NavScene s(false);
    auto* a = s.Agent({-5.0f, 0.0f, 0.0f});
    a->SetAngularSpeed(90.0f);
    a->SetDestination({5.0f, 0.0f, 0.0f});  // along +x; the agent faces +z
    s.tw.Step(5);                           // 0.1 s: at most 9 degrees
    glm::vec3 f = a->transform()->forward();
    // With x first, atan2 gives the turn from +z towards +x: 0 when facing +z, 90 when facing +x.
    const float turned = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_GT(turned, 5.0f);
    EXPECT_LE(turned, 9.0f + 1e-3f);
    // 1.2 s at 90 degrees per second allow 108 degrees, more than the rest of the quarter turn.
    s.tw.Step(60);
    f = a->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
}

// An agent under a parent that is moved and turned while it walks stays where
// the crowd has it and keeps facing its motion in the world.
TEST(NavMeshAgent, FollowsTheCrowdUnderAParentThatMovesAndTurns) {
    NavScene s(false);
    auto* holder = engine::GameObject::Create("Holder")->transform();
    holder->SetPosition({1.0f, 0.0f, 2.0f});
    auto* go = engine::GameObject::Create("Agent", holder);
    go->transform()->SetPosition({-5.0f, 0.0f, 0.0f});
    auto* a = go->AddComponent<engine::NavMeshAgent>();
    a->SetAngularSpeed(720.0f);
    ASSERT_TRUE(a->SetDestination({8.0f, 0.0f, 0.0f}));  // along +x
    s.tw.Step(30);
    holder->SetPosition({-2.0f, 0.0f, 3.0f});
    holder->SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)));
    s.tw.Step(1);
    EXPECT_LT(Flat(a->transform()->position(), a->nextPosition()), 1e-3f) << "placed in the parent's new frame";
    s.tw.Step(30);
    EXPECT_LT(Flat(a->transform()->position(), a->nextPosition()), 1e-3f);
    const glm::vec3 f = a->transform()->forward();
    const glm::vec3 motion = glm::normalize(a->desiredVelocity());
    EXPECT_GT(glm::dot(f, motion), 0.999f) << "faces its motion in the world, whatever the parent's turn";
}

TEST(NavMeshAgent, WrittenVelocityIsTheCurrentOne) {
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, 0.0f}, 3.0f, 1.0f);
    a->SetVelocity({0.0f, 0.0f, 2.0f});
    s.tw.Step();
    // Without a destination it brakes by 1 m/s^2: 2 - 0.02 after one step.
    EXPECT_NEAR(a->velocity().z, 1.98f, 1e-3f);
    EXPECT_NEAR(a->transform()->position().z, 1.98f * 0.02f, 1e-3f);
}

TEST(NavMeshAgent, MovedTransformContinuesFromTheNewPlace) {
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, -15.0f});
    const glm::vec3 goal{0.0f, 0.0f, 15.0f};
    a->SetDestination(goal);
    s.tw.Step(5);
    // Written to the transform and not through Warp, so the agent has to notice the move itself
    // and keep its destination.
    a->transform()->SetPosition({4.0f, 0.0f, 10.0f});
    s.tw.Step();
    // The margin covers the step it walks in the same frame, 0.06 m at 3 m/s.
    EXPECT_LT(Flat(a->transform()->position(), {4.0f, 0.0f, 10.0f}), 0.1f);
    EXPECT_TRUE(s.tw.StepUntil([&] { return Flat(a->transform()->position(), goal) < 0.2f; }, 500));
}

TEST(NavMeshAgent, DestroyedAgentLeavesTheCrowd) {
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, 0.0f});
    auto* b = s.Agent({0.0f, 0.0f, 3.0f});
    engine::Object::Destroy(a->gameObject());
    s.tw.Step();                             // gone at the end of this frame
    b->SetDestination({0.0f, 0.0f, -5.0f});  // straight through where a stood
    auto& nav = s.tw.world().Service<engine::NavigationWorld>();
    EXPECT_EQ(nav.agents().size(), 1u);
    // Nothing left on its way: b walks the straight line.
    s.tw.Step(150);
    // An agent still in the crowd at the origin would have made b swerve, which would show in x.
    EXPECT_LT(std::abs(b->transform()->position().x), 1e-3f);
}

TEST(NavMeshAgent, DestinationPastTheMeshEdgeWalksToTheNearestMeshPoint) {
    NavScene s(false);
    auto* a = s.Agent({0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(a->SetDestination({0.0f, 0.0f, 23.0f}));  // a wall point beyond the ground's end
    s.tw.Step(300);
    EXPECT_NEAR(a->transform()->position().z, 19.5f, 0.25f);
    // Measured to the mesh point it was sent to; the distance to z = 23 itself would still be
    // about 3.5 m.
    EXPECT_LT(a->remainingDistance(), 0.25f);
}

TEST(NavMeshAgent, AFullCrowdGrowsToItsLimitAndItsAgentsWalkOn) {
    engine::LogCapture log;
    testing_support::TestWorld tw;
    tw.world().BeginBuild();
    engine::GameObject::Create("Ground")->AddComponent<engine::NavMeshSource>()->size = {10.0f, 0.0f, 10.0f};
    auto* surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
    // Room for one agent at first and for two at most, so the second agent forces the crowd to
    // grow and the third meets the limit. Both are set before EndBuild, ahead of any agent.
    surface->maxAgents = 1;
    surface->agentLimit = 2;
    tw.world().EndBuild();
    auto* first = engine::GameObject::Create("A")->AddComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(first->SetDestination({3.0f, 0.0f, 3.0f}));
    tw.Step(10);
    const glm::vec3 before = first->transform()->position();
    auto* second = engine::GameObject::Create("B")->AddComponent<engine::NavMeshAgent>();
    second->transform()->SetPosition({-3.0f, 0.0f, -3.0f});
    EXPECT_TRUE(second->Warp({-3.0f, 0.0f, -3.0f}));
    // The grown size is written back to the surface's own field.
    EXPECT_EQ(surface->maxAgents, 2);
    EXPECT_TRUE(first->isOnNavMesh());
    EXPECT_LT(glm::distance(first->transform()->position(), before), 0.01f) << "moved over where it stood";
    tw.Step(300);
    EXPECT_LT(glm::distance(first->transform()->position(), glm::vec3(3.0f, 0.0f, 3.0f)), 0.3f)
        << "kept its destination";
    // Beyond the limit an agent is refused, and the log says so.
    auto* third = engine::GameObject::Create("C")->AddComponent<engine::NavMeshAgent>();
    EXPECT_FALSE(third->isOnNavMesh());
    EXPECT_TRUE(log.Contains("is full"));
    // The place frees up when the first one goes.
    engine::Object::DestroyImmediate(first->gameObject());
    // A warp also brings in an agent that was refused when it was created.
    EXPECT_TRUE(third->Warp({1.0f, 0.0f, 1.0f}));
}

// With no surface in the world, each call has to answer false and leave the agent usable for the
// next one.
TEST(NavMeshAgent, AgentWithoutMeshRefusesDestination) {
    testing_support::TestWorld tw;
    auto* a = engine::GameObject::Create("Lost")->AddComponent<engine::NavMeshAgent>();
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(a->Warp({1.0f, 0.0f, 1.0f}));
}

// A crowd updated less often than every frame (crowdInterval) still steers
// round obstacles and other agents, and its walking agents' transforms move on
// every frame in between, without a jump when the next update lands.
struct IntervalCase {
    // Becomes part of the test's name, so it must be unique and hold only characters googletest
    // allows there.
    const char* name;
    float interval;         // seconds; the test world steps 0.02 s
    size_t intervalAgents;  // the interval holds above this many agents
    bool skipsUpdates;      // the crowd is expected to rest on some frames
};
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class NavCrowdInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(NavCrowdInterval, AgentsStillAvoidAndMoveSmoothlyEveryFrame) {
    NavScene s;
    auto& navigation = s.tw.world().Service<engine::NavigationWorld>();
    navigation.crowdInterval = GetParam().interval;
    navigation.crowdIntervalAgents = GetParam().intervalAgents;
    auto* a = s.Agent({0.5f, 0.0f, -12.0f});
    auto* b = s.Agent({-0.5f, 0.0f, 12.0f});
    const glm::vec3 goalA{-0.5f, 0.0f, 12.0f}, goalB{0.5f, 0.0f, -12.0f};
    ASSERT_TRUE(a->SetDestination(goalA));
    ASSERT_TRUE(b->SetDestination(goalB));
    bool enteredBlock = false;
    float closest = 100.0f, longestStride = 0.0f;
    int stillFrames = 0, restingCrowdFrames = 0;
    // Two positions are followed: the transform, which has to move every frame, and
    // nextPosition(), which rests while the crowd is not updated.
    glm::vec3 last = a->transform()->position(), lastCrowd = a->nextPosition();
    const bool arrived = s.tw.StepUntil(
        [&] {
            const glm::vec3 p = a->transform()->position();
            enteredBlock |= InsideBlock(p) || InsideBlock(b->transform()->position());
            closest = std::min(closest, Flat(p, b->transform()->position()));
            const float stride = Flat(p, last);
            // Under way (this agent accelerates at once, so its start and stop jump by design).
            if (Flat(p, goalA) > 1.0f && s.tw.world().time() > 0.5) {
                longestStride = std::max(longestStride, stride);
                if (stride < 1e-4f) ++stillFrames;
                if (Flat(a->nextPosition(), lastCrowd) < 1e-6f) ++restingCrowdFrames;
            }
            // Updated outside the condition, so the first stride measured after 0.5 s spans one
            // frame and not the whole start.
            lastCrowd = a->nextPosition();
            last = p;
            return Flat(p, goalA) < 0.2f && Flat(b->transform()->position(), goalB) < 0.2f;
        },
        1500);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(enteredBlock);
    EXPECT_GT(closest, 0.85f) << "radii 0.5 + 0.5";
    EXPECT_EQ(stillFrames, 0) << "a walking agent stood still on frames between crowd updates";
    // 3 m/s for 0.02 s is 6 cm; a catch-up jump at an update would be longer.
    EXPECT_LT(longestStride, 0.09f);
    // Checks both ways, so a case cannot pass smoothly just because its interval was ignored.
    if (GetParam().skipsUpdates) EXPECT_GT(restingCrowdFrames, 0);
    else EXPECT_EQ(restingCrowdFrames, 0) << "the crowd is updated every frame";
}

// In a crowd large enough to rest its still agents, a stopped agent that came
// to rest stands as an obstacle: a walker sent through its spot goes round it
// without overlapping it or shoving it, and it walks again when resumed. In a
// crowd too small (or not lean) it stays in the update.
struct RestCase {
    const char* name;
    bool lean;
    size_t intervalAgents;
    bool rests;
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class NavStillAgents : public ::testing::TestWithParam<RestCase> {};

TEST_P(NavStillAgents, AStoppedAgentAtRestIsAStillObstacleUntilResumed) {
    NavScene s(false);
    auto& navigation = s.tw.world().Service<engine::NavigationWorld>();
    navigation.leanLargeCrowd = GetParam().lean;
    navigation.crowdIntervalAgents = GetParam().intervalAgents;
    auto* still = s.Agent({0.0f, 0.0f, 0.0f});
    auto* walker = s.Agent({0.0f, 0.0f, -6.0f});
    ASSERT_TRUE(still->SetDestination({0.0f, 0.0f, 8.0f}));
    s.tw.Step(5);
    still->Stop();
    s.tw.Step(20);
    EXPECT_EQ(still->isResting(), GetParam().rests);
    const glm::vec3 stood = still->transform()->position();

    const glm::vec3 goal{0.0f, 0.0f, 6.0f};
    ASSERT_TRUE(walker->SetDestination(goal));
    float closest = 100.0f;
    for (int i = 0; i < 300; ++i) {
        s.tw.Step();
        closest = std::min(closest, Flat(walker->transform()->position(), still->transform()->position()));
    }
    EXPECT_LT(Flat(walker->transform()->position(), goal), 0.3f);
    EXPECT_GT(closest, 0.9f) << "radii 0.5 + 0.5";
    if (GetParam().rests) {
        EXPECT_EQ(still->transform()->position(), stood) << "a resting agent was moved";
        EXPECT_EQ(still->velocity(), glm::vec3(0.0f));
    }

    still->Resume();
    s.tw.Step(60);
    EXPECT_FALSE(still->isResting());
    EXPECT_GT(still->transform()->position().z, stood.z + 1.0f) << "the resumed agent walks on";
}

// In a lean large crowd, walkers of one avoidance group side by side need not
// steer round each other, yet stay apart; two groups meeting head on still
// steer round each other and pass without walking through anyone.
TEST(NavLeanCrowd, GroupsWalkTogetherApartAndPassEachOther) {
    NavScene s(false);
    auto& navigation = s.tw.world().Service<engine::NavigationWorld>();
    navigation.leanLargeCrowd = true;
    navigation.crowdIntervalAgents = 1;
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<glm::vec3> goals;
    for (int i = 0; i < 6; ++i) {
        const bool up = i < 3;
        const float x = float(i % 3) - 1.0f;
        engine::NavMeshAgent* a = s.Agent({x * 1.1f, 0.0f, up ? -12.0f : 12.0f});
        a->avoidanceGroup = up ? 1 : 2;
        goals.push_back({x * 1.1f, 0.0f, up ? 12.0f : -12.0f});
        ASSERT_TRUE(a->SetDestination(goals.back()));
        agents.push_back(a);
    }
    float closest = 100.0f;
    const bool arrived = s.tw.StepUntil(
        [&] {
            bool all = true;
            for (size_t i = 0; i < agents.size(); ++i) {
                const glm::vec3 p = agents[i]->transform()->position();
                all = all && Flat(p, goals[i]) < 0.5f;
                for (size_t j = i + 1; j < agents.size(); ++j)
                    closest = std::min(closest, Flat(p, agents[j]->transform()->position()));
            }
            return all;
        },
        1500);
    EXPECT_TRUE(arrived);
    EXPECT_GT(closest, 0.85f) << "radii 0.5 + 0.5";
}

INSTANTIATE_TEST_SUITE_P(Rests, NavStillAgents,
                         ::testing::Values(RestCase{"LargeCrowd", true, 1, true},
                                           RestCase{"SmallCrowd", true, 2, false},
                                           RestCase{"NotLean", false, 1, false}),
                         [](const ::testing::TestParamInfo<RestCase>& i) { return std::string(i.param.name); });

// Two agents walk in every case. Two is above a limit of 1, so EveryThirdFrame rests between
// updates; it is not above 2, so SmallCrowdEveryFrame ignores the same 0.06 s. At 0.02 s a step,
// 0.04 s is two frames and 0.06 s three.
INSTANTIATE_TEST_SUITE_P(Intervals, NavCrowdInterval,
                         ::testing::Values(IntervalCase{"EveryFrame", 0.0f, 0, false},
                                           IntervalCase{"EveryOtherFrame", 0.04f, 0, true},
                                           IntervalCase{"EveryThirdFrame", 0.06f, 1, true},
                                           IntervalCase{"SmallCrowdEveryFrame", 0.06f, 2, false}),
                         [](const ::testing::TestParamInfo<IntervalCase>& i) { return std::string(i.param.name); });

}  // namespace
