#pragma once
// The interface of the main-menu root and the shared pieces of every root:
// the flat rounded palette, the settings panel built per root, the loading
// screen, and the main menu's bar, buttons and dialogs (the profile with its
// face chooser and name field). Built into the boot scene's UI roots.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

class GlobalUIManager;

namespace ui_style {
inline const glm::vec4 kInk{0.10f, 0.11f, 0.20f, 1.0f};     // dark text and outlines
inline const glm::vec4 kPanel{0.13f, 0.15f, 0.28f, 0.92f};  // HUD plates
inline const glm::vec4 kCard{0.96f, 0.94f, 1.00f, 1.0f};    // dialog cards
inline const glm::vec4 kDim{0.04f, 0.04f, 0.10f, 0.72f};    // behind dialogs
inline const glm::vec4 kTrack{0.05f, 0.06f, 0.14f, 0.85f};  // empty part of a bar
inline const glm::vec4 kGreen{0.24f, 0.78f, 0.38f, 1.0f};
inline const glm::vec4 kBlue{0.25f, 0.55f, 0.95f, 1.0f};
inline const glm::vec4 kRed{0.92f, 0.30f, 0.32f, 1.0f};
inline const glm::vec4 kGold{1.00f, 0.80f, 0.22f, 1.0f};
inline const glm::vec4 kPink{0.96f, 0.42f, 0.70f, 1.0f};
inline const glm::vec4 kGrey{0.55f, 0.57f, 0.66f, 1.0f};
inline const glm::vec4 kWhite{1.0f};
inline const glm::vec4 kScreenBack{0.16f, 0.12f, 0.32f, 1.0f};  // full-screen backs: loading, search, collection

// How far a text too big for its box may shrink, as a share of its size,
// before it is cut.
inline constexpr float kTextFloor = 0.6f;
// A label in a rectangle of its own (anchored like CreateRect), in the chosen
// language: a fixed text is looked up by its English original and follows a
// change of language; code that sets the text later translates its own.
engine::Text* Label(engine::Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, const std::string& text, float fontSize, const glm::vec4& color, bool bold = true);
// A rounded button whose pressed and disabled looks tint its plate; its label
// is translated as Label's is.
engine::Button* Button(engine::Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, const std::string& label, const glm::vec4& color);
// A full-screen dimmer that takes the pointer, so nothing behind reacts.
engine::RectTransform* Dimmer(engine::Transform* parent, const std::string& name);
// The settings-button glyph: three rounded bars inside a button.
void MenuGlyph(engine::Transform* button, float width);
}  // namespace ui_style

// Canvas sort orders of the roots' layers.
inline constexpr int kMenuCanvasOrder = 10;
inline constexpr int kHudCanvasOrder = 10;
inline constexpr int kEndScreenCanvasOrder = 20;
inline constexpr int kOpponentSearchCanvasOrder = 40;
inline constexpr int kSettingsCanvasOrder = 50;
inline constexpr int kLoadingCanvasOrder = 100;

// Where the main menu's widgets stand (anchor, anchored position, size; canvas units).
inline constexpr glm::vec2 kPlayButtonAnchor{0.5f, 0.0f}, kPlayButtonPosition{0.0f, 230.0f},
    kPlayButtonSize{640.0f, 220.0f};
inline constexpr glm::vec2 kProfileButtonAnchor{0.0f, 1.0f}, kProfileButtonPosition{30.0f, -64.0f},
    kProfileButtonSize{330.0f, 130.0f};
inline constexpr glm::vec2 kMenuSettingsButtonAnchor{1.0f, 1.0f}, kMenuSettingsButtonPosition{-30.0f, -64.0f},
    kMenuSettingsButtonSize{130.0f, 130.0f};
// The empty band under the lineup that holds the four chest slots.
inline constexpr glm::vec2 kChestSlotsAreaAnchor{0.5f, 0.0f}, kChestSlotsAreaPosition{0.0f, 490.0f},
    kChestSlotsAreaSize{1020.0f, 320.0f};
inline constexpr const char* kMainMenuCanvasName = "MainMenuCanvas";
inline constexpr const char* kChestSlotsAreaName = "ChestSlotsArea";

// For builders that add to the main menu after BuildMenuUi: the menu canvas
// (a panel added to it later draws above the menu's own widgets and dialogs)
// and the empty chest slots band on it. None when the menu is not built.
engine::Transform* MainMenuCanvas(const GlobalUIManager& ui);
engine::RectTransform* MainMenuChestSlotsArea(const GlobalUIManager& ui);

// A settings panel (SettingsScreen with sound and vibration switches, close,
// and a menu button when asked) on its own canvas under `root`; inactive.
engine::GameObject* BuildSettingsScreen(engine::Transform* root, const std::string& name, bool withMenuButton);

// Fills the main-menu root (MainMenuScreen with the gold, Play, Collection,
// Shop, Gems, Gold, profile and settings buttons, the chest slots band, the
// collection and details screens and the profile panel), the loading screen
// and the menu's settings screen of `ui`.
void BuildMenuUi(GlobalUIManager& ui);

}  // namespace gumbrawl
