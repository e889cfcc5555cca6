#pragma once
// A PNG written by a screenshot test, read back for pixel checks: pixels by
// window coordinates (origin bottom-left, like the UI's), the count of
// distinct colours, and how many pixels inside a rectangle pass a test.
// TakeScreenshot draws one frame of a world in its window and reads it back.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "engine/window/WindowBackend.h"

namespace testing_support {

struct Rgb {
    int r, g, b;
};

// The coins' and the title's gold.
inline bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
// The buttons' green and the texts' white.
inline bool Greenish(Rgb c) { return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 50; }
inline bool White(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }

// Where a UI object sits on screen, in window pixels.
inline engine::UiRect RectOf(const engine::GameObject* go) {
    return go->transformAs<engine::RectTransform>()->screenRect();
}
inline engine::UiRect RectOf(const engine::Component* c) { return RectOf(c->gameObject()); }

class ScreenshotImage {
public:
    explicit ScreenshotImage(const std::filesystem::path& file) {
        pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    }
    ~ScreenshotImage() { stbi_image_free(pixels); }
    ScreenshotImage(const ScreenshotImage&) = delete;
    ScreenshotImage& operator=(const ScreenshotImage&) = delete;

    bool ok() const { return pixels != nullptr; }
    Rgb At(glm::vec2 p) const {
        const int x = std::clamp(int(p.x), 0, w - 1), y = std::clamp(h - 1 - int(p.y), 0, h - 1);
        const unsigned char* q = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {q[0], q[1], q[2]};
    }
    size_t Colours() const {
        std::set<uint32_t> seen;
        for (int i = 0; i < w * h; ++i)
            seen.insert(uint32_t(pixels[i * 4]) << 16 | uint32_t(pixels[i * 4 + 1]) << 8 | pixels[i * 4 + 2]);
        return seen.size();
    }
    template <class F> int Count(const engine::UiRect& r, F pass) const {
        int n = 0;
        for (int y = int(r.min.y); y < int(r.max.y); ++y)
            for (int x = int(r.min.x); x < int(r.max.x); ++x)
                if (pass(At({x + 0.5f, y + 0.5f}))) ++n;
        return n;
    }
    // The share (0..1) of the rectangle's pixels that pass.
    template <class F> float Share(const engine::UiRect& r, F pass) const {
        const float area = std::max(1.0f, float(int(r.max.x) - int(r.min.x)) * float(int(r.max.y) - int(r.min.y)));
        return float(Count(r, pass)) / area;
    }

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = nullptr;
};

// Steps the world one frame in its window and reads that frame back from
// "<name>.png", kept in GUMBRAWL_SHOT_DIR when set, else in `folder`.
inline void StepWindow(engine::WindowBackend& window, engine::World& world, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        window.PollEvents(world);
        world.Step(1.0f / 60.0f);
    }
}

inline std::unique_ptr<ScreenshotImage> TakeScreenshot(engine::WindowBackend& window, engine::World& world,
                                                       const std::filesystem::path& folder, const std::string& name) {
    const char* keep = std::getenv("GUMBRAWL_SHOT_DIR");
    const auto file = (keep ? std::filesystem::path(keep) : folder) / (name + ".png");
    window.RequestScreenshot(file);
    StepWindow(window, world);
    EXPECT_TRUE(window.lastScreenshotOk()) << file;
    auto shot = std::make_unique<ScreenshotImage>(file);
    EXPECT_TRUE(shot->ok()) << file;
    return shot;
}

}  // namespace testing_support
