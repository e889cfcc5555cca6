#include "game/content/OpponentSearchUi.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui_render/UiRenderer.h"
#include "game/content/MenuUi.h"
#include "game/round/IOScreen.h"
#include "game/ui/BackClosable.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/OpponentSearchAnimation.h"
#include "game/ui/UIHidableDisappearing.h"

namespace gumbrawl {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
namespace eui = engine::ui;
using namespace ui_style;

namespace {

struct Rgba {
    float r, g, b, a;
};

// Paints `c` over `dst` with coverage `k` (0..1).
void Over(Rgba& dst, const Rgba& c, float k) {
    // The paint's own alpha scales the coverage. Coverage 0.5 of a paint with alpha 0.8 gives k =
    // 0.4, which lifts a pixel's alpha from 0.5 to 0.7.
    k = std::clamp(k, 0.0f, 1.0f) * c.a;
    dst.r += (c.r - dst.r) * k;
    dst.g += (c.g - dst.g) * k;
    dst.b += (c.b - dst.b) * k;
    dst.a = dst.a + (1.0f - dst.a) * k;
}

// Coverage of a disc for a pixel at distance d from its centre (a soft edge).
float Disc(float d, float radius) { return std::clamp(radius - d + 0.5f, 0.0f, 1.0f); }

Rgba FacePixel(int icon, float x, float y) {
    // The icon number indexes this table directly, so it must lie in 0 to kPlayerIconCount - 1.
    // Shapes are painted from back to front, and moving a call changes what covers what.
    const Rgba backdrops[kPlayerIconCount] = {
        {0.55f, 0.78f, 1.0f, 1}, {0.55f, 0.90f, 0.72f, 1}, {0.80f, 0.68f, 1.0f, 1}};
    const Rgba skin{1.0f, 0.82f, 0.66f, 1}, ink{0.16f, 0.12f, 0.20f, 1};
    Rgba px{0, 0, 0, 0};
    const float r = std::hypot(x, y);
    Over(px, backdrops[icon], Disc(r, 62.0f));
    // The difference of two discs is a ring: at r = 60 it is 1 - 0 = 1, at r = 50 it is 1 - 1 = 0.
    Over(px, {1, 1, 1, 0.9f}, Disc(r, 62.0f) - Disc(r, 57.0f));  // a light rim
    // The head's centre lies 6 below the picture's, and hy is the height measured from there.
    const float hy = y + 6.0f, head = std::hypot(x, hy);
    if (icon == 1) {  // the band over the head, behind the ear cups
        const float band = std::hypot(x, hy);
        if (hy > 0.0f) Over(px, {0.22f, 0.22f, 0.30f, 1}, Disc(band, 50.0f) - Disc(band, 44.0f));
    }
    Over(px, skin, Disc(head, 40.0f));
    if (icon == 2) {  // pink hair: a cap with a fringe parted in the middle
        const float cap = std::hypot(x, y - 8.0f);
        // The fringe's lower edge is a wave: y = 10 in the middle, rising to 18 near x = 12.6 on
        // either side. Beyond 33 from the middle the hair hangs down the sides as far as y = -24.
        const bool above = y > 14.0f - 4.0f * std::cos(x * 0.25f) || std::abs(x) > 33.0f;
        if (above && y > -24.0f) Over(px, {0.98f, 0.40f, 0.68f, 1}, Disc(cap, 44.0f));
    }
    for (float ex : {-14.0f, 14.0f}) Over(px, ink, Disc(std::hypot(x - ex, y - 0.0f), 5.5f));
    const float smile = std::hypot(x, y + 4.0f);
    // Cutting the ring off above y = -13 leaves only its lower arc, the smile.
    if (y < -13.0f) Over(px, ink, Disc(smile, 19.0f) - Disc(smile, 15.0f));
    // Scaling x by 0.8 stretches the disc into an ellipse, 7.5 to each side and 6 up and down.
    if (icon == 0) Over(px, {1, 1, 1, 0.85f}, Disc(std::hypot((x + 15.0f) * 0.8f, y - 22.0f), 6.0f));
    if (icon == 1)
        for (float cx : {-43.0f, 43.0f}) {
            const float qx = std::abs(x - cx) - 6.0f, qy = std::abs(hy) - 14.0f;
            // Signed distance to a rounded box, negative inside. Half sizes of 6 and 14 plus the
            // corner radius of 5 make each cup 22 by 38. At the cup's centre d is -6 - 5 = -11,
            // full coverage; on its edge d is 0, half coverage.
            const float d =
                std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 5.0f;
            Over(px, {0.95f, 0.33f, 0.33f, 1}, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    return px;
}

struct PlayerIconService {
    explicit PlayerIconService(engine::World& world) {
        auto db = std::make_shared<PlayerIconDatabase>();
        // Painted the first time a frame shows a face; never headless (no texture there).
        const unsigned texture = world.Service<engine::UiRenderer>().CreatePaintedTexture(
            kPlayerIconPixels * kPlayerIconCount, kPlayerIconPixels, &DrawPlayerIconAtlas);
        for (int i = 0; i < kPlayerIconCount; ++i) {
            engine::Sprite s;
            s.texture = texture;
            s.uvMin = {float(i) / kPlayerIconCount, 0.0f};
            s.uvMax = {float(i + 1) / kPlayerIconCount, 1.0f};
            // The loop index is cast to the enum, so the enum's values must follow the order in
            // which FacePixel draws the faces.
            db->_icons[static_cast<EnumPlayerIcons>(i)] = s;
        }
        icons = db;
    }
    // Shared and const: the profile dialog and the search screen read the same database, and
    // neither can change it through this pointer.
    std::shared_ptr<const PlayerIconDatabase> icons;
};

// A name plate: a rounded bar with the face on one side and the name.
void Plate(Transform* parent, const std::string& name, float y, const glm::vec4& color, const std::string& tag,
           engine::Image*& icon, engine::Text*& label) {
    RectTransform* plate = eui::CreateRect(parent, name, {0.5f, 0.5f}, {0.0f, y}, {860.0f, 300.0f});
    eui::CreatePanel(plate, color, 60.0f);
    RectTransform* face = eui::CreateRect(plate, "Icon", {0.0f, 0.5f}, {30.0f, 0.0f}, {240.0f, 240.0f});
    // The image gets no sprite here. It goes back through the reference, as the name label does,
    // for the caller to store on the screen.
    icon = face->gameObject()->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    Label(plate, "Tag", {0.0f, 0.5f}, {310.0f, 70.0f}, {520.0f, 70.0f}, tag, 44.0f, {1, 1, 1, 0.8f})->alignment =
        engine::TextAnchor::MiddleLeft;
    label = Label(plate, "Name", {0.0f, 0.5f}, {310.0f, -30.0f}, {520.0f, 120.0f}, "", 84.0f, kWhite);
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->ellipsis = true;  // a long profile name ends in "…" (the save keeps it whole)
}

}  // namespace

std::vector<unsigned char> DrawPlayerIconAtlas() {
    // One sample per pixel is enough here, unlike in the menu picture atlas, because the shapes in
    // FacePixel bring their own soft edges.
    const int n = kPlayerIconPixels, stride = n * kPlayerIconCount;
    std::vector<unsigned char> atlas(static_cast<size_t>(stride) * n * 4, 0);
    for (int icon = 0; icon < kPlayerIconCount; ++icon)
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px) {
                // Centred, y up; row 0 is the bottom row.
                const Rgba c = FacePixel(icon, px + 0.5f - n * 0.5f, py + 0.5f - n * 0.5f);
                // Skips py full atlas rows, then the columns of the icons to the left, at four
                // bytes per pixel.
                unsigned char* p = &atlas[(static_cast<size_t>(py) * stride + static_cast<size_t>(icon * n + px)) * 4];
                p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[3] = static_cast<unsigned char>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
    return atlas;
}

std::shared_ptr<const PlayerIconDatabase> PlayerIconSprites() {
    return engine::World::Current().Service<PlayerIconService>().icons;
}

IOScreen* BuildOpponentSearchUi(GlobalUIManager& ui) {
    GameObject* root = ui.boardUIGO.Get();
    if (!root) return nullptr;
    // The screen's holder stays active so the level flow can find it; its
    // panel is what fades.
    engine::Canvas* canvas = eui::CreateCanvas("OpponentSearch", kOpponentSearchCanvasOrder, root->transform());
    auto* screen = canvas->gameObject()->AddComponent<IOScreen>();
    // An opaque backdrop under the fading panel: the level never shows through.
    const glm::vec4 backColor = ui_style::kScreenBack;
    RectTransform* backdropRect = eui::CreateStretched(canvas->transform(), "Backdrop");
    engine::Image* backdrop = eui::CreatePanel(backdropRect, backColor, 0.0f);
    backdropRect->gameObject()->SetActive(false);
    RectTransform* panel = eui::CreateStretched(canvas->transform(), "Panel");
    engine::Image* panelBack = eui::CreatePanel(panel, backColor, 0.0f);
    auto* hidable = panel->gameObject()->AddComponent<UIHidableDisappearing>();
    hidable->transitionTime = 0.4f;

    engine::Text* caption =
        Label(panel, "Caption", {0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 100.0f}, "OPPONENT FOUND", 64.0f, kGold);
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    Plate(panel, "EnemyPlate", 380.0f, kRed, "OPPONENT", icon, name);
    screen->enemyIcon = icon;
    screen->enemyName = name;
    Plate(panel, "PlayerPlate", -380.0f, kBlue, "YOU", icon, name);
    screen->playerIcon = icon;
    screen->playerName = name;
    RectTransform* badge = eui::CreateRect(panel, "Versus", {0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 230.0f});
    // A radius past half the size keeps it a full disc at every pulse scale
    // (the drawn radius is capped at half the drawn size, not scaled with it).
    eui::CreatePanel(badge, kGold, 1e4f);
    Label(badge, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 230.0f}, "VS", 100.0f, kInk);
    auto* motion = panel->gameObject()->AddComponent<OpponentSearchAnimation>();
    motion->pulseTarget = badge;
    motion->caption = caption;
    motion->captionText = "OPPONENT FOUND";
    motion->backdrop = backdrop;
    motion->panel = hidable;
    motion->fadeSource = panelBack;

    // The search cannot be left half-way: Esc is taken while it shows, and nothing opens over it.
    panel->gameObject()->AddComponent<BackClosable>()->close = [] {};
    panel->gameObject()->SetActive(false);
    screen->myHidable = hidable;
    screen->icons = PlayerIconSprites();
    screen->delayShown = 2.5f;
    try {
        screen->namesFile = std::make_shared<const std::string>(engine::AssetDatabase::Get().LoadText("names.txt"));
    } catch (const std::exception& e) {
        engine::LogWarning("opponent search: {}", e.what());
    }
    return screen;
}

}  // namespace gumbrawl
