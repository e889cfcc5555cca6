// Material copies made ahead: each one handed out is what Material::Instance
// (plus the asked keyword) would make now, handed out once; a changed source
// drops the copies made before the change.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/MaterialCopyStock.h"
#include "engine/render/Shader.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// The world is declared before the material, so it is built first and outlives it. Calling stock()
// asks the world for its service, so the calls in one test reach the same stock.
struct MaterialCopies : ::testing::Test {
    testing_support::TestWorld tw;
    MaterialPtr skin = std::make_shared<Material>(Shader::Toon(), "Skin.Blue");
    MaterialCopyStock& stock() { return tw.world().Service<MaterialCopyStock>(); }
    const std::string keyword = "HIGHLIGHT_ACTIVE";
    // The colour goes in before any Fill, because a later change to the source would drop the
    // copies the test is about to count.
    void SetUp() override { skin->SetColor("_StartColor", {0, 0, 1, 1}); }
};

TEST_F(MaterialCopies, ACopyMatchesAFreshInstanceWithTheKeywordAndIsHandedOutOnce) {
    stock().Fill(skin, keyword, 2);
    EXPECT_EQ(stock().Available(*skin, keyword), 2u);
    // The expected values come from a real instance with the keyword enabled by hand, so the loop
    // below compares two ways of making the same thing instead of fixed names and numbers.
    MaterialPtr fresh = Material::Instance(*skin);
    fresh->EnableKeyword(keyword);

    MaterialPtr a = stock().Take(*skin, keyword);
    MaterialPtr b = stock().Take(*skin, keyword);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a, skin);
    for (const MaterialPtr& copy : {a, b}) {
        EXPECT_EQ(copy->name, fresh->name);
        EXPECT_EQ(copy->shader(), fresh->shader());
        EXPECT_EQ(copy->keywords(), fresh->keywords());
        EXPECT_EQ(copy->GetColor("_StartColor"), Color(0, 0, 1, 1));
        EXPECT_EQ(copy->renderQueue, fresh->renderQueue);
    }
    EXPECT_FALSE(skin->IsKeywordEnabled(keyword)) << "the source stays as it was";
    EXPECT_EQ(stock().Take(*skin, keyword), nullptr) << "each copy goes once";
    EXPECT_EQ(stock().Take(*skin, ""), nullptr) << "a copy is only for the keyword it was made with";

    a->SetColor("_StartColor", {1, 0, 0, 1});
    EXPECT_EQ(b->GetColor("_StartColor"), Color(0, 0, 1, 1)) << "copies are independent";
}

TEST_F(MaterialCopies, ChangingTheSourceDropsTheCopiesMadeBefore) {
    stock().Fill(skin, keyword, 3);
    skin->SetColor("_StartColor", {0, 1, 0, 1});
    // All three copies still hold the blue from SetUp, so Available must count them as gone before
    // anyone calls Take.
    EXPECT_EQ(stock().Available(*skin, keyword), 0u);
    EXPECT_EQ(stock().Take(*skin, keyword), nullptr);

    // A new Fill after the change copies the present state, so the stock recovers and hands out
    // green.
    stock().Fill(skin, keyword, 1);
    MaterialPtr copy = stock().Take(*skin, keyword);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetColor("_StartColor"), Color(0, 1, 0, 1));

    stock().Fill(skin, keyword, 1);
    // The rename involves no call to the stock, which has to find the difference by the time Take
    // runs.
    skin->name = "Skin.Renamed";
    EXPECT_EQ(stock().Take(*skin, keyword), nullptr) << "a renamed source is a changed one";
}

}  // namespace
