/*
 * Finds or makes the bar graphic, then draws the bars straight from the live round state. Populate
 * goes from the installed round to its lanes, their units and each unit's health, projects a point
 * over the unit to the screen and adds two quads there. It keeps no list of units, so a unit that
 * leaves its lane or dies simply stops being drawn.
 */
#include "game/round/lanes/LaneHealthBars.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/round/board/UnitUIStats.h"
#include "game/round/board/UnitsUIStatsAnchor.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/RoundForLanes.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/round/lanes/UnitBehaviourBase.h"
#include "libs/health_system/HealthSystem.h"

namespace gumbrawl {

// Returns null when there is no label root or it has no parent. The search by name under that
// parent makes repeated calls give back the same bars.
LaneHealthBars* LaneHealthBars::EnsureBeside(engine::Transform* labelRoot) {
    engine::Transform* parent = labelRoot ? labelRoot->parent() : nullptr;
    if (!parent) return nullptr;
    if (engine::Transform* existing = parent->Find(kObjectName))
        if (auto* bars = existing->gameObject()->GetComponent<LaneHealthBars>()) return bars;
    // A canvas of its own beside the labels' (drawn just under it), so the
    // label root holds nothing but labels.
    auto* go = engine::GameObject::Create<engine::RectTransform>(kObjectName, parent);
    // The fallback order for a label root without a canvas; otherwise the order is one below the
    // labels' own.
    int order = -11;
    if (const auto* labels = labelRoot->gameObject()->GetComponent<engine::Canvas>()) order = labels->sortOrder - 1;
    go->AddComponent<engine::Canvas>()->sortOrder = order;
    return go->AddComponent<LaneHealthBars>();
}

void LaneHealthBars::Populate(engine::UiDrawList& list, const engine::UiRect&, float scale) const {
    const RoundForLanes* round = RoundForLanes::Current();
    const RoundForLanes::LaneRefs* lanes = round ? round->BoardLanes() : nullptr;
    const engine::Camera* camera = lanes ? engine::Camera::main() : nullptr;
    const float alpha = drawColor().a;
    // A missing round, board or camera has become a null camera by here, so this one test covers
    // the whole chain.
    if (!camera || alpha <= 0.0f || scale <= 0.0f) return;
    const glm::vec2 half = size * 0.5f * scale;
    const float pad = border * scale;
    glm::vec4 back = backColor;
    back.a *= alpha;
    for (const engine::Ref<Lane>& laneRef : *lanes) {
        const Lane* lane = laneRef.Get();
        if (!lane) continue;
        for (const engine::Ref<UnitBattler>& unitRef : lane->CurrentUnits()) {
            const UnitBattler* unit = unitRef.Get();
            const UnitBehaviourBase* ai = unit ? unit->AI() : nullptr;
            const Tovik::HealthSystem::HealthSystem* health = ai ? ai->Health() : nullptr;
            // The test on maximum health also guards the division below.
            if (!health || !health->IsAlive() || health->MaxHealth() <= 0.0f) continue;
            const float left = std::clamp(health->Health() / health->MaxHealth(), 0.0f, 1.0f);
            if (left >= 1.0f) continue;  // shown once hurt
            const UnitsUIStatsAnchor* anchor = unit->uiStats.Get();
            if (anchor && anchor->IsOccluded()) continue;  // behind a wall, like its label
            // Without an anchor the bar sits two units above the unit's position.
            const glm::vec3 point =
                anchor ? anchor->AnchorPoint() : unit->transform()->position() + glm::vec3(0.0f, 2.0f, 0.0f);
            const glm::vec3 s = camera->WorldToScreenPoint(point);
            // A point that is not in front of the camera has no meaningful screen position.
            if (s.z <= 0.0f) continue;
            const glm::vec2 step = anchor ? anchor->_uiStatsUnitOffset : glm::vec2(0.0f);  // with its label
            const glm::vec2 c{s.x + step.x, s.y + step.y + lift * scale};
            list.AddColorQuad({c - half - pad, c + half + pad}, back, half.y + pad);
            glm::vec4 fill = unit->Allegiance() == AllegianceType::ENEMY ? enemyColor : playerColor;
            fill.a *= alpha;
            const glm::vec2 min = c - half;
            // The fill keeps its left edge and shrinks from the right: at scale 1 and the default
            // width of 64, a quarter of the health leaves 2 * 32 * 0.25 = 16 wide.
            list.AddColorQuad({min, {min.x + 2.0f * half.x * left, c.y + half.y}}, fill, half.y);
        }
    }
}

}  // namespace gumbrawl
