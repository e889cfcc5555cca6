#pragma once
// The round's interface in the board root: the HUD (health bars, money,
// income and its bar, the buy button with the price, the settings button, the
// floating gain label), the victory and defeat screens and the board's
// settings screen, wired to a GameWithBoardUI.
#include <glm/vec2.hpp>

namespace gumbrawl {

class GameWithBoardController;
class GameWithBoardUI;
class GlobalUIManager;

// Where the round's buttons stand: anchor (fraction of the 1080 x 1920
// canvas, also the pivot), anchored position and size, canvas units.
namespace hud_layout {
inline constexpr glm::vec2 kBuyAnchor{1.0f, 0.0f}, kBuyPosition{-44.0f, 34.0f}, kBuySize{400.0f, 180.0f};
inline constexpr glm::vec2 kSettingsAnchor{1.0f, 1.0f}, kSettingsPosition{-24.0f, -50.0f},
    kSettingsSize{116.0f, 116.0f};
// End screens: a card at kEndCardPosition from the canvas centre, the
// buttons on it; their positions are from the canvas centre.
inline constexpr glm::vec2 kEndCardPosition{0.0f, 20.0f}, kEndCardSize{860.0f, 860.0f};
inline constexpr glm::vec2 kEndFirstButtonPosition{0.0f, -170.0f}, kEndFirstButtonSize{600.0f, 150.0f};
inline constexpr glm::vec2 kEndMenuButtonPosition{0.0f, -315.0f}, kEndMenuButtonSize{600.0f, 120.0f};
}  // namespace hud_layout

// Builds everything under ui.boardUIGO and sets ui.settingsScreenBoard. The
// units' stat labels keep the board root's "UnitUIRoot" when it exists (build
// the board managers first); otherwise one is made.
GameWithBoardUI* BuildRoundHud(GlobalUIManager& ui, GameWithBoardController* controller);

}  // namespace gumbrawl
