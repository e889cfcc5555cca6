#pragma once
// The unit details screen: a class's name, description, card level, model
// preview and stats at that level; the parts and gold for the next level with
// the upgrade button; and, when reached from a lineup platform, the equip
// button for that slot. Built into the main-menu root by the interface
// content; opened by MainMenuScreen::ShowDetails over the collection.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/CardProgressData.h"
#include "game/core/UnitAssets.h"
#include "game/meta/DetailsStatField.h"
#include "game/meta/UnitModelUIRenderer.h"
#include "game/ui/ButtonTextInside.h"

namespace gumbrawl {

class DetailsScreenController : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _unitNameText, _descriptionText, _levelText, _partsAmountText;
    engine::Ref<engine::Image> _unitImage;  // not driven
    engine::Ref<engine::Image> _partsArrowImage;
    engine::Sprite _partsArrowNotEnough, _partsArrowEnough;
    glm::vec4 _partsColorNotEnough{1.0f}, _partsColorEnough{0.24f, 0.78f, 0.38f, 1.0f};
    engine::Ref<DetailsStatField> _healthField, _unitDamageField, _siegeDamageField, _speedField, _incomeField;
    engine::Ref<DetailsStatField> _rangeField;  // the reach: "Melee", "Short" or "Long"
    engine::Ref<engine::Button> _equipButtonGO;
    engine::Ref<ButtonTextInside> _upgradeButton;
    engine::Ref<UnitModelUIRenderer> modelRenderer;  // the turning model
    // The upgrade's show (all optional): the player's gold, counting down on
    // an upgrade; the model's backdrop in the class colour; where the burst
    // flies out; the level plate that flashes.
    engine::Ref<engine::Text> _goldText;
    engine::Ref<engine::Image> _previewBack;
    engine::Ref<engine::RectTransform> _upgradeBurstRoot;
    engine::Ref<engine::Image> _levelPlate;
    float upgradeCountSeconds = 0.8f;

    UnitClass CurrentClass() const { return _currentClass; }
    int CurrentSlot() const { return _currentSlot; }

    // The class's metadata and the player's progress with it; a class missing
    // either is reported and nothing is shown.
    void Show(UnitClass unitClass, int fromSlot);
    // Clears the class's new mark for good, fills the screen and shows it.
    void Show(const UnitMetadata& unitData, CardProgressData& progress, int fromSlot);

    // Back to the collection, rebuilt.
    void ClickBack();
    // Puts the class into the slot the menu was reached from and closes both screens.
    void ClickEquip();
    // Pays the next level's gold and parts, then shows the new level: a
    // burst over the model, the level plate flashing, the stats counting up
    // from the old level's and the gold counting down.
    void ClickUpgrade();

private:
    void ShowNextLevelPrice(const CardProgressData& progress);
    void ShowStats(const UnitMetadata& unitData, int level);
    void PlayUpgrade(const UnitStats& before, int goldBefore);
    void ShowEquip(int fromSlot);

    UnitClass _currentClass = UnitClass::Invalid;
    int _currentSlot = -1;
};

}  // namespace gumbrawl
