/*
 * Plays the victory show and paints the chest picture it uses. Enabling VictoryCelebration resets
 * the show, reads from the HUD which slots are held and where the new chest goes, and starts a
 * clock. Update then derives confetti, chest and landing from that one age, and disables the
 * component once the confetti time is over. Sizes, colours and the chest's home are recorded on
 * the first run, so later runs start from the same state. The chest is drawn in code from rounded
 * boxes into a texture held by a World service.
 */
#include "game/content/RoundHudVictory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui_render/UiRenderer.h"
#include "game/content/MenuUi.h"
#include "game/content/Palette.h"
#include "game/round/GameWithBoardUI.h"

namespace gumbrawl {

namespace eui = engine::ui;

// Gives zero when the chest object is gone.
glm::vec2 VictoryCelebration::ChestPosition() const {
    const engine::RectTransform* c = chest.Get();
    return c ? c->anchoredPosition : glm::vec2(0.0f);
}

namespace {

// Eases in and out for k from 0 to 1: 0.25 gives about 0.16 and 0.5 gives 0.5. It does not clamp,
// so callers must keep k in that range.
float Smooth(float k) { return k * k * (3.0f - 2.0f * k); }
// Over 1 at the middle of a pop: a quick overshoot that settles at 1.
float Pop(float k) { return 1.0f + 0.25f * std::sin(std::clamp(k, 0.0f, 1.0f) * 3.14159f); }

}  // namespace

// Pieces are created once and reused: with the list already filled it returns at once, and
// OnEnable only has to show them again.
void VictoryCelebration::MakeConfetti() {
    engine::RectTransform* root = confettiRoot.Get();
    if (!root || !_confetti.empty()) return;
    for (int i = 0; i < confettiCount; ++i) {
        // Spread over the width, staggered above the top edge (golden-ratio steps).
        const float u = std::fmod(0.618034f * float(i), 1.0f), v = std::fmod(0.381966f * float(i * 7), 1.0f);
        auto* rt =
            eui::CreateRect(root, "Confetti", {0.0f, 1.0f}, {0.0f, 0.0f}, {18.0f + 10.0f * v, 30.0f - 10.0f * v});
        eui::CreatePanel(rt, palette::kConfetti[size_t(i) % palette::kConfetti.size()], 4.0f)->raycastTarget = false;
        // The values are start, velocity and sway speed. Piece 1 has u 0.618 and v 0.674, so it
        // starts at x 667 and falls at about 595 units per second. No random numbers are used, so
        // each run looks the same.
        _confetti.push_back(
            {rt, {1080.0f * u, 40.0f + 700.0f * v}, {(u - 0.5f) * 160.0f, -(420.0f + 260.0f * v)}, 3.0f + 4.0f * u});
    }
}

// Takes the slot state from the HUD and puts size and plate colour back, in case the last run
// ended in mid-flash. Without a HUD all slots count as empty and the target as -1, which shows the
// full tag.
void VictoryCelebration::ShowSlots() {
    std::array<bool, kSlots> held{};
    _target = -1;
    if (GameWithBoardUI* h = hud.Get()) {
        held = h->VictorySlotsHeld();
        _target = h->VictoryChestSlot();
    }
    for (int i = 0; i < kSlots; ++i) {
        const VictorySlotView& slot = slots[size_t(i)];
        if (engine::RectTransform* c = slot.chest.Get()) {
            c->gameObject()->SetActive(held[size_t(i)]);
            // Zero means not yet recorded. The size has to be taken before any landing pop scales
            // the chest.
            if (_slotChestSize == glm::vec2(0.0f)) _slotChestSize = c->sizeDelta;
            c->sizeDelta = _slotChestSize;
        }
        if (engine::GameObject* ghost = slot.ghost.Get()) ghost->SetActive(!held[size_t(i)]);
        if (engine::Image* plate = slot.plate.Get()) plate->color = _plateColour;
    }
    if (engine::RectTransform* tag = fullTag.Get()) tag->gameObject()->SetActive(_target < 0);
}

void VictoryCelebration::OnEnable() {
    _age = 0.0f;
    _landed = false;
    MakeConfetti();
    for (auto& p : _confetti)
        if (auto* rt = p.rect.Get()) rt->gameObject()->SetActive(true);
    // Recorded only once, because the show itself moves and scales the chest; reading it again
    // later could take a displaced position for home. This must come before ShowSlots, which
    // paints the plates with _plateColour.
    if (!_homeKnown) {
        if (engine::RectTransform* c = chest.Get()) {
            _chestHome = c->anchoredPosition;
            _chestSize = c->sizeDelta;
        }
        if (engine::Image* plate = slots[0].plate.Get()) _plateColour = plate->color;
        _homeKnown = true;
    }
    ShowSlots();
    if (engine::RectTransform* c = chest.Get()) {
        c->anchoredPosition = _chestHome;
        // Matches the pop's first value of 0.2, so the chest does not jump in size.
        c->sizeDelta = _chestSize * 0.2f;
        // A run with no free slot leaves the chest dark and transparent, so its tint is reset
        // here.
        if (auto* image = c->gameObject()->GetComponent<engine::Image>()) image->color = glm::vec4(1.0f);
        c->gameObject()->SetActive(true);
    }
    // Places everything at once instead of leaving the starting poses until the next update.
    Update();
}

void VictoryCelebration::OnDisable() {
    for (auto& p : _confetti)
        if (auto* rt = p.rect.Get()) rt->gameObject()->SetActive(false);
}

void VictoryCelebration::Update() {
    _age += engine::Time::unscaledDeltaTime();
    // The chest goes before the landing, since UpdateChest sets _landed and UpdateLanding reads it
    // in the same frame.
    UpdateConfetti(_age);
    UpdateChest(_age);
    UpdateLanding(_age);
    // This also ends the chest's part, so confettiTime has to be longer than the show, flight and
    // landing times together.
    if (_age > confettiTime) SetEnabled(false);  // all played: nothing runs until the next victory
}

void VictoryCelebration::UpdateConfetti(float t) {
    for (auto& p : _confetti) {
        engine::RectTransform* rt = p.rect.Get();
        if (!rt) continue;
        // Falling from above the top edge (anchored there), swaying; wraps round for a few seconds.
        const float fall = std::fmod(p.start.y - p.velocity.y * t, 2100.0f);
        // At a fall of 2100 a piece jumps from 2020 below the top edge to 80 above it, both
        // outside the 1920 high canvas. The start x also serves as the sway's phase, which keeps
        // the pieces out of step.
        rt->anchoredPosition = {p.start.x + p.velocity.x * t * 0.3f + 40.0f * std::sin(t * p.sway + p.start.x),
                                80.0f - fall};
        rt->gameObject()->SetActive(t < confettiTime);
    }
}

// Falls back to the chest's home for a slot out of range or a missing object.
glm::vec2 VictoryCelebration::SlotCentre(int slot) const {
    const engine::RectTransform* c = chest.Get();
    const engine::RectTransform* to = slot >= 0 && slot < kSlots ? slots[size_t(slot)].rect.Get() : nullptr;
    auto* parent = c ? dynamic_cast<engine::RectTransform*>(c->parent()) : nullptr;
    // The chest is anchored at its parent's centre: its position is the offset from there.
    return to && parent ? to->rect().center() - parent->rect().center() : _chestHome;
}

void VictoryCelebration::UpdateChest(float t) {
    engine::RectTransform* c = chest.Get();
    // A finished chest is inactive, so the last branch below, which hides it, runs once per show.
    if (!c || !c->gameObject()->activeSelf()) return;
    const float moveEnd = chestShowTime + chestFlightTime;
    if (t < chestPopTime) {  // pops up over the row
        const float k = t / chestPopTime;
        // Grows from 0.2 to a peak of 1.15 at k of about 0.83, then eases back to about 1.1 before
        // the next phase sets the full size.
        c->sizeDelta = _chestSize * (0.2f + 0.95f * std::sin(k * 1.9f));
    } else if (t < chestShowTime) {  // bobs while the player takes it in
        c->sizeDelta = _chestSize;
        c->anchoredPosition = _chestHome + glm::vec2(0.0f, 10.0f * std::sin((t - chestPopTime) * 9.0f));
    } else if (_target >= 0 && t < moveEnd) {  // into its slot, shrinking to the slot's chest
        const float k = Smooth((t - chestShowTime) / chestFlightTime);
        const glm::vec2 target = SlotCentre(_target);
        // The arc is 40 high halfway and zero at both ends, so the flight starts at home and ends
        // on the slot. The size ends at the slot chest's own, which hides the change from one to
        // the other.
        c->anchoredPosition = glm::mix(_chestHome, target, k) + glm::vec2(0.0f, 40.0f * std::sin(k * 3.14159f));
        c->sizeDelta = glm::mix(_chestSize, _slotChestSize, k);
    } else if (_target < 0 && t < moveEnd) {  // no room: it shakes, then shrinks away
        const float k = (t - chestShowTime) / chestFlightTime;
        // The shake fades over the first 55 percent of the time; the rest shrinks and fades the
        // chest. At k 0.775 away is 0.5, which gives 0.6 of the size and half the alpha.
        const float shake = k < 0.55f ? 18.0f * std::sin(t * 55.0f) * (1.0f - k) : 0.0f;
        c->anchoredPosition = _chestHome + glm::vec2(shake, 0.0f);
        const float away = std::clamp((k - 0.55f) / 0.45f, 0.0f, 1.0f);
        c->sizeDelta = _chestSize * (1.0f - 0.8f * away);
        if (auto* image = c->gameObject()->GetComponent<engine::Image>())
            image->color = glm::vec4(glm::vec3(1.0f - 0.5f * away), 1.0f - away);
    } else {
        c->gameObject()->SetActive(false);
        if (_target >= 0) {
            _landed = true;
            if (engine::RectTransform* held = slots[size_t(_target)].chest.Get()) held->gameObject()->SetActive(true);
            if (engine::GameObject* ghost = slots[size_t(_target)].ghost.Get()) ghost->SetActive(false);
        }
    }
}

void VictoryCelebration::UpdateLanding(float t) {
    const float since = t - (chestShowTime + chestFlightTime);
    if (_target < 0) {  // the full tag pulses while the chest has nowhere to go
        engine::RectTransform* tag = fullTag.Get();
        auto* plate = tag ? tag->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (plate) {
            // Once the pulse is over k is 0, which leaves the tag at its plain red.
            const float k =
                t > chestShowTime && since < landTime * 2.0f ? std::abs(std::sin((t - chestShowTime) * 9.0f)) : 0.0f;
            plate->color = glm::mix(ui_style::kRed, glm::vec4(1.0f, 0.75f, 0.7f, 1.0f), k);
        }
        return;
    }
    // The extra 0.05 leaves room for a frame just past landTime, where k is clamped to 1 and the
    // chest and plate settle at their resting size and colour.
    if (!_landed || since > landTime + 0.05f) return;
    const VictorySlotView& slot = slots[size_t(_target)];
    const float k = std::clamp(since / landTime, 0.0f, 1.0f);
    if (engine::RectTransform* held = slot.chest.Get()) held->sizeDelta = _slotChestSize * Pop(k);
    if (engine::Image* plate = slot.plate.Get()) plate->color = glm::mix(ui_style::kGold, _plateColour, Smooth(k));
}

namespace {

struct VictoryChestService {
    explicit VictoryChestService(engine::World& world) {
        // Painted the first time a victory shows it; never headless (no texture there).
        sprite.texture = world.Service<engine::UiRenderer>().CreatePaintedTexture(
            kVictoryChestPixels, kVictoryChestPixels, &DrawVictoryChest);
        sprite.uvMin = {0.0f, 0.0f};
        sprite.uvMax = {1.0f, 1.0f};
    }
    engine::Sprite sprite;
};

// Signed distance from a point to a rounded box given by centre, half extents and corner radius:
// negative inside, zero on the edge. For the body's outline the centre gives -34, its distance to
// the top and bottom edges. The radius must not exceed either half extent.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

// Returns RGBA bytes, starting fully transparent. The shapes are painted back to front at fixed
// pixel coordinates, so they do not scale with kVictoryChestPixels.
std::vector<unsigned char> DrawVictoryChest() {
    const int n = kVictoryChestPixels;
    std::vector<unsigned char> out(size_t(n) * n * 4, 0);
    const glm::vec3 wood{0.66f, 0.40f, 0.20f}, woodDark{0.42f, 0.24f, 0.12f}, gold{1.0f, 0.80f, 0.22f},
        ink{0.2f, 0.12f, 0.06f};
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            const float x = px + 0.5f, y = py + 0.5f;  // y up, row 0 at the bottom
            glm::vec3 c{0.0f};
            float a = 0.0f;
            // Turns distance into coverage for a soft edge one pixel wide: -0.5 or less is full, 0
            // is half, 0.5 or more is none. Alpha keeps the highest coverage so far, so a later
            // shape never thins an earlier one.
            auto paint = [&](float d, glm::vec3 colour) {
                const float k = std::clamp(0.5f - d, 0.0f, 1.0f);
                c = glm::mix(c, colour, k);
                a = std::max(a, k);
            };
            paint(Box(x, y, 64, 44, 54, 34, 8), ink);  // outline of the body
            // Each half extent is 4 less than the ink box before it, which leaves a 4 pixel
            // outline. The lower half is slightly darker.
            paint(Box(x, y, 64, 44, 50, 30, 6), y > 44 ? wood : wood * 0.88f);
            paint(Box(x, y, 64, 88, 56, 22, 16), ink);  // the lid
            paint(Box(x, y, 64, 88, 52, 18, 13), wood * 1.1f);
            paint(Box(x, y, 64, 74, 52, 3, 1), woodDark);                              // the lid's seam
            // The bands run from y 8 to 116, a little past the body's bottom at 10 and the lid's
            // top at 110.
            for (float bx : {30.0f, 98.0f}) paint(Box(x, y, bx, 62, 7, 54, 3), gold);  // bands
            paint(Box(x, y, 64, 68, 12, 14, 4), ink);                                  // the clasp
            paint(Box(x, y, 64, 68, 9, 11, 3), gold);
            paint(Box(x, y, 64, 65, 2.5f, 4, 1), ink);
            unsigned char* p = &out[(size_t(py) * n + size_t(px)) * 4];
            // Adding 0.5 before the cast rounds to the nearest byte instead of cutting down.
            for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = static_cast<unsigned char>(a * 255.0f + 0.5f);
        }
    return out;
}

// The sprite belongs to the current World's service, so the reference must not be kept beyond that
// World.
const engine::Sprite& VictoryChestSprite() { return engine::World::Current().Service<VictoryChestService>().sprite; }

}  // namespace gumbrawl
