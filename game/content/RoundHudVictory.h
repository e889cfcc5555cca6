#pragma once
// The victory screen's celebration, in real time (the game stands still by
// then): confetti in the palette's colours rains over the card; the chest
// won pops up over the card's row of the four chest slots and flies into the
// slot it lands in, which flashes as it arrives. With every slot full the
// chest shakes, shrinks away and the row's "full" tag pulses. On the victory
// screen's object; GameWithBoardUI enables it with the screen, and it
// switches itself off once everything has played. The chest picture is our
// own small drawing (RoundHudChest).
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalConsts.h"

namespace gumbrawl {

class GameWithBoardUI;

// One chest slot on the victory card: its plate, the chest it holds (shown
// while held), and the faint outline of an empty one.
struct VictorySlotView {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> plate;
    engine::Ref<engine::RectTransform> chest;
    engine::Ref<engine::GameObject> ghost;
};

class VictoryCelebration : public engine::Behaviour {
public:
    static constexpr int kSlots = GlobalConsts::slotsPlayerChests;

    engine::Ref<GameWithBoardUI> hud;                 // which slots were held, where the chest goes
    engine::Ref<engine::RectTransform> confettiRoot;  // stretched over the screen
    engine::Ref<engine::RectTransform> chest;         // the chest won
    std::array<VictorySlotView, kSlots> slots;
    engine::Ref<engine::RectTransform> fullTag;  // "SLOTS FULL" under the row
    int confettiCount = 48;
    float chestPopTime = 0.35f;
    float chestShowTime = 0.9f;  // seconds on the card before it moves
    float chestFlightTime = 0.6f;
    float landTime = 0.3f;      // the slot's flash and the chest's settle
    float confettiTime = 4.5f;  // then everything has played
    float Age() const { return _age; }
    // Where the chest stands now (canvas units, its parent's space).
    glm::vec2 ChestPosition() const;
    bool Landed() const { return _landed; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 start, velocity;
        float sway;
    };
    void MakeConfetti();
    void ShowSlots();
    void UpdateConfetti(float t);
    void UpdateChest(float t);
    void UpdateLanding(float t);
    glm::vec2 SlotCentre(int slot) const;  // in the chest's parent space

    std::vector<Piece> _confetti;
    glm::vec2 _chestHome{0.0f}, _chestSize{0.0f}, _slotChestSize{0.0f};
    glm::vec4 _plateColour{1.0f};
    bool _homeKnown = false;
    bool _landed = false;
    int _target = -1;
    float _age = 0.0f;
};

// The chest picture of the victory screen (a closed wooden chest with gold
// bands), one per world like the other HUD pictures.
const engine::Sprite& VictoryChestSprite();
// Its pixels: RGBA rows, row 0 at the bottom, kVictoryChestPixels square.
inline constexpr int kVictoryChestPixels = 128;
std::vector<unsigned char> DrawVictoryChest();

}  // namespace gumbrawl
