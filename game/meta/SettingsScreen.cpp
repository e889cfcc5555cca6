/*
 * Draws the settings from the live state of the sound manager, the haptic controller and the
 * texts, and changes that state from the buttons. The panel keeps no copy of the switches: a
 * switch handler flips the value at its owner, then ShowStates reads everything back. While
 * enabled, the panel also redraws on a language change, since its labels are translated at drawing
 * time.
 */
#include "game/meta/SettingsScreen.h"

#include "game/core/AnalyticsEventSender.h"
#include "game/core/Texts.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/HapticController.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

void SettingsScreen::OnEnable() {
    ShowStates();
    texts::OnLanguageChanged().Add(this, &SettingsScreen::ShowStates);
}

void SettingsScreen::OnDisable() { texts::OnLanguageChanged().Remove(this, &SettingsScreen::ShowStates); }

void SettingsScreen::Start() {
    if (isInit) return;
    isInit = true;
    ShowStates();
}

void SettingsScreen::ShowState(engine::Image* image, const engine::Sprite& on, const engine::Sprite& off,
                               engine::Text* text, const std::string& label, bool state) const {
    if (image) image->sprite = state ? on : off;
    if (text) {
        // Label and state are translated one by one and joined: "SOUND" with true gives "SOUND ON"
        // when untranslated.
        text->SetText(Tr(label) + " " + Tr(state ? OnText : OffText));
        text->color = state ? colorTextOn : colorTextOff;
    }
}

void SettingsScreen::ShowStates() {
    // Without a sound manager the sound widgets keep their last look, while vibration and language
    // are still refreshed.
    if (SoundManager* sound = SoundManager::Instance())
        ShowState(soundImage.Get(), soundOnSprite, soundOffSprite, soundTextContainer.Get(), SoundText,
                  sound->IsSoundAllowed());
    ShowState(vibrationImage.Get(), vibrationOnSprite, vibrationOffSprite, vibrationTextContainer.Get(), VibrationText,
              HapticController::IsVibroAllowed());
    if (engine::Text* text = languageTextContainer.Get())
        text->SetText(Tr(LanguageText) + ": " + LanguageNativeName(texts::Current()));
}

void SettingsScreen::SwitchLanguage() {
    language_setting::Set(language_setting::Next(texts::Current()));
    ShowStates();
}

void SettingsScreen::SwitchSound() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->SetIsSoundAllowed(!sound->IsSoundAllowed());
    ShowStates();
}

void SettingsScreen::SwitchVibration() {
    HapticController::SetVibroAllowed(!HapticController::IsVibroAllowed());
    ShowStates();
}

void SettingsScreen::Close() {
    if (GlobalUIManager* ui = GlobalUIManager::Instance()) ui->ShowSettingsScreen(false, true);
}

void SettingsScreen::ClickMenu() {
    // Closed before the state changes, because closing applies to the settings screen of the
    // current state.
    Close();
    GamestateController* state = GamestateController::Instance();
    if (!state) return;
    // The report has to precede GoToMainMenu, as it depends on the scene state still being the
    // level's. The level number is sent one higher than the stored one, so 4 is reported as 5.
    if (state->CurrentGameSceneState() == GameSceneState::BoardGame)
        if (LevelManager* levels = LevelManager::Instance())
            AnalyticsEventSender::LevelQuit(levels->CurrentLevelInt() + 1, levels->Attempts());
    state->GoToMainMenu();
}

void SettingsScreen::ClickRestart() {
    // Hides just this object, unlike Close, which goes through GlobalUIManager.
    gameObject()->SetActive(false);
    if (LevelManager* levels = LevelManager::Instance()) levels->RestartLevel();
}

}  // namespace gumbrawl
