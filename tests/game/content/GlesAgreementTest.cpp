// The same frame drawn on a desktop GL 3.3 context and on an OpenGL ES 3.0
// context: the showcase (toon, unlit, particle and blob-shadow shaders) with
// the status line on top. Both pictures must agree within a small tolerance,
// which keeps every shader and GL call the renderer uses inside ES 3.0.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenWindow.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/content/ShowcaseScene.h"

namespace {

using namespace engine;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    std::string error;  // why no picture was taken
};

// Each call owns its window and its World, so the two pictures share no scene state. On any
// failure the returned picture carries an error text instead of pixels, and the caller turns that
// into a skip.
Picture DrawShowcase(GlApi api) {
    Picture picture;
    testing_support::OffscreenWindow window(270, 480, api);
    if (!window) {
        picture.error = window.error;
        return picture;
    }
    // Seeding before the scene is built gives both runs the same random numbers. Without it the
    // particles could differ between the pictures for reasons that have nothing to do with the GL
    // context.
    Random::InitState(11);
    World world;
    window->Attach(world);
    window->SetStatusLine("Gumbrawl - unit showcase");
    window->SetStatusVisible(true);
    gumbrawl::RegisterShowcaseScene(AssetDatabase::Get());
    SceneManager::LoadSceneAsync({gumbrawl::kShowcaseSceneName}).Forget();
    // A fixed step count and step length put both runs at the same moment, 24 / 60 = 0.4 s in.
    for (int i = 0; i < 24; ++i) {
        window->PollEvents(world);
        world.Step(1.0f / 60.0f);
    }
    const char* keep = std::getenv("GUMBRAWL_SHOT_DIR");
    // The process id keeps parallel test runs apart, and the suffix stops the second picture
    // overwriting the first in a kept folder.
    const auto file = (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
                      ("gumbrawl-agree-" + std::to_string(::getpid()) + (api == GlApi::Es ? "-es.png" : "-gl.png"));
    window->RequestScreenshot(file);
    world.Step(1.0f / 60.0f);
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    // The 4 passed to stbi_load forces RGBA whatever the file holds, hence width * height * 4
    // bytes. A null result leaves rgba empty, which is reported as an error below.
    if (pixels) picture.rgba.assign(pixels, pixels + size_t(picture.width) * size_t(picture.height) * 4);
    stbi_image_free(pixels);
    if (!keep) std::filesystem::remove(file);
    if (!window->lastScreenshotOk() || picture.rgba.empty()) picture.error = "the screenshot was not written";
    return picture;
}

TEST(GlesAgreement, DesktopAndEsContextsDrawTheSameFrame) {
    const Picture desktop = DrawShowcase(GlApi::Desktop);
    if (!desktop.error.empty()) GTEST_SKIP() << "no desktop GL context: " << desktop.error;
    const Picture es = DrawShowcase(GlApi::Es);
    if (!es.error.empty()) GTEST_SKIP() << "no OpenGL ES context: " << es.error;
    // The loop indexes both buffers by the desktop picture's size, so a mismatch has to end the
    // test here.
    ASSERT_EQ(desktop.width, es.width);
    ASSERT_EQ(desktop.height, es.height);

    size_t differing = 0, drawn = 0;
    double total = 0.0;
    for (size_t i = 0; i < desktop.rgba.size(); i += 4) {
        int worst = 0;
        // Alpha is left out; only red, green and blue are compared.
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(desktop.rgba[i + c]) - int(es.rgba[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        differing += worst > 24;
        drawn += desktop.rgba[i] + desktop.rgba[i + 1] + desktop.rgba[i + 2] > 30;
    }
    const size_t count = desktop.rgba.size() / 4;
    EXPECT_GT(drawn, count / 2) << "the frame is not blank";
    // At 270x480 there are 129600 pixels, so fewer than 648 may be off by more than 24 levels. The
    // mean check below catches a slight shift spread over the whole frame, which this one would
    // miss.
    EXPECT_LT(double(differing), 0.005 * double(count)) << "pixels that differ by more than 24 levels";
    EXPECT_LT(total / double(count * 3), 1.0) << "mean difference per channel";
}

}  // namespace
