// A raw image showing a texture object (the preview camera's render texture):
// nothing until the texture exists on the GPU, then that texture, and the
// texture object always wins over a plain id.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiDrawList.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

TEST(RawImage, ShowsItsTextureObjectOnceItIsOnTheGpuAndNothingBefore) {
    testing_support::TestWorld tw;
    auto* go = GameObject::Create("View");
    auto* image = go->AddComponent<RawImage>();
    const UiRect rect{{10, 20}, {110, 220}};
    UiDrawList list;

    image->Populate(list, rect, 1.0f);
    ASSERT_EQ(list.commands().size(), 1u) << "no texture at all: the plain colour";
    EXPECT_EQ(list.commands()[0].texture.texture, 0u);

    auto target = std::make_shared<RenderTexture>(64, 64);
    image->texture = 5;
    image->textureSource = target;
    list.Clear();
    image->Populate(list, rect, 1.0f);
    EXPECT_TRUE(list.commands().empty()) << "nothing drawn into the texture yet: no rectangle either";

    target->glTexture = 42;
    list.Clear();
    image->Populate(list, rect, 1.0f);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture.texture, 42u);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].uv, glm::vec2(0, 0)) << "bottom-left samples the texture's first row";
    EXPECT_EQ(list.vertices()[2].uv, glm::vec2(1, 1));
}

}  // namespace
