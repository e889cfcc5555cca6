#pragma once
// The player's profile panel in the main menu: a name field saved on every
// edit, and the face icon, which opens a fan of the other faces sliding out
// below it; tapping one makes it the face (saved). A scene singleton; the
// content builder wires the field, the face, the choice images and the icons.
// The choice images are siblings of the face with the same anchors, so the
// face's anchored position is where they stack when closed.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/ui/PlayerIconDatabase.h"

namespace gumbrawl {

class PlayerProfileCustomisation : public MonoPseudoSingleton<PlayerProfileCustomisation> {
public:
    engine::Ref<engine::InputField> _nameField;
    engine::Ref<engine::Image> iconImage;
    std::vector<engine::Ref<engine::Image>> iconChoosers;
    std::shared_ptr<const PlayerIconDatabase> iconSprites;
    float transitionDuration = 1.0f;
    float slideOutOffset = 150.0f;
    bool isChoosingIcon = false;
    EnumPlayerIcons currentIcon = EnumPlayerIcons::Bald;
    std::vector<EnumPlayerIcons> currentIconKeys;

    // The name field's change event: stored as typed and saved.
    void PlayerNameChanged(std::string newName);
    // The face's tap handler: opens or closes the chooser.
    void ClickFace();
    // A choice's tap handler (passing its own image); ignored while closed.
    void ChooserClicked(engine::Image* source);
    void SetChoosingMode(bool state);
    void SetPlayerIcon(EnumPlayerIcons icon, bool isAskForSave);

protected:
    // First frame: shows the saved name and face, stacks the choices behind it.
    void Start() override;
    void SingletonOnDestroy() override;  // stops the slides

private:
    void ShowIcon(engine::Image* image, EnumPlayerIcons icon) const;
    void SlideTo(engine::Image* chooser, glm::vec2 target) const;
};

}  // namespace gumbrawl
