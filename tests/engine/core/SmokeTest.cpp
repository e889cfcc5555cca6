/*
 * Takes one component from Awake to OnDestroy and runs a routine and an awaited task beside it in
 * the same world. The callbacks write to a log that is read at the end, so their order is checked
 * too.
 */
#include <gtest/gtest.h>
#include "engine/core/World.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Task.h"
using namespace engine;
namespace {
struct Counter : Behaviour {
  std::vector<std::string>* log;
  void Awake() override { log->push_back("Awake"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void Start() override { log->push_back("Start"); }
  void Update() override { log->push_back("Update"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void OnDestroy() override { log->push_back("OnDestroy"); }
};
Routine Ticks(int* n) { while (true) { ++*n; co_await NextFrame{}; } }
Task<int> Later(double s) { co_await WaitForSeconds(s); co_return 7; }
Task<> Chain(int* out) { int v = co_await Later(0.5); *out = v; }
}
TEST(Smoke, Basics) {
  World w;
  std::vector<std::string> log;
  w.BeginBuild();
  auto* go = GameObject::Create("a");
  // log has no default and every callback dereferences it, so it is set before EndBuild.
  auto* c = go->AddComponent<Counter>(); c->log = &log;
  w.EndBuild();
  w.Step(0.1f);
  Ref<Counter> r(c);
  int n = 0;
  c->StartRoutine(Ticks(&n));
  EXPECT_EQ(n, 1);
  w.Step(0.1f); EXPECT_EQ(n, 2);
  int out = 0;
  Chain(&out).Forget();
  // Ten steps of 0.1 s make 1 s, which covers the 0.5 s wait in Later.
  for (int i = 0; i < 10; ++i) w.Step(0.1f);
  EXPECT_EQ(out, 7);
  Object::Destroy(go);
  EXPECT_TRUE(r);
  w.Step(0.1f);
  EXPECT_FALSE(r);
  int before = n; w.Step(0.1f); EXPECT_EQ(n, before);
  std::string all; for (auto& s : log) all += s + " ";
  EXPECT_EQ(all.substr(0, 30), "Awake OnEnable Start Update Up");
  EXPECT_EQ(log.back(), "OnDestroy");
}
