#include "game/content/ChestSprites.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui_render/UiRenderer.h"

namespace gumbrawl {

namespace {

using glm::vec2;
using glm::vec3;

// Drawing space: 256 units across one picture, y up, scaled to the pixels.
constexpr float kUnits = 256.0f;

const vec3 kOutline{0.29f, 0.15f, 0.07f};
const vec3 kWood{0.72f, 0.41f, 0.18f};
const vec3 kLidWood{0.82f, 0.50f, 0.22f};
const vec3 kInnerWood{0.47f, 0.24f, 0.10f};
const vec3 kGoldBand{0.98f, 0.77f, 0.26f};
const vec3 kGoldDark{0.70f, 0.46f, 0.10f};
const vec3 kCoin{1.00f, 0.84f, 0.30f};

float RoundedBox(vec2 p, vec2 min, vec2 max, float r) {
    const vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
    const vec2 q = glm::abs(p - c) - (h - vec2(r));
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// One picture as premultiplied-free RGBA floats, painted back to front.
class Picture {
public:
    explicit Picture(int pixels) : _n(pixels), _rgba(static_cast<size_t>(pixels) * pixels, glm::vec4(0.0f)) {}

    // Paints `color` where the shape's signed distance is below 0 (anti-aliased
    // over one pixel); `shade` may vary the colour with the position. The
    // shapes are distances (they change no faster than the position), so a
    // tile whose centre lies well outside holds no covered pixel and is skipped:
    // the same picture for a fraction of the work.
    template <class Shape, class Shade> void Fill(Shape shape, Shade shade, float opacity = 1.0f) {
        const float unitsPerPixel = kUnits / static_cast<float>(_n);
        constexpr int kTile = 8;
        // Twice the tile's half diagonal, plus the anti-aliasing pixel: safe margin.
        const float skipBeyond = (2.0f * 0.7072f * kTile + 1.0f) * unitsPerPixel;
        for (int ty = 0; ty < _n; ty += kTile)
            for (int tx = 0; tx < _n; tx += kTile) {
                const int ex = std::min(tx + kTile, _n), ey = std::min(ty + kTile, _n);
                const vec2 centre{(tx + ex) * 0.5f * unitsPerPixel, (ty + ey) * 0.5f * unitsPerPixel};
                if (shape(centre) > skipBeyond) continue;
                for (int py = ty; py < ey; ++py)
                    for (int px = tx; px < ex; ++px) {
                        const vec2 p{(px + 0.5f) * unitsPerPixel, (py + 0.5f) * unitsPerPixel};
                        const float cover = std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f) * opacity;
                        if (cover <= 0.0f) continue;
                        Blend(px, py, shade(p), cover);
                    }
            }
    }
    // An outlined shape: the rim colour in a band of `rim` units inside the edge.
    template <class Shape, class Shade> void Outlined(Shape shape, Shade shade, float rim = 6.0f) {
        Fill(shape, [](vec2) { return kOutline; });
        Fill([&](vec2 p) { return shape(p) + rim; }, shade);
    }
    void Blend(int px, int py, vec3 c, float a) {
        glm::vec4& d = _rgba[static_cast<size_t>(py) * _n + px];
        const float outA = a + d.a * (1.0f - a);
        if (outA <= 0.0f) return;
        const vec3 rgb = (c * a + vec3(d) * d.a * (1.0f - a)) / outA;
        d = glm::vec4(rgb, outA);
    }
    void CopyInto(std::vector<unsigned char>& atlas, int stride, int column) const {
        for (int py = 0; py < _n; ++py)
            for (int px = 0; px < _n; ++px) {
                const glm::vec4 c = glm::clamp(_rgba[static_cast<size_t>(py) * _n + px], 0.0f, 1.0f);
                unsigned char* q = &atlas[(static_cast<size_t>(py) * stride + column + px) * 4];
                for (int k = 0; k < 4; ++k) q[k] = static_cast<unsigned char>(c[k] * 255.0f + 0.5f);
            }
    }

private:
    int _n;
    std::vector<glm::vec4> _rgba;
};

// Lighter towards the top of a part, darker at its foot.
auto Graded(vec3 base, float bottom, float top) {
    return [=](vec2 p) { return base * (0.78f + 0.34f * std::clamp((p.y - bottom) / (top - bottom), 0.0f, 1.0f)); };
}

void DrawShadow(Picture& pic) {
    pic.Fill([](vec2 p) { return (glm::length((p - vec2(128, 24)) / vec2(112, 14)) - 1.0f) * 14.0f; },
             [](vec2) { return vec3(0.0f); }, 0.28f);
}

// The box the chest stands on, with two gold bands and the rim band on top.
void DrawBody(Picture& pic) {
    auto body = [](vec2 p) { return RoundedBox(p, {26, 24}, {230, 142}, 16); };
    pic.Outlined(body, Graded(kWood, 24, 142));
    // A plank seam across the middle.
    pic.Fill([&](vec2 p) { return std::max(body(p) + 6.0f, std::abs(p.y - 82.0f) - 2.5f); },
             [](vec2) { return kOutline * 1.4f; }, 0.8f);
    for (float x : {72.0f, 184.0f})
        pic.Outlined(
            [x](vec2 p) {
                return RoundedBox(p, {x - 13, 24}, {x + 13, 142}, 5);
            },
            Graded(kGoldBand, 24, 142), 4.0f);
    pic.Outlined([](vec2 p) { return RoundedBox(p, {22, 126}, {234, 146}, 6); }, Graded(kGoldBand, 126, 146), 4.0f);
}

void DrawClosedLid(Picture& pic) {
    // A barrel-shaped lid: a rounded box whose top corners are very round.
    auto lid = [](vec2 p) {
        const float round = RoundedBox(p, {24, 132}, {232, 212}, 44);
        const float foot = RoundedBox(p, {24, 132}, {232, 176}, 8);
        return std::min(round, foot);
    };
    pic.Outlined(lid, Graded(kLidWood, 140, 212));
    for (float x : {72.0f, 184.0f})
        pic.Outlined(
            [&, x](vec2 p) {
                return std::max(RoundedBox(p, {x - 13, 120}, {x + 13, 230}, 5), lid(p) + 1.0f);
            },
            Graded(kGoldBand, 140, 212), 4.0f);
    // A shine along the top of the lid.
    pic.Fill([](vec2 p) { return RoundedBox(p, {92, 194}, {164, 202}, 4); }, [](vec2) { return vec3(1.0f); }, 0.45f);
    pic.Outlined([](vec2 p) { return RoundedBox(p, {20, 128}, {236, 148}, 6); }, Graded(kGoldBand, 128, 148), 4.0f);
    // The clasp, with its keyhole.
    pic.Outlined([](vec2 p) { return RoundedBox(p, {106, 100}, {150, 158}, 9); }, Graded(kCoin, 100, 158), 4.0f);
    pic.Fill(
        [](vec2 p) {
            return std::min(Circle(p, {128, 136}, 7), RoundedBox(p, {124.5f, 114}, {131.5f, 136}, 2));
        },
        [](vec2) { return kOutline; });
}

void DrawOpenLidAndTreasure(Picture& pic) {
    // Light rising out of the chest.
    // Rings of soft light, the largest still inside the picture.
    for (int ring = 0; ring < 6; ++ring) {
        const float r = 102.0f - ring * 13.0f;
        pic.Fill(
            [r](vec2 p) {
                return Circle(p, {128, 152}, r);
            },
            [](vec2) { return vec3(1.0f, 0.92f, 0.50f); }, 0.10f);
    }
    // The lid, thrown back: its inside faces us.
    auto lid = [](vec2 p) { return RoundedBox(p, {30, 150}, {226, 238}, 22); };
    pic.Outlined(lid, Graded(kInnerWood, 150, 238));
    for (float x : {72.0f, 184.0f})
        pic.Outlined(
            [&, x](vec2 p) {
                return std::max(RoundedBox(p, {x - 12, 140}, {x + 12, 250}, 5), lid(p) + 1.0f);
            },
            Graded(kGoldDark, 150, 238), 4.0f);
    // The dark inside behind the coins.
    pic.Fill([](vec2 p) { return RoundedBox(p, {32, 132}, {224, 164}, 10); }, [](vec2) { return kOutline * 0.9f; });
    // A heap of coins above the rim.
    const vec2 coins[] = {{62, 150}, {94, 160}, {128, 166}, {162, 160}, {194, 150}, {110, 180}, {146, 180}, {128, 194}};
    for (vec2 c : coins) {
        pic.Outlined([c](vec2 p) { return Circle(p, c, 19); }, Graded(kCoin, c.y - 19, c.y + 19), 4.0f);
        pic.Fill([c](vec2 p) { return Circle(p, c + vec2(-6, 6), 5); }, [](vec2) { return vec3(1.0f); }, 0.7f);
    }
}

void DrawSparkle(Picture& pic, vec2 c, float size) {
    pic.Fill(
        [=](vec2 p) {
            const vec2 d = glm::abs(p - c);
            return std::min(RoundedBox(d, {0, 0}, {size, size * 0.16f}, 1),
                            RoundedBox(d, {0, 0}, {size * 0.16f, size}, 1));
        },
        [](vec2) { return vec3(1.0f); });
}

Picture ClosedChest(int pixels) {
    Picture pic(pixels);
    DrawShadow(pic);
    DrawBody(pic);
    DrawClosedLid(pic);
    return pic;
}

Picture OpenChest(int pixels) {
    Picture pic(pixels);
    DrawShadow(pic);
    DrawOpenLidAndTreasure(pic);
    DrawBody(pic);
    DrawSparkle(pic, {40, 214}, 16);
    DrawSparkle(pic, {214, 204}, 12);
    DrawSparkle(pic, {168, 244}, 9);
    return pic;
}

// One set of chest pictures per world: its texture belongs to that world's renderer.
struct ChestSpriteService {
    explicit ChestSpriteService(engine::World& world) {
        // Painted the first time a frame shows a chest; never headless (no texture there).
        const unsigned texture =
            world.Service<engine::UiRenderer>().CreatePaintedTexture(kChestPixels * 2, kChestPixels, &DrawChestAtlas);
        sprites.closed = {texture, {0.0f, 0.0f}, {0.5f, 1.0f}};
        sprites.open = {texture, {0.5f, 0.0f}, {1.0f, 1.0f}};
    }
    ChestSprites sprites;
};

}  // namespace

std::vector<unsigned char> DrawChestAtlas() {
    std::vector<unsigned char> atlas(static_cast<size_t>(kChestPixels) * kChestPixels * 2 * 4, 0);
    ClosedChest(kChestPixels).CopyInto(atlas, kChestPixels * 2, 0);
    OpenChest(kChestPixels).CopyInto(atlas, kChestPixels * 2, kChestPixels);
    return atlas;
}

const ChestSprites& ChestPictures() { return engine::World::Current().Service<ChestSpriteService>().sprites; }

}  // namespace gumbrawl
