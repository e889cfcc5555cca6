/*
 * Paints the menu's small pictures from shapes computed in code and serves them as sprites from
 * one texture. Sample answers what colour a single point has, DrawMenuPictureAtlas averages such
 * points into pixels and lays the pictures side by side, and MenuPictureService cuts the strip
 * into one sprite per picture. The enum value is the column in both painting and cutting, so the
 * two have to use the same order and count.
 */
#include "game/content/MenuPictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui_render/UiRenderer.h"

namespace gumbrawl {

namespace {

// Count has to stay the last enumerator, with the values before it running from 0 without gaps.
constexpr int kCount = static_cast<int>(MenuPicture::Count);

struct Rgba {
    float r, g, b, a;
};

const Rgba kNone{0, 0, 0, 0};
const Rgba kWhiteInk{1, 1, 1, 1};

struct Point {
    float x, y;
};

// Even-odd test of a point against a polygon.
bool InPolygon(float x, float y, const Point* p, int n) {
    bool inside = false;
    // An edge counts only if its ends lie on different sides of height y, which also skips
    // horizontal edges, so the division never meets a zero. Each crossing to the right of the
    // point flips the answer.
    for (int i = 0, j = n - 1; i < n; j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The colour of one sample of a picture; (x, y) from the centre, y up, in pixels.
Rgba Sample(MenuPicture picture, float x, float y) {
    const float r = std::hypot(x, y);
    switch (picture) {
        // Tested from the rim inwards, first match wins; the highlight comes before the lighter
        // ring and the face because it covers parts of both.
        case MenuPicture::Coin: {
            if (r > 29.0f) return kNone;
            if (r > 25.0f) return {0.80f, 0.55f, 0.08f, 1};
            if (std::hypot(x + 8.0f, y - 9.0f) < 6.0f) return {1.0f, 0.97f, 0.80f, 1};
            if (r > 17.0f) return {1.0f, 0.80f, 0.22f, 1};
            if (InBox(x, y, -4.0f, -11.0f, 4.0f, 11.0f)) return {0.86f, 0.60f, 0.10f, 1};
            return {0.98f, 0.72f, 0.16f, 1};
        }
        case MenuPicture::Gem: {
            const Point outline[] = {{-26, 8}, {-14, 22}, {14, 22}, {26, 8}, {0, -26}};
            if (!InPolygon(x, y, outline, 5)) return kNone;
            if (y > 8.0f) return {0.86f, 0.72f, 1.0f, 1};
            return x < 0.0f ? Rgba{0.62f, 0.36f, 0.96f, 1} : Rgba{0.48f, 0.24f, 0.84f, 1};
        }
        case MenuPicture::ArrowEnough:
        case MenuPicture::ArrowNotEnough: {
            const Point arrow[] = {{0, 28}, {24, 4}, {9, 4}, {9, -26}, {-9, -26}, {-9, 4}, {-24, 4}};
            if (!InPolygon(x, y, arrow, 7)) return kNone;
            return picture == MenuPicture::ArrowEnough ? Rgba{0.24f, 0.85f, 0.40f, 1} : Rgba{0.62f, 0.64f, 0.72f, 1};
        }
        case MenuPicture::Lock: {
            const float ring = std::hypot(x, y - 6.0f);
            // The shackle reaches down to 4 while the body goes up to 6, so no seam opens between
            // them.
            if (y > 4.0f && ring > 11.0f && ring < 18.0f) return kWhiteInk;
            if (!InBox(x, y, -21.0f, -26.0f, 21.0f, 6.0f)) return kNone;
            if (std::hypot(x, y + 7.0f) < 5.0f || InBox(x, y, -2.0f, -18.0f, 2.0f, -8.0f)) return kNone;
            return kWhiteInk;
        }
        case MenuPicture::Heart: {
            // The curve (u^2 + v^2 - 1)^3 = u^2 * v^3, scaled by 25 and moved down 3 pixels;
            // points inside give a negative difference.
            const float u = x / 25.0f, v = (y + 3.0f) / 25.0f;
            const float k = u * u + v * v - 1.0f;
            return k * k * k - u * u * v * v * v <= 0.0f ? kWhiteInk : kNone;
        }
        case MenuPicture::Sword: {
            // Turns the axes by 45 degrees: u runs along the blade to the upper right, v across
            // it. Point (14, 14) gives u 19.8 and v 0, on the blade, whose end at 28 - |v| forms
            // the tip.
            const float u = (x + y) * 0.7071f, v = (y - x) * 0.7071f;
            const bool blade = std::abs(v) <= 5.0f && u >= -12.0f && u <= 28.0f - std::abs(v);
            const bool guard = std::abs(u + 12.0f) <= 4.0f && std::abs(v) <= 14.0f;
            const bool hilt = std::abs(v) <= 4.0f && u >= -28.0f && u <= -12.0f;
            return blade || guard || hilt ? kWhiteInk : kNone;
        }
        case MenuPicture::Tower: {
            if (InBox(x, y, -6.0f, -26.0f, 6.0f, -10.0f)) return kNone;  // the door
            if (InBox(x, y, -18.0f, -26.0f, 18.0f, 12.0f)) return kWhiteInk;
            // Five strips of 8.8 fill the 44 pixels, and the even ones are solid: x = 0 gives 22 /
            // 8.8 = 2.5, strip 2, a merlon; x = 10 gives strip 3, a gap.
            const bool merlon =
                InBox(x, y, -22.0f, 12.0f, 22.0f, 26.0f) && static_cast<int>(std::floor((x + 22.0f) / 8.8f)) % 2 == 0;
            return merlon ? kWhiteInk : kNone;
        }
        case MenuPicture::Bolt: {
            const Point bolt[] = {{6, 29}, {-16, -2}, {-2, -2}, {-7, -29}, {16, 5}, {2, 5}};
            return InPolygon(x, y, bolt, 6) ? kWhiteInk : kNone;
        }
        case MenuPicture::Reach: {
            const bool rings = (r < 27.0f && r > 21.0f) || (r < 15.0f && r > 9.0f) || r < 4.0f;
            return rings ? kWhiteInk : kNone;
        }
        case MenuPicture::Count: break;
    }
    return kNone;
}

struct MenuPictureService {
    explicit MenuPictureService(engine::World& world) {
        // Painted the first time a frame shows one; never headless (no texture there).
        const unsigned texture = world.Service<engine::UiRenderer>().CreatePaintedTexture(
            kMenuPicturePixels * kCount, kMenuPicturePixels, &DrawMenuPictureAtlas);
        for (int i = 0; i < kCount; ++i) {
            sprites[size_t(i)].texture = texture;
            sprites[size_t(i)].uvMin = {float(i) / kCount, 0.0f};
            sprites[size_t(i)].uvMax = {float(i + 1) / kCount, 1.0f};
        }
    }
    std::array<engine::Sprite, kCount> sprites{};
};

}  // namespace

std::vector<unsigned char> DrawMenuPictureAtlas() {
    const int n = kMenuPicturePixels, stride = n * kCount;
    std::vector<unsigned char> atlas(static_cast<size_t>(stride) * n * 4, 0);
    constexpr int kSub = 3;  // 3 x 3 samples per pixel: soft edges
    for (int pic = 0; pic < kCount; ++pic)
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px) {
                Rgba sum{0, 0, 0, 0};
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx) {
                        const float x = px + (sx + 0.5f) / kSub - n * 0.5f, y = py + (sy + 0.5f) / kSub - n * 0.5f;
                        const Rgba c = Sample(static_cast<MenuPicture>(pic), x, y);
                        sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
                    }
                unsigned char* p = &atlas[(static_cast<size_t>(py) * stride + static_cast<size_t>(pic * n + px)) * 4];
                const float a = sum.a / (kSub * kSub);
                // The sums are weighted by alpha, so dividing by the alpha sum restores the pure
                // colour at soft edges. With 4 of 9 samples white, the pixel stays white at alpha
                // 0.44 and does not turn grey.
                const float k = sum.a > 0.0f ? 1.0f / sum.a : 0.0f;  // colour without the coverage
                p[0] = static_cast<unsigned char>(std::clamp(sum.r * k, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[1] = static_cast<unsigned char>(std::clamp(sum.g * k, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[2] = static_cast<unsigned char>(std::clamp(sum.b * k, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
    return atlas;
}

engine::Sprite MenuSprite(MenuPicture picture) {
    const int i = static_cast<int>(picture);
    // Count and values outside the enum get an empty sprite instead of reading past the array.
    if (i < 0 || i >= kCount) return {};
    return engine::World::Current().Service<MenuPictureService>().sprites[size_t(i)];
}

engine::Image* AddMenuPicture(engine::RectTransform* rect, MenuPicture picture, const glm::vec4& tint) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = MenuSprite(picture);
    image->color = tint;
    // The picture is decoration and leaves pointer hits to what lies under it.
    image->raycastTarget = false;
    return image;
}

}  // namespace gumbrawl
