#pragma once
// A screenshot read back from its PNG for colour checks: pixels by window
// coordinates (origin bottom-left, like the UI's) and counts of pixels inside
// a widget's screen rectangle that pass a colour test.
#include <stb_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/ui/UiRect.h"

namespace testing_support {

struct Rgb {
    int r, g, b;
};

class ShotImage {
public:
    explicit ShotImage(const std::filesystem::path& file) { pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4); }
    ~ShotImage() { stbi_image_free(pixels); }
    ShotImage(const ShotImage&) = delete;
    ShotImage& operator=(const ShotImage&) = delete;

    bool ok() const { return pixels != nullptr; }
    Rgb At(glm::vec2 p) const {
        const int x = std::clamp(int(p.x), 0, w - 1), y = std::clamp(h - 1 - int(p.y), 0, h - 1);
        const unsigned char* q = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {q[0], q[1], q[2]};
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

}  // namespace testing_support
