#pragma once
// The settings panel: shows the sound and vibration switches (sprite, label
// "SOUND ON" / "VIBRATION OFF", text colour) and toggles them, and the
// language control, which steps through the languages. One per UI root
// (main menu and level), built by the content with its widgets.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

class SettingsScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Image> soundImage;
    engine::Sprite soundOnSprite, soundOffSprite;
    engine::Ref<engine::Text> soundTextContainer;
    engine::Ref<engine::Image> vibrationImage;
    engine::Sprite vibrationOnSprite, vibrationOffSprite;
    engine::Ref<engine::Text> vibrationTextContainer;
    engine::Ref<engine::Text> languageTextContainer;
    glm::vec4 colorTextOn{1.0f};
    glm::vec4 colorTextOff{0.6f, 0.6f, 0.6f, 1.0f};
    std::string SoundText = "SOUND";
    std::string VibrationText = "VIBRATION";
    std::string OnText = "ON";
    std::string OffText = "OFF";
    std::string LanguageText = "LANGUAGE";
    bool isInit = false;

    // Button handlers.
    void SwitchSound();
    void SwitchVibration();
    // Shows the texts in the next language and keeps it as the player's choice.
    void SwitchLanguage();
    // Hides the settings screen of the current state.
    void Close();
    // Closes; in a level, reports the quit; then goes back to the main menu.
    void ClickMenu();
    // Hides this screen and restarts the level (moves on in the sequence).
    void ClickRestart();

    // Shows both current states.
    void ShowStates();

protected:
    void OnEnable() override;  // each time the panel is shown
    void OnDisable() override;
    void Start() override;  // first frame, once

private:
    void ShowState(engine::Image* image, const engine::Sprite& on, const engine::Sprite& off, engine::Text* text,
                   const std::string& label, bool state) const;
};

}  // namespace gumbrawl
