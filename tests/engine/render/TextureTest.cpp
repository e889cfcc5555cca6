/*
 * Checks Texture2D with its pixels kept and with draw data switched off, when the size is still
 * known but no pixel memory is held.
 */
#include <gtest/gtest.h>

#include "DrawDataOff.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

TEST(TextureDrawData, KeptPixelsReadBackWhatWasSet) {
    Texture2D t(4, 2, {10, 20, 30, 255});
    ASSERT_EQ(t.pixels().size(), 8u);
    t.SetPixel(3, 1, {1, 2, 3, 4});
    EXPECT_EQ(t.GetPixel(3, 1), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(t.GetPixel(0, 0), glm::u8vec4(10, 20, 30, 255));
}

TEST(TextureDrawData, WithoutItATextureKeepsItsSizeAndNoPixels) {
    const testing_support::DrawDataOff off;
    Texture2D t(512, 256, {10, 20, 30, 255});
    EXPECT_EQ(t.width(), 512);
    EXPECT_EQ(t.height(), 256);
    EXPECT_EQ(t.pixels().capacity(), 0u);
    t.SetPixel(3, 1, {1, 2, 3, 4});  // painting a texture nothing draws is no error
    // With nothing stored, the fill colour given at construction comes back, not the colour just
    // set.
    EXPECT_EQ(t.GetPixel(3, 1), glm::u8vec4(10, 20, 30, 255));
}

}  // namespace
