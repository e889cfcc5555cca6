#pragma once
// The victory screen's celebration, in real time (the game stands still by
// then): confetti in the palette's colours rains over the card, and the
// chest won pops up on the card and then flies into the menu button. On the
// victory screen's object; GameWithBoardUI enables it with the screen.
// The chest picture is our own small drawing (RoundHudChest).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gumbrawl {

class VictoryCelebration : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> confettiRoot;  // stretched over the screen
    engine::Ref<engine::RectTransform> chest;         // the chest picture
    engine::Ref<engine::RectTransform> chestTarget;   // the menu button it flies to
    int confettiCount = 48;
    float chestShowTime = 0.9f;  // seconds on the card before it flies
    float chestFlightTime = 0.6f;
    float Age() const { return _age; }
    // Where the chest stands now (canvas units, its parent's space).
    glm::vec2 ChestPosition() const;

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
    std::vector<Piece> _confetti;
    glm::vec2 _chestHome{0.0f}, _chestSize{0.0f};
    bool _homeKnown = false;
    float _age = 0.0f;
};

// The chest picture of the victory screen (a closed wooden chest with gold
// bands), one per world like the other HUD pictures.
const engine::Sprite& VictoryChestSprite();
// Its pixels: RGBA rows, row 0 at the bottom, kVictoryChestPixels square.
inline constexpr int kVictoryChestPixels = 128;
std::vector<unsigned char> DrawVictoryChest();

}  // namespace gumbrawl
