/*
 * Shows the saved name and face, and lets the player swap the face for one of the choices. Start
 * fills currentIconKeys with the icons other than the face, and the chooser at position i stands
 * for the key at position i. SetChoosingMode draws from that pairing and ChooserClicked reads it
 * back, so the two lists must keep the same order. A pick exchanges the face with one key, saves
 * it and closes the fan.
 */
#include "game/meta/PlayerProfileCustomisation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MetaResourcesController.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

namespace {

engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->gameObject()->transformAs<engine::RectTransform>() : nullptr;
}

}  // namespace

void PlayerProfileCustomisation::Start() {
    const SaveGame& save = MetaResourcesController::Save();
    if (engine::InputField* field = _nameField.Get()) {
        field->characterLimit = static_cast<int>(SaveGame::kProfileNameMaxLength);
        // Set without the change event, which would send the name just loaded through
        // PlayerNameChanged and ask for a save.
        field->SetTextWithoutNotify(save.profileName);
    }
    SetPlayerIcon(save.profileIcon, false);

    engine::RectTransform* face = RectOf(iconImage.Get());
    for (auto& chooser : iconChoosers) {
        engine::RectTransform* rt = RectOf(chooser.Get());
        if (!rt) continue;
        if (face) rt->anchoredPosition = face->anchoredPosition;
        rt->gameObject()->SetActive(false);
    }
    isChoosingIcon = false;

    currentIconKeys.clear();
    if (iconSprites)
        for (const auto& [icon, sprite] : iconSprites->Icons()) currentIconKeys.push_back(icon);
    // SetPlayerIcon has set currentIcon above, so this takes the face out of the choices: icons A,
    // B, C with face B leave A, C.
    std::erase(currentIconKeys, currentIcon);
}

void PlayerProfileCustomisation::SingletonOnDestroy() {
    // The slide's callbacks hold a plain pointer to the rect, so no slide may go on after the rect
    // is gone.
    for (auto& chooser : iconChoosers)
        if (engine::RectTransform* rt = RectOf(chooser.Get())) engine::KillTweens(rt);
}

void PlayerProfileCustomisation::ShowIcon(engine::Image* image, EnumPlayerIcons icon) const {
    if (!image) return;
    const engine::Sprite* sprite = iconSprites ? (*iconSprites)[icon] : nullptr;
    // An icon without a sprite blanks the image instead of leaving the previous face on it.
    image->sprite = sprite ? *sprite : engine::Sprite{};
}

void PlayerProfileCustomisation::SetPlayerIcon(EnumPlayerIcons icon, bool isAskForSave) {
    currentIcon = icon;
    ShowIcon(iconImage.Get(), icon);
    if (!isAskForSave) return;
    MetaResourcesController::Save().profileIcon = icon;
    MetaResourcesController::AskSave();
}

void PlayerProfileCustomisation::PlayerNameChanged(std::string newName) {
    // The field keeps to the limit; a name from anywhere else is held to it too.
    MetaResourcesController::Save().profileName = engine::WellFormedUtf8(newName, SaveGame::kProfileNameMaxLength);
    MetaResourcesController::AskSave();
}

void PlayerProfileCustomisation::ClickFace() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(true);
    SetChoosingMode(!isChoosingIcon);
}

void PlayerProfileCustomisation::SlideTo(engine::Image* chooser, glm::vec2 target) const {
    engine::RectTransform* rt = RectOf(chooser);
    if (!rt) return;
    // A tap during a slide starts another one; the running tween is stopped first, or both would
    // write the same position.
    engine::KillTweens(rt);
    // Interface motion runs on real time: the menu may be entered at a time scale of 0.
    engine::TweenAnchoredPosition(
        rt, [rt] { return rt->anchoredPosition; }, [rt](glm::vec2 p) { rt->anchoredPosition = p; }, target,
        transitionDuration)
        .SetUnscaled(true);
}

void PlayerProfileCustomisation::SetChoosingMode(bool state) {
    isChoosingIcon = state;
    engine::RectTransform* face = RectOf(iconImage.Get());
    const glm::vec2 p = face ? face->anchoredPosition : glm::vec2(0.0f);
    for (size_t i = 0; i < iconChoosers.size(); ++i) {
        engine::Image* chooser = iconChoosers[i].Get();
        if (!chooser) continue;
        if (state) {
            if (i < currentIconKeys.size()) {
                ShowIcon(chooser, currentIconKeys[i]);
                chooser->gameObject()->SetActive(true);
                // The first choice lands one offset below the face: with the face at y 400 and an
                // offset of 150, the choices go to 250, 100 and -50.
                SlideTo(chooser, p - glm::vec2(0.0f, slideOutOffset * static_cast<float>(i + 1)));
            } else {
                chooser->gameObject()->SetActive(false);
            }
        } else if (chooser->gameObject()->activeSelf()) {
            // The choices slide back to the face's position and stay active there; ones that are
            // inactive need no slide.
            SlideTo(chooser, p);
        }
    }
}

void PlayerProfileCustomisation::ChooserClicked(engine::Image* source) {
    if (!isChoosingIcon || !source) return;
    size_t i = 0;
    while (i < iconChoosers.size() && iconChoosers[i].Get() != source) ++i;
    if (i >= iconChoosers.size() || i >= currentIconKeys.size()) return;
    const EnumPlayerIcons picked = currentIconKeys[i];
    // The old face takes the picked icon's place, so the face is not among the choices: face A
    // with B, C, D becomes face C with B, A, D. This must come before SetPlayerIcon, which
    // overwrites currentIcon.
    currentIconKeys[i] = currentIcon;
    ShowIcon(source, currentIcon);
    SetPlayerIcon(picked, true);
    SetChoosingMode(false);
}

}  // namespace gumbrawl
