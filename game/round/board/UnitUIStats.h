#pragma once
// A unit's stat label in the HUD: a plate whose picture follows the star level
// and a small digit. Created under the HUD's unit label root by the unit's
// visual (board units) or its anchor (lane units), which also destroy it.
// Levels are zero-based.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/board/PlateSprites.h"
#include "libs/activatable/Activatable.h"

namespace gumbrawl {

class UnitUIStats : public engine::Behaviour {
public:
    // Editor fields.
    engine::Ref<engine::Text> _healthText;  // not written here
    engine::Ref<engine::Text> _powerText;   // not written here
    engine::Ref<engine::Text> _levelIndexText;
    engine::Ref<engine::Image> _plateImage;
    engine::Ref<Tovik::Activatable::Activatable> _onVisibleChanged;  // shows or hides the label
    std::shared_ptr<const PlateSprites> plateSpritesByLevel;

    int UnitLevel() const { return _unitLevel; }
    void SetUnitData(int level);
    // Digit (level mod 3) + 1, none at level 9; the level's plate picture.
    // A level without a plate picture throws std::out_of_range.
    void UpdateStatsView();
    void SetVisible(bool isVisible);
    // Puts the label's pivot at a screen point (pixels, origin bottom-left;
    // z is the distance in front of the camera).
    void PlaceAtScreenPoint(glm::vec3 screenPoint);
    float ScreenDepth() const { return _screenDepth; }

private:
    int _unitLevel = 1;
    float _screenDepth = 0.0f;
    engine::Ref<engine::RectTransform> _rect;  // its own transform, found once
};

}  // namespace gumbrawl
