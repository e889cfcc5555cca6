#pragma once
// A PNG written by a screenshot test, read back for pixel checks: pixels by
// window coordinates (origin bottom-left, like the UI's), the count of
// distinct colours, and how many pixels inside a rectangle pass a test.
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace testing_support {

struct Rgb {
    int r, g, b;
};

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
        for (int i = 0; i < w * h; ++i) seen.insert(uint32_t(pixels[i * 4]) << 16 | uint32_t(pixels[i * 4 + 1]) << 8 | pixels[i * 4 + 2]);
        return seen.size();
    }
    template <class F> int Count(const engine::UiRect& r, F pass) const {
        int n = 0;
        for (int y = int(r.min.y); y < int(r.max.y); ++y)
            for (int x = int(r.min.x); x < int(r.max.x); ++x)
                if (pass(At({x + 0.5f, y + 0.5f}))) ++n;
        return n;
    }

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = nullptr;
};

}  // namespace testing_support
