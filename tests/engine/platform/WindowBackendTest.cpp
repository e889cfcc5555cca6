// The window backend renders off-screen (SDL's offscreen driver on Mesa) and
// writes a screenshot with the status line on it.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/World.h"
#include "engine/platform/WindowBackend.h"
#include "OffscreenWindow.h"

using namespace engine;

namespace {

TEST(WindowBackendTest, AScreenshotShowsTheClearColourAndTheStatusLine) {
    testing_support::OffscreenWindow window(270, 480);
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    World world;
    window->Attach(world);
    window->SetStatusLine("state MainMenu");
    EXPECT_FALSE(window->statusVisible()) << "the status line is off until asked for";
    window->SetStatusVisible(true);
    EXPECT_EQ(world.screenWidth(), window->drawableWidth());

    const auto file = std::filesystem::temp_directory_path() / ("gumbrawl-shot-" + std::to_string(::getpid()) + ".png");
    window->PollEvents(world);
    window->RequestScreenshot(file);
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(window->lastScreenshotOk());

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, window->drawableWidth());
    std::set<uint32_t> colours;
    size_t white = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + i * 4;
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++white;
    }
    // Top row band (the status line) holds the white text; the rest is the sky colour.
    const unsigned char* centre = pixels + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    EXPECT_GT(centre[2], centre[0]) << "the clear colour is a sky blue";
    EXPECT_GE(colours.size(), 3u) << "background, text and its shadow";
    EXPECT_GT(white, 50u);
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

}  // namespace
