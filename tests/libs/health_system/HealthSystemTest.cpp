/*
 * Drives a health component through hits, heals, maximum changes and timed regeneration, and
 * checks both its state and the events it raises. The fixture turns callbacks into short texts in
 * one list, so a test can compare the exact order of the listeners. Small damage sources, healers
 * and handlers feed in chosen numbers, and a handler may rescale an amount before it is applied.
 * The regeneration tests start from a wounded component and step the clock across the edges of the
 * delay and of the run.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "libs/health_system/HealthSystem.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

using namespace Tovik::HealthSystem;

struct Causer : IDamaging {
    explicit Causer(float d) : damage(d) {}
    float damage;
    float Damage() const override { return damage; }
};
struct Healer : IHealer {
    explicit Healer(float h) : amount(h) {}
    float amount;
    float HealAmount() const override { return amount; }
};
// Logs its priority on each preprocess call and scales the amount; a negative factor turns damage
// into healing and the reverse. The order vector may be null and is not owned, so it has to
// outlive the calls.
struct Handler : IHealthChangeHandler {
    Handler(int p, std::vector<int>* order, float factor = 1.0f) : priority(p), order(order), factor(factor) {}
    int priority;
    std::vector<int>* order;
    float factor;
    int Priority() const override { return priority; }
    float PreprocessDamage(IDamaging*, HealthSystem*, float amt) override {
        if (order) order->push_back(priority);
        return amt * factor;
    }
    float PreprocessHeal(IHealer*, HealthSystem*, float amt) override {
        if (order) order->push_back(priority);
        return amt * factor;
    }
};
// A handler that is a scene object: skipped once destroyed.
struct ArmourComponent : engine::Component, IHealthChangeHandler {
    int Priority() const override { return 0; }
    float PreprocessDamage(IDamaging*, HealthSystem*, float amt) override { return amt * 0.5f; }
    float PreprocessHeal(IHealer*, HealthSystem*, float amt) override { return amt; }
};

class HealthSystemTest : public ::testing::Test {
protected:
    // Amounts are cut to whole numbers in the texts, so 99.99 is logged as 99.
    void SetUp() override {
        go = engine::GameObject::Create("Unit");
        hs = go->AddComponent<HealthSystem>();
        hs->Initialize(HealthConfig{100.0f, false, 0.0f, 0.0f});
        hs->onDamage().AddListener(
            [this](DamageArgs& a) { events.push_back("editorDamage:" + std::to_string(int(a.Damage))); });
        hs->OnDamageApplied.Add([this](DamageArgs& a) { events.push_back("damage:" + std::to_string(int(a.Damage))); });
        hs->onDeath().AddListener([this](DamageArgs&) { events.push_back("editorDeath"); });
        hs->OnDeath.Add([this](DamageArgs&) { events.push_back("death"); });
        hs->onHeal().AddListener(
            [this](HealArgs& a) { events.push_back("editorHeal:" + std::to_string(int(a.HealAmount))); });
        hs->OnHealed.Add([this](HealArgs& a) { events.push_back("heal:" + std::to_string(int(a.HealAmount))); });
        // The event is static and outlives the fixture, while the lambda holds this. TearDown must
        // remove it with the token, or a hit in a later test would call into a destroyed fixture.
        globalToken = HealthSystem::OnDamageAppliedGlobal.Add([this](DamageArgs&) { events.push_back("global"); });
    }
    void TearDown() override { HealthSystem::OnDamageAppliedGlobal.Remove(globalToken); }

    testing_support::TestWorld tw;
    engine::GameObject* go = nullptr;
    HealthSystem* hs = nullptr;
    std::vector<std::string> events;
    engine::EventToken globalToken = 0;
};

TEST_F(HealthSystemTest, OverkillRemovesWhatWasLeftThenDiesOnce) {
    Causer big(60.0f);
    hs->TakeDamage(&big);
    EXPECT_FLOAT_EQ(hs->Health(), 40.0f);
    // Only 40 of the 60 can be taken, and 40 is also what the listeners are told. The death events
    // come after the damage events of the same hit.
    hs->TakeDamage(&big);
    EXPECT_FLOAT_EQ(hs->Health(), 0.0f);
    EXPECT_FALSE(hs->IsAlive());
    const std::vector<std::string> expected{"editorDamage:60", "damage:60", "global",      "editorDamage:40",
                                            "damage:40",       "global",    "editorDeath", "death"};
    EXPECT_EQ(events, expected);
    // A dead component ignores hits and heals.
    events.clear();
    Healer h(10.0f);
    hs->TakeDamage(&big);
    hs->Heal(&h);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(hs->Health(), 0.0f);
}

// A damage listener that strikes again from inside the hit: the inner, lethal
// hit announces the death; the outer one, which left health above 0, does not.
TEST_F(HealthSystemTest, AStrikeFromInsideADamageListenerIsTheOnlyOneToAnnounceTheDeath) {
    Causer first(30.0f), lethal(80.0f);
    bool struck = false;
    hs->OnDamageApplied.Add([&](DamageArgs&) {
        // The nested TakeDamage raises this same event, so the flag is set before striking and
        // lets just one inner strike through. The first hit leaves 70, hence the 80 is cut to 70,
        // and that is the number the death carries.
        if (std::exchange(struck, true)) return;
        hs->TakeDamage(&lethal);
    });
    std::vector<float> deaths;
    hs->OnDeath.Add([&](DamageArgs& a) { deaths.push_back(a.Damage); });
    hs->TakeDamage(&first);
    EXPECT_EQ(deaths, std::vector<float>{70.0f}) << "once, with the killing hit's own damage";
    EXPECT_FALSE(hs->IsAlive());
    EXPECT_FLOAT_EQ(hs->Health(), 0.0f);
}

struct LethalCase {
    float damage;
    bool alive;
};
void PrintTo(const LethalCase& c, std::ostream* os) { *os << "damage " << c.damage; }
class HealthSystemLethal : public HealthSystemTest, public ::testing::WithParamInterface<LethalCase> {};
TEST_P(HealthSystemLethal, AliveOnlyWhileSomethingIsLeft) {
    Causer c(GetParam().damage);
    hs->TakeDamage(&c);
    EXPECT_EQ(hs->IsAlive(), GetParam().alive);
    EXPECT_EQ(std::count(events.begin(), events.end(), "death"), GetParam().alive ? 0 : 1);
}
// Just below, at and just above the full 100: with 0.01 left the component is alive, at exactly 0
// it is dead.
INSTANTIATE_TEST_SUITE_P(Boundary, HealthSystemLethal,
                         ::testing::Values(LethalCase{99.99f, true}, LethalCase{100.0f, false},
                                           LethalCase{100.01f, false}),
                         testing_support::NameFromPrintTo());

TEST_F(HealthSystemTest, RefusedHitsFireNothing) {
    Causer c(10.0f);
    hs->TakeDamage(nullptr);
    hs->SetCanBeDamaged(false);
    hs->TakeDamage(&c);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(hs->Health(), 100.0f);
    hs->SetCanBeDamaged(true);
    hs->TakeDamage(&c);
    EXPECT_FLOAT_EQ(hs->Health(), 90.0f);
}

// God mode does not refuse the hit: the damage listeners still run, with an amount of 0, so health
// stays at 100 and no death follows.
TEST_F(HealthSystemTest, GodModeReportsZeroAndNeverDies) {
    hs->SetGod(true);
    Causer c(500.0f);
    hs->TakeDamage(&c);
    hs->TakeDamage(&c);
    EXPECT_FLOAT_EQ(hs->Health(), 100.0f);
    EXPECT_TRUE(hs->IsAlive());
    const std::vector<std::string> expected{"editorDamage:0", "damage:0", "global",
                                            "editorDamage:0", "damage:0", "global"};
    EXPECT_EQ(events, expected);
}

// No time is stepped here, so IsRegenerating is already true during the delay, even with health at
// its maximum.
TEST_F(HealthSystemTest, GodModeHitStillRestartsRegeneration) {
    hs->Initialize(HealthConfig{100.0f, true, 1.0f, 1.0f});
    hs->SetGod(true);
    Causer c(10.0f);
    hs->TakeDamage(&c);
    EXPECT_TRUE(hs->IsRegenerating());
}

TEST_F(HealthSystemTest, NegativeDamageFromAHandlerHealsUpToTheMaximum) {
    Causer c(30.0f);
    hs->TakeDamage(&c);  // 70
    events.clear();
    // 25 * -2 = -50 would lift 70 to 120. Just 30 is missing, so -30 is reported, through the
    // damage events and not the heal ones.
    Handler invert(0, nullptr, -2.0f);
    hs->AddHandler(&invert);
    Causer c2(25.0f);
    hs->TakeDamage(&c2);  // -50: up to 100 only
    EXPECT_FLOAT_EQ(hs->Health(), 100.0f);
    const std::vector<std::string> expected{"editorDamage:-30", "damage:-30", "global"};
    EXPECT_EQ(events, expected);
}

TEST_F(HealthSystemTest, HandlersRunByAscendingPriorityWhateverTheAddOrder) {
    // Either add order must give -1 before 5, once for the hit and once for the heal. The two
    // amounts cancel out, so the second pass starts at 100 again.
    for (bool reversed : {false, true}) {
        std::vector<int> order;
        Handler high(5, &order), low(-1, &order);
        if (reversed) {
            hs->AddHandler(&low);
            hs->AddHandler(&high);
        } else {
            hs->AddHandler(&high);
            hs->AddHandler(&low);
        }
        hs->AddHandler(nullptr);
        Causer c(1.0f);
        hs->TakeDamage(&c);
        Healer h(1.0f);
        hs->Heal(&h);
        EXPECT_EQ(order, (std::vector<int>{-1, 5, -1, 5}));
        // The component keeps pointers to these locals, so they have to leave its list before the
        // pass ends and destroys them.
        hs->RemoveHandler(&high);
        hs->RemoveHandler(&low);
        hs->RemoveHandler(nullptr);
        EXPECT_TRUE(hs->HealthHandlers().empty());
    }
}

TEST_F(HealthSystemTest, DestroyedHandlerObjectIsSkipped) {
    auto* armour = engine::GameObject::Create("Armour")->AddComponent<ArmourComponent>();
    hs->AddHandler(armour);
    Causer c(20.0f);
    hs->TakeDamage(&c);
    EXPECT_FLOAT_EQ(hs->Health(), 90.0f);
    // No RemoveHandler call is made. The first hit was halved to 10; with the armour gone the next
    // one takes the full 20, from 90 to 70.
    engine::Object::DestroyImmediate(armour->gameObject());
    hs->TakeDamage(&c);
    EXPECT_FLOAT_EQ(hs->Health(), 70.0f);
}

TEST_F(HealthSystemTest, HandlerExceptionLeavesHealthAsItWas) {
    struct Thrower : IHealthChangeHandler {
        int Priority() const override { return 0; }
        float PreprocessDamage(IDamaging*, HealthSystem*, float) override { throw std::runtime_error("armour broke"); }
        float PreprocessHeal(IHealer*, HealthSystem*, float a) override { return a; }
    } thrower;
    // Handlers run before health is written and before listeners are told, so a throw passes out
    // of TakeDamage with nothing changed.
    hs->AddHandler(&thrower);
    Causer c(20.0f);
    EXPECT_THROW(hs->TakeDamage(&c), std::runtime_error);
    EXPECT_FLOAT_EQ(hs->Health(), 100.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(HealthSystemTest, HealClampsAndNeverKills) {
    Causer c(50.0f);
    hs->TakeDamage(&c);
    events.clear();
    Healer h(80.0f);
    hs->Heal(&h);
    EXPECT_FLOAT_EQ(hs->Health(), 100.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"editorHeal:50", "heal:50"}));
    // 80 * -10 = -800 drives health down to 0 through Heal. Heal does not declare a death, so the
    // component is alive with no health left.
    Handler poison(0, nullptr, -10.0f);
    hs->AddHandler(&poison);
    hs->Heal(&h);
    EXPECT_FLOAT_EQ(hs->Health(), 0.0f);
    EXPECT_TRUE(hs->IsAlive());
    EXPECT_FALSE(hs->IsRegenerating());
}

struct MaxCase {
    float startMax, damage, newMax;
    HealthChange mode;
    float health;
};
void PrintTo(const MaxCase& c, std::ostream* os) {
    *os << "max " << c.startMax << " hit " << c.damage << " to " << c.newMax
        << (c.mode == HealthChange::KeepPercentage ? " keep percentage" : " keep absolute");
}
class HealthSystemMax : public HealthSystemTest, public ::testing::WithParamInterface<MaxCase> {};
TEST_P(HealthSystemMax, ChangeMaxHealthKeepsWhatItSays) {
    const MaxCase m = GetParam();
    hs->Initialize(HealthConfig{m.startMax, false, 0, 0});
    Causer c(m.damage);
    // The hit has to come before god mode, which would turn it into 0. The row without a maximum
    // skips it.
    if (m.damage > 0) hs->TakeDamage(&c);
    hs->SetGod(true);  // does not block a maximum change
    int changed = 0;
    hs->OnMaxHealthChanged.Add([&](HealthSystem* s) { changed += s == hs; });
    hs->ChangeMaxHealth(m.newMax, m.mode);
    EXPECT_FLOAT_EQ(hs->MaxHealth(), m.newMax);
    EXPECT_FALSE(std::isnan(hs->Health()));
    EXPECT_FLOAT_EQ(hs->Health(), m.health);
    EXPECT_EQ(changed, 1);
    // The change touches the running maximum only; the configured one keeps its start value.
    EXPECT_FLOAT_EQ(hs->Config().MaxHealth, m.startMax);
}
// By percentage, 50 of 100 becomes 100 of 200, or 10 of 20. By absolute value, 150 of 200 is cut
// to the new maximum of 100, while 50 fits under 200 and stays.
INSTANTIATE_TEST_SUITE_P(Table, HealthSystemMax,
                         ::testing::Values(MaxCase{100, 50, 200, HealthChange::KeepPercentage, 100},
                                           MaxCase{200, 50, 100, HealthChange::KeepAbsolute, 100},
                                           MaxCase{100, 50, 200, HealthChange::KeepAbsolute, 50},
                                           MaxCase{100, 50, 20, HealthChange::KeepPercentage, 10},
                                           // No old maximum: the health is kept and clamped, no NaN.
                                           MaxCase{0, 0, 100, HealthChange::KeepPercentage, 0}),
                         testing_support::NameFromPrintTo());

TEST_F(HealthSystemTest, OldMaximumZeroKeepsHealthClampedToTheNewMaximum) {
    hs->ChangeMaxHealth(0.0f, HealthChange::KeepAbsolute);  // 0 of 0
    hs->ChangeMaxHealth(50.0f, HealthChange::KeepPercentage);
    EXPECT_FLOAT_EQ(hs->Health(), 0.0f);
    EXPECT_FLOAT_EQ(hs->MaxHealth(), 50.0f);
}

TEST_F(HealthSystemTest, InitializeRevivesSilently) {
    Causer c(200.0f);
    hs->TakeDamage(&c);
    ASSERT_FALSE(hs->IsAlive());
    events.clear();
    // Initialize can be used again on a dead component: it is alive at the new full 80, and the
    // second argument becomes its owner.
    hs->Initialize(HealthConfig{80.0f, false, 0, 0}, go->transform());
    EXPECT_TRUE(hs->IsAlive());
    EXPECT_FLOAT_EQ(hs->Health(), 80.0f);
    EXPECT_EQ(hs->Owner(), go->transform());
    EXPECT_TRUE(events.empty());
}

TEST_F(HealthSystemTest, GlobalEventsSeeEveryComponent) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<HealthSystem>();
    other->Initialize(HealthConfig{10.0f, false, 0, 0});
    std::vector<HealthSystem*> damaged, healed;
    auto d = HealthSystem::OnDamageAppliedGlobal.Add([&](DamageArgs& a) { damaged.push_back(a.Damaged); });
    auto h = HealthSystem::OnHealAppliedGlobal.Add([&](HealArgs& a) { healed.push_back(a.Healed); });
    Causer c(5.0f);
    Healer heal(1.0f);
    hs->TakeDamage(&c);
    other->TakeDamage(&c);
    other->Heal(&heal);
    // The listeners write to locals by reference, so they must leave the static events before
    // those vectors go out of scope.
    HealthSystem::OnDamageAppliedGlobal.Remove(d);
    HealthSystem::OnHealAppliedGlobal.Remove(h);
    EXPECT_EQ(damaged, (std::vector<HealthSystem*>{hs, other}));
    EXPECT_EQ(healed, (std::vector<HealthSystem*>{other}));
}

TEST_F(HealthSystemTest, CustomArgumentIsSharedByTheListenersOfOneHit) {
    int seen = 0;
    // Added first, so it runs first and replaces the string given to TakeDamage. Were the string
    // still there, any_cast<int> would throw std::bad_any_cast.
    hs->OnDamageApplied.Add([&](DamageArgs& a) { a.CustomArgument = 7; });
    hs->OnDamageApplied.Add([&](DamageArgs& a) { seen = std::any_cast<int>(a.CustomArgument); });
    Causer c(1.0f);
    hs->TakeDamage(&c, std::string("first"));
    EXPECT_EQ(seen, 7);
}

// Regeneration: delay 1 s, then from the start health to the configured maximum in 1 s.
class HealthSystemRegen : public HealthSystemTest {
protected:
    // The base SetUp creates hs, so it goes first. The hit after the new config leaves 50 and
    // starts the delay at time 0; clearing the list drops that hit's events.
    void SetUp() override {
        HealthSystemTest::SetUp();
        hs->Initialize(HealthConfig{100.0f, true, 1.0f, 1.0f});
        Causer c(50.0f);
        hs->TakeDamage(&c);
        events.clear();
    }
    // Searching with rfind at position 0 tests for a prefix. The editorHeal entries do not match,
    // so each heal counts once.
    int Heals() const {
        return int(
            std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("heal:", 0) == 0; }));
    }
};

TEST_F(HealthSystemRegen, StartsAfterTheDelayAndStopsPastTheEnd) {
    tw.StepWith(0.99f);
    EXPECT_EQ(Heals(), 0);
    tw.StepWith(0.02f);  // 1.01 s: the first step heals 0
    EXPECT_EQ(Heals(), 1);
    EXPECT_FLOAT_EQ(hs->Health(), 50.0f);
    // Progress counts from the first healing step, not from the end of the delay: 50 + 50 * 0.5 =
    // 75, and later 50 + 50 * 0.99 = 99.5.
    tw.StepWith(0.5f);  // t = 0.5
    EXPECT_NEAR(hs->Health(), 75.0f, 1e-3f);
    tw.StepWith(0.49f);  // t = 0.99
    EXPECT_NEAR(hs->Health(), 99.5f, 1e-3f);
    const int heals = Heals();
    tw.StepWith(0.02f);  // t = 1.01: ends without a further heal, a little short
    EXPECT_EQ(Heals(), heals);
    EXPECT_NEAR(hs->Health(), 99.5f, 1e-3f);
    EXPECT_FALSE(hs->IsRegenerating());
}

// The first hit alone would begin healing at 1.0 s; the second moves that to 1.5 s. The run then
// starts from 40, so a quarter of it gives 40 + 60 * 0.25 = 55.
TEST_F(HealthSystemRegen, ALaterHitRestartsTheDelay) {
    tw.StepWith(0.5f);
    Causer c(10.0f);
    hs->TakeDamage(&c);  // 40 left, delay counts from 0.5 s
    events.clear();
    tw.StepWith(0.51f);  // 1.01 s
    EXPECT_EQ(Heals(), 0);
    tw.StepWith(0.48f);  // 1.49 s
    EXPECT_EQ(Heals(), 0);
    tw.StepWith(0.02f);  // 1.51 s
    EXPECT_EQ(Heals(), 1);
    tw.StepWith(0.25f);
    EXPECT_NEAR(hs->Health(), 55.0f, 1e-3f);
}

TEST_F(HealthSystemRegen, FrozenTimeHoldsRegeneration) {
    tw.world().SetTimeScale(0.0f);
    tw.StepWith(5.0f);
    EXPECT_EQ(Heals(), 0);
    tw.world().SetTimeScale(1.0f);
    tw.StepWith(1.01f);
    EXPECT_EQ(Heals(), 1);
}

TEST_F(HealthSystemRegen, ZeroRegenerationTimeEndsAfterItsFirstStep) {
    hs->Initialize(HealthConfig{100.0f, true, 0.5f, 0.0f});
    Causer c(10.0f);
    hs->TakeDamage(&c);
    events.clear();
    tw.StepWith(0.51f);
    EXPECT_EQ(Heals(), 1);
    // Three more steps of 0.1 s add no heal, as a run of no length is over after its first step.
    tw.StepWith(0.1f, 3);
    EXPECT_EQ(Heals(), 1);
    EXPECT_FALSE(hs->IsRegenerating());
}

}  // namespace
