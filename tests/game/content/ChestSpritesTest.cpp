// The chest pictures: a closed chest with its gold clasp at the seam, an open
// one with coins above the rim and light around it, both on a clear
// background. Set GUMBRAWL_SHOT_DIR to keep the atlas as a PNG.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "game/content/ChestSprites.h"

namespace {

using namespace gumbrawl;

struct Px {
    int r, g, b, a;
};

struct Atlas {
    std::vector<unsigned char> rgba = DrawChestAtlas();
    // A pixel of picture `which` (0 closed, 1 open) at fractions of its size, y up.
    Px At(int which, float fx, float fy) const {
        const int x = which * kChestPixels + static_cast<int>(fx * kChestPixels);
        const int y = static_cast<int>(fy * kChestPixels);
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * kChestPixels * 2 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

bool GoldPixel(Px p) { return p.a > 240 && p.r > 200 && p.g > 140 && p.b < 120; }
bool WoodPixel(Px p) {
    return p.a > 240 && p.r > 120 && p.r < 230 && p.g > 60 && p.g < 150 && p.b < 80 && p.r > p.g + 40;
}

TEST(ChestSprites, ClosedAndOpenChestsArePicturesOnAClearBackground) {
    const Atlas atlas;
    ASSERT_EQ(atlas.rgba.size(), size_t(kChestPixels) * kChestPixels * 2 * 4);
    if (const char* dir = std::getenv("GUMBRAWL_SHOT_DIR")) {
        stbi_flip_vertically_on_write(1);  // rows are stored bottom first
        stbi_write_png((std::filesystem::path(dir) / "chest-atlas.png").string().c_str(), kChestPixels * 2,
                       kChestPixels, 4, atlas.rgba.data(), kChestPixels * 2 * 4);
        stbi_flip_vertically_on_write(0);
    }

    for (int which : {0, 1}) {
        EXPECT_EQ(atlas.At(which, 0.01f, 0.99f).a, 0) << which << ": clear top corner";
        EXPECT_EQ(atlas.At(which, 0.99f, 0.01f).a, 0) << which << ": clear bottom corner";
        EXPECT_TRUE(WoodPixel(atlas.At(which, 0.20f, 0.20f))) << which << ": a wooden box on the left";
        EXPECT_TRUE(GoldPixel(atlas.At(which, 72 / 256.0f, 0.20f))) << which << ": a gold band over it";
    }
    EXPECT_TRUE(GoldPixel(atlas.At(0, 0.45f, 0.45f))) << "the clasp at the seam";
    EXPECT_TRUE(WoodPixel(atlas.At(0, 0.20f, 0.68f))) << "the closed lid above";
    EXPECT_EQ(atlas.At(0, 0.5f, 0.95f).a, 0) << "nothing above the closed lid";
    EXPECT_TRUE(GoldPixel(atlas.At(1, 0.5f, 0.66f))) << "coins heaped where the lid was";
    EXPECT_GT(atlas.At(1, 0.5f, 0.97f).a, 20) << "a glow above the open lid";
}

}  // namespace
