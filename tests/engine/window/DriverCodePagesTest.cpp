// On software GL the window lets go of the resident code of the driver's
// shader compiler (LLVM) a few frames after a scene came; the driver still
// compiles and draws after it.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/window/DriverCodePages.h"

using namespace engine;

namespace {

// Resident bytes of the compiler library's code (0: the driver here has none).
size_t ResidentCompilerCodeBytes() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool compilerCode = false;
    size_t kib = 0;
    while (std::getline(smaps, line)) {
        unsigned long start = 0, end = 0;
        char perms[8] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %7s", &start, &end, perms) == 3)
            compilerCode = perms[2] == 'x' && line.find("/libLLVM") != std::string::npos;
        else if (compilerCode && line.rfind("Rss:", 0) == 0) kib += std::stoul(line.substr(4));
    }
    return kib * 1024;
}

// A camera looking down +z at the origin.
void CameraOnTheOrigin() {
    auto* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 0, -3});
    camera->AddComponent<Camera>();
}

// A box at `z` (nearer the camera the lower) drawn with `shader` in `colour`.
void BoxWithShader(const char* shader, const Color& colour, float z) {
    auto* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, z});
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->mesh = Primitives::Box();
    auto material = std::make_shared<Material>(Shader::Find(shader), "box");
    material->SetColor("_Color", colour);
    renderer->sharedMaterials = {material};
}

TEST(DriverCodePagesTest, TheWindowLetsGoOfTheCompilersCodeAndTheDriverStillCompilesAndDraws) {
    testing_support::OffscreenWindow window(270, 480);
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    const size_t afterContext = ResidentCompilerCodeBytes();
    if (afterContext == 0) GTEST_SKIP() << "this GL driver compiles its shaders without LLVM";
    World world;
    window->Attach(world);
    CameraOnTheOrigin();
    BoxWithShader("Unlit/Color", Color(0, 1, 0, 1), 0.0f);
    for (int frame = 0; frame < 5; ++frame) {
        window->PollEvents(world);
        world.Step(1.0f / 60.0f);
    }
    const size_t afterRelease = ResidentCompilerCodeBytes();
    EXPECT_LT(afterRelease, afterContext / 2)
        << afterContext / 1024 << " KiB resident once the context was made, " << afterRelease / 1024 << " KiB after";

    // A shader the driver has not built yet, after the release: a red toon box over the green one.
    BoxWithShader("Toon/Ramp", Color(1, 0, 0, 1), -1.0f);
    const auto file =
        std::filesystem::temp_directory_path() / ("gumbrawl-compiler-pages-" + std::to_string(::getpid()) + ".png");
    window->PollEvents(world);
    window->RequestScreenshot(file);
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(window->lastScreenshotOk());
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    const unsigned char* centre = pixels + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    EXPECT_GT(centre[0], 2 * centre[1]) << "the toon box is drawn, red";
    EXPECT_GT(centre[0], 2 * centre[2]);
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

TEST(DriverCodePagesTest, ReleasingTwiceDropsTheSameMappingAndKeepsTheContextWorking) {
    testing_support::OffscreenWindow window(270, 480);
    if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
    if (ResidentCompilerCodeBytes() == 0) GTEST_SKIP() << "this GL driver compiles its shaders without LLVM";
    const size_t first = ReleaseDriverCompilerCode();
    EXPECT_GT(first, size_t(1) << 20) << "the compiler's code is megabytes long";
    EXPECT_EQ(ReleaseDriverCompilerCode(), first) << "the same mapping, dropped again";
    World world;
    window->Attach(world);
    CameraOnTheOrigin();
    BoxWithShader("Unlit/Color", Color(0, 0, 1, 1), 0.0f);
    window->PollEvents(world);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(window->presentedFrames(), 1);
}

}  // namespace
