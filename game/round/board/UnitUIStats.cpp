/*
 * Drives a unit's HUD label: SetUnitData stores a zero-based level and redraws digit and plate,
 * while PlaceAtScreenPoint turns screen pixels into a position within the parent rectangle.
 */
#include "game/round/board/UnitUIStats.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gumbrawl {

void UnitUIStats::SetUnitData(int level) {
    _unitLevel = level;
    UpdateStatsView();
}

void UnitUIStats::UpdateStatsView() {
    // The digit cycles within groups of three: levels 0, 1, 2 show 1, 2, 3, and level 3 shows 1
    // again.
    if (auto* digit = _levelIndexText.Get())
        digit->SetText(_unitLevel == 9 ? std::string() : std::to_string(_unitLevel % 3 + 1));
    if (auto* plate = _plateImage.Get()) {
        if (!plateSpritesByLevel || _unitLevel < 0)
            throw std::out_of_range("no plate picture for star level index " + std::to_string(_unitLevel));
        plate->sprite = plateSpritesByLevel->Sprites.at(static_cast<size_t>(_unitLevel));
    }
}

void UnitUIStats::SetVisible(bool isVisible) {
    if (auto* visible = _onVisibleChanged.Get()) visible->SetActive(isVisible);
}

void UnitUIStats::PlaceAtScreenPoint(glm::vec3 screenPoint) {
    _screenDepth = screenPoint.z;
    if (!_rect) _rect = gameObject()->transformAs<engine::RectTransform>();
    engine::RectTransform* rt = _rect.Get();
    if (!rt) return;
    auto* canvas = rt->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    glm::vec2 origin{0.0f};
    if (auto* parent = rt->parentRect()) origin = parent->screenRect().min;
    // Anchored to the parent's bottom-left corner, the offset is in canvas units: x 500 with the
    // parent starting at 100 and scale 2 gives 200.
    rt->SetAnchor({0.0f, 0.0f});
    rt->anchoredPosition = (glm::vec2(screenPoint.x, screenPoint.y) - origin) / (scale > 0.0f ? scale : 1.0f);
}

}  // namespace gumbrawl
