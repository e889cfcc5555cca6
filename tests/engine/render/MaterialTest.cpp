/*
 * Checks when a renderer draws the shared material itself and when it draws a private copy. A
 * fixture gives renderers one common material, and the tests then reach it by three routes:
 * material() or materials(), which detach a copy, a property block, which overrides values without
 * one, and direct edits to the shared object. drawMaterials() shows which object a renderer would
 * draw. The last test covers shader values held globally, outside any material.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

struct MaterialInstances : ::testing::Test {
    testing_support::TestWorld tw;
    MaterialPtr shared = std::make_shared<Material>(Shader::Toon(), "Skin");
    // Each renderer starts with one slot that points to the same shared object, so a difference
    // between two of them can only come from what the test does next.
    MeshRenderer* MakeRenderer(const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Box();
        r->sharedMaterials = {shared};
        return r;
    }
};

TEST_F(MaterialInstances, InstanceRecoloursOneRendererAndSharedEditsReachTheOthers) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    shared->SetColor("_StartColor", {0, 0, 1, 1});

    // The first call to material() makes the instance, so the colour set just before is copied
    // into it. Calling it before that edit would leave the instance without the blue.
    MaterialPtr mine = a->material();
    ASSERT_NE(mine, shared);
    EXPECT_EQ(mine->name, "Skin (Instance)");
    EXPECT_EQ(a->material(), mine) << "the instance is made once and kept";
    EXPECT_EQ(mine->GetColor("_StartColor"), Color(0, 0, 1, 1)) << "an instance starts as a copy";

    mine->SetColor("_StartColor", {1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor("_StartColor"), Color(0, 0, 1, 1));
    EXPECT_EQ(b->drawMaterials()[0], shared);

    // This edit comes after the instance was made, so it tells sharing from copying: b draws the
    // shared object and sees green, while a keeps the end colour it copied earlier.
    shared->SetColor("_EndColor", {0, 1, 0, 1});
    EXPECT_EQ(b->drawMaterials()[0]->GetColor("_EndColor"), Color(0, 1, 0, 1));
    EXPECT_NE(a->drawMaterials()[0]->GetColor("_EndColor"), Color(0, 1, 0, 1)) << "the instance is detached";
}

TEST_F(MaterialInstances, MaterialsArrayInstancesEverySlot) {
    MeshRenderer* r = MakeRenderer("r");
    auto second = std::make_shared<Material>(Shader::Toon(), "Eyes");
    r->sharedMaterials.push_back(second);
    // One call to materials() replaces both slots, unlike material(), which the first test uses
    // for slot 0. The name shows that each instance comes from its own slot's source.
    const auto& mats = r->materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[0], shared);
    EXPECT_NE(mats[1], second);
    EXPECT_EQ(mats[1]->name, "Eyes (Instance)");
}

TEST_F(MaterialInstances, PropertyBlockOverridesWithoutCopyingTheMaterial) {
    MeshRenderer* r = MakeRenderer("r");
    MaterialPropertyBlock block;
    // GetPropertyBlock fills the caller's block. With nothing set on the renderer it comes back
    // empty.
    r->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Color", {1, 1, 1, 1});
    block.SetFloat("_FlashAmount", 0.5f);
    r->SetPropertyBlock(block);
    block.SetFloat("_FlashAmount", 0.9f);  // the renderer keeps its own copy

    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_FlashAmount"), 0.5f);
    // Neither setting nor reading a block may create an instance, so slot 0 still draws the shared
    // pointer.
    EXPECT_FALSE(r->hasMaterialInstances());
    EXPECT_EQ(r->drawMaterials()[0], shared);
    // Setting an empty block is how an override is removed: afterwards the renderer reports no
    // block at all.
    r->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(MaterialInstances, KeywordsAndDefaults) {
    EXPECT_FALSE(shared->IsKeywordEnabled("HIGHLIGHT_ACTIVE"));
    shared->EnableKeyword("HIGHLIGHT_ACTIVE");
    EXPECT_TRUE(shared->IsKeywordEnabled("HIGHLIGHT_ACTIVE"));
    // The copy is taken while the keyword is on and the source is switched off afterwards, so the
    // two must disagree if the keyword set was really copied.
    auto copy = Material::Instance(*shared);
    shared->DisableKeyword("HIGHLIGHT_ACTIVE");
    EXPECT_FALSE(shared->IsKeywordEnabled("HIGHLIGHT_ACTIVE"));
    EXPECT_TRUE(copy->IsKeywordEnabled("HIGHLIGHT_ACTIVE")) << "keywords are copied with the instance";

    // The toon shader answers every skin value with a default.
    for (const char* name : {"_StartColor", "_EndColor", "_FresnelColor", "_HighlightColor"})
        EXPECT_TRUE(shared->HasProperty(name)) << name;
    for (const char* name : {"_HighlightAmount", "_HighlightSpeed"}) EXPECT_TRUE(shared->HasProperty(name)) << name;
    EXPECT_FALSE(shared->HasProperty("_NoSuchValue"));
    // Read before any SetFloat, so the 1.0 is the shader's default; the 3.0 written next must take
    // its place.
    EXPECT_FLOAT_EQ(shared->GetFloat("_HighlightSpeed"), 1.0f);
    shared->SetFloat("_HighlightSpeed", 3.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_HighlightSpeed"), 3.0f);
}

// These values are set through static calls with no world or material involved, so they are not
// tied to a fixture. A float that was not set reads as 0, which is why no test may write
// _NeverSet.
TEST(ShaderGlobals, SetAndReadBack) {
    Shader::SetGlobalFloat("_TestGlobalF", 0.25f);
    Shader::SetGlobalInt("_TestGlobalI", 3);
    Shader::SetGlobalColor("_TestGlobalC", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_TestGlobalF"), 0.25f);
    EXPECT_EQ(Shader::GetGlobalInt("_TestGlobalI"), 3);
    EXPECT_EQ(Shader::GetGlobalColor("_TestGlobalC"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_NeverSet"), 0.0f);
}

}  // namespace
