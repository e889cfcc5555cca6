/*
 * Adds finishing touches to screens that already exist, finding their parts by object path or
 * component. DressMenuScreens passes each screen's root to a helper, and a helper that finds its
 * root or a needed part missing returns without changing anything. The lamp pictures are painted
 * in code into one texture, held by a world service that both settings screens share. The loading
 * bar and the face ring are new objects, so a second run would add them again.
 */
#include "game/content/ScreenLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui_render/UiRenderer.h"
#include "game/content/MenuUi.h"
#include "game/meta/PlayerProfileCustomisation.h"
#include "game/meta/SettingsScreen.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/LoadingProgressBar.h"

namespace gumbrawl {

namespace eui = engine::ui;
using engine::RectTransform;

namespace {

constexpr int kLampPixels = 64;

// Two lamps side by side: lit (green, glowing, with a shine) and off (dark).
std::vector<unsigned char> DrawLamps() {
    const int n = kLampPixels;
    std::vector<unsigned char> out(size_t(n) * 2 * n * 4, 0);
    for (int lamp = 0; lamp < 2; ++lamp)
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px) {
                // Measured from pixel centres, so the lamp is symmetric: px 0 gives x = -31.5 and
                // px 63 gives 31.5.
                const float x = px + 0.5f - n * 0.5f, y = py + 0.5f - n * 0.5f, d = std::hypot(x, y);
                const bool on = lamp == 0;
                const glm::vec3 rim = on ? glm::vec3(0.10f, 0.45f, 0.18f) : glm::vec3(0.18f, 0.19f, 0.26f);
                const glm::vec3 core = on ? glm::vec3(0.35f, 0.95f, 0.45f) : glm::vec3(0.34f, 0.35f, 0.42f);
                // A one-pixel soft edge: opaque up to d = 29.5, clear from 30.5, which stays
                // inside the 32-pixel half tile.
                const float a = std::clamp(30.5f - d, 0.0f, 1.0f);
                // The core darkens to three quarters of its colour at d = 25, where the flat rim
                // takes over.
                glm::vec3 c = d > 25.0f ? rim : glm::mix(core, core * 0.75f, d / 25.0f);
                const float shine = std::hypot(x + 8.0f, y - 9.0f);
                if (shine < 7.0f) c = glm::mix(c, glm::vec3(1.0f), (on ? 0.8f : 0.25f) * (1.0f - shine / 7.0f));
                // Both lamps share each row, so a row is 2 * n pixels long: lamp 1, px 0, py 1 is
                // pixel 128 + 64 = 192, byte 768.
                unsigned char* p = &out[(size_t(py) * 2 * n + size_t(lamp * n + px)) * 4];
                for (int i = 0; i < 3; ++i)
                    p[i] = static_cast<unsigned char>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
                p[3] = static_cast<unsigned char>(a * 255.0f + 0.5f);
            }
    return out;
}

// Both sprites use the same texture and differ only in their UV halves. The left half must stay
// the lit one, as DrawLamps paints lamp 0 there.
struct LampSprites {
    explicit LampSprites(engine::World& world) {
        // Painted the first time a frame shows a lamp; never headless (no texture there).
        const unsigned texture =
            world.Service<engine::UiRenderer>().CreatePaintedTexture(kLampPixels * 2, kLampPixels, &DrawLamps);
        on.texture = off.texture = texture;
        on.uvMin = {0.0f, 0.0f};
        on.uvMax = {0.5f, 1.0f};
        off.uvMin = {0.5f, 0.0f};
        off.uvMax = {1.0f, 1.0f};
    }
    engine::Sprite on, off;
};

// Gives null for a null root, a path that is not found or a transform that is not a RectTransform,
// so callers need just one check.
RectTransform* RectAt(engine::GameObject* root, const char* path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? dynamic_cast<RectTransform*>(t) : nullptr;
}

void AddLoadingBar(engine::GameObject* loading) {
    RectTransform* canvas = RectAt(loading, "LoadingCanvas");
    if (!canvas) return;
    RectTransform* track = eui::CreateRect(canvas, "Progress", {0.5f, 0.5f}, {0.0f, -190.0f}, {640.0f, 44.0f});
    eui::CreatePanel(track, ui_style::kTrack, 22.0f)->raycastTarget = false;
    auto* fill = eui::CreatePanel(eui::CreateStretched(track, "Fill", 6.0f), ui_style::kGold, 16.0f);
    // Filled lets part of the image be drawn, which is how the bar can show progress without
    // resizing its rect.
    fill->type = engine::ImageType::Filled;
    fill->raycastTarget = false;
    track->gameObject()->AddComponent<LoadingProgressBar>()->fill = fill;
}

// Needs both the card and the profile component before it touches anything; the face ring and the
// name field are then handled independently.
void DressProfile(engine::GameObject* menuRoot) {
    RectTransform* panel = RectAt(menuRoot, "MainMenuCanvas/ProfilePanel");
    RectTransform* card = RectAt(menuRoot, "MainMenuCanvas/ProfilePanel/Card");
    auto* profile = panel ? panel->gameObject()->GetComponent<PlayerProfileCustomisation>() : nullptr;
    if (!card || !profile) return;
    // Room for the face choices below the face, clear of the Done button.
    card->sizeDelta.y = std::max(card->sizeDelta.y, 880.0f);
    profile->slideOutOffset = 170.0f;
    // A gold ring behind the face marks the one in use.
    if (engine::Image* face = profile->iconImage.Get()) {
        auto* faceRect = face->gameObject()->transformAs<RectTransform>();
        // Shares the face's anchor, position and pivot so the two stay aligned. With a centred
        // pivot, 26 units more leave a 13-unit border: a face 200 wide gets a ring of 226 with
        // corner radius 113, a full circle if the face is square.
        RectTransform* ring = eui::CreateRect(card, "CurrentFaceRing", faceRect->anchorMin, faceRect->anchoredPosition,
                                              faceRect->sizeDelta + glm::vec2(26.0f));
        ring->pivot = faceRect->pivot;
        eui::CreatePanel(ring, ui_style::kGold, 0.5f * (faceRect->sizeDelta.x + 26.0f))->raycastTarget = false;
        ring->SetSiblingIndex(faceRect->GetSiblingIndex());  // just behind the face, over the stacked choices
    }
    if (engine::InputField* field = profile->_nameField.Get()) {
        field->selectAllOnFocus = true;
        if (engine::Text* text = field->textComponent.Get()) text->ellipsis = true;
    }
}

}  // namespace

void DressSettingsScreen(engine::GameObject* screen) {
    auto* settings = screen ? screen->GetComponent<SettingsScreen>() : nullptr;
    if (!settings) return;
    // Fetched after the component check, so a screen without settings does not ask for the lamps.
    const LampSprites& lamps = engine::World::Current().Service<LampSprites>();
    settings->soundOnSprite = settings->vibrationOnSprite = lamps.on;
    settings->soundOffSprite = settings->vibrationOffSprite = lamps.off;
    for (engine::Image* lamp : {settings->soundImage.Get(), settings->vibrationImage.Get()})
        if (lamp) lamp->color = glm::vec4(1.0f);  // the picture shows the state, not a tint
}

void DressMenuScreens(GlobalUIManager& ui) {
    DressSettingsScreen(ui.settingsScreenMenu.Get());
    DressSettingsScreen(ui.settingsScreenBoard.Get());
    AddLoadingBar(ui.loadingScreen.Get());
    DressProfile(ui.mainMenuUIGO.Get());
}

}  // namespace gumbrawl
