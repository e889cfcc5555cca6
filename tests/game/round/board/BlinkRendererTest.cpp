/*
 * Checks that a blink paints a unit white for about 0.1 s and then gives the renderer its own look
 * back. The fixture sets a highlight value in the renderer's property block before the blinker is
 * added, and the tests read that block back to see both the flash and the restored value. Time
 * moves only through the world's steps, so the flash length is counted in 0.01 s frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/round/board/BlinkRenderer.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace gumbrawl;

struct Blink : ::testing::Test {
    testing_support::TestWorld tw{0.01f};
    MeshRenderer* body = nullptr;
    BlinkRenderer* blinker = nullptr;
    void SetUp() override {
        tw.world().BeginBuild();
        auto* go = GameObject::Create("Unit");
        body = go->AddComponent<MeshRenderer>();
        body->mesh = Primitives::Sphere();
        body->sharedMaterials = {std::make_shared<Material>(Shader::Toon())};
        MaterialPropertyBlock own;
        own.SetFloat("_HighlightAmount", 0.5f);
        body->SetPropertyBlock(own);
        blinker = go->AddComponent<BlinkRenderer>();
        blinker->_defaultRenderer = body;
        tw.world().EndBuild();
    }
    // White means all three colours at once, so a half-applied flash does not count.
    bool White() const {
        MaterialPropertyBlock b;
        body->GetPropertyBlock(b);
        return b.GetColor("_StartColor") == Color(1) && b.GetColor("_EndColor") == Color(1) &&
               b.GetColor("_FresnelColor") == Color(1);
    }
    float Highlight() const {
        MaterialPropertyBlock b;
        body->GetPropertyBlock(b);
        return b.GetFloat("_HighlightAmount");
    }
};

TEST_F(Blink, TwoBlinksCloseTogetherGiveOneFlashOfItsTime) {
    EXPECT_FALSE(White());
    EXPECT_FLOAT_EQ(Highlight(), 0.5f) << "the renderer's own block is kept";
    blinker->Blink();
    EXPECT_TRUE(White());
    tw.StepWith(0.01f, 5);
    // Had this call restarted the flash, it would last until 0.15 s and the check at 0.11 s would
    // still see white.
    blinker->Blink();       // ignored: neither restarts nor extends
    tw.StepWith(0.01f, 4);  // 0.09 s
    EXPECT_TRUE(White());
    tw.StepWith(0.01f, 2);  // 0.11 s
    EXPECT_FALSE(White());
    EXPECT_FLOAT_EQ(Highlight(), 0.5f);
    blinker->Blink();
    EXPECT_TRUE(White()) << "a new flash after the first ended";
}

TEST_F(Blink, InactiveObjectDoesNotFlashAndReenableRestores) {
    blinker->Blink();
    blinker->gameObject()->SetActive(false);
    // Switching the object off ends the flash early; it does not resume when the object comes
    // back.
    blinker->gameObject()->SetActive(true);
    EXPECT_FALSE(White()) << "enabling re-applies the renderer's own block";
    EXPECT_FALSE(blinker->IsBlinking());
    blinker->gameObject()->SetActive(false);
    blinker->Blink();
    EXPECT_FALSE(blinker->IsBlinking());
}

}  // namespace
