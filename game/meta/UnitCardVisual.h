#pragma once
// One card of a unit class: its portrait, readable name, card-part progress
// ("3/10", coloured by whether it is enough), and the new and level-up marks.
// Used by the collection grid and the chest opening screen; built from the
// card template of the interface content, destroyed by whoever made it.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UnitAssets.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class UnitCardVisual : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _unitImage;
    engine::Ref<engine::Image> _portraitBack;  // takes the class's colour (optional)
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _partsText;
    glm::vec4 _partsEnoughColor{0.24f, 0.78f, 0.38f, 1.0f};
    glm::vec4 _partsNotEnoughColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::GameObject> _alertNewGO;
    engine::Ref<engine::GameObject> _alertLvlGO;
    engine::Ref<engine::GameObject> _bgUnlocked, _bgLocked, _background;  // not driven

    UnitClass UnitClassShown() const { return _unitClassShown; }

    // Portrait (in the class's colours) and name of the class; both marks hidden.
    void ShowUnitCard(const UnitMetadata& metadata);
    // "count/max" in the enough or not-enough colour, with the level-up mark
    // exactly when count >= max; max <= 0 empties the text and hides the mark.
    void SetPartsCount(int count, int max);
    // The parts text becomes `text`; its colour stays.
    void SetPartsTextForced(const std::string& text);
    // Hides the level-up mark; shows or hides the new mark.
    void MarkNew(bool state);
    // The card's tap: click sound, then the details of the shown class, for
    // the lineup slot the menu was reached from.
    void Click();

private:
    UnitClass _unitClassShown = UnitClass::Invalid;
};

}  // namespace gumbrawl
