#pragma once
// Gives a lane unit a stat label in the HUD like a board unit's and keeps it
// at the unit's screen point every frame. On the lane unit's object; the
// label is removed with it.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/scene/Template.h"

namespace gumbrawl {

class UnitUIStats;

class UnitsUIStatsAnchor : public engine::Behaviour {
public:
    engine::TemplateRef _statsTemplate;  // a UnitUIStats label
    glm::vec2 _uiStatsUnitOffset{0.0f};  // screen offset, pixels

    UnitUIStats* UIStats() const { return _uiStats.Get(); }
    // One-based star level: creates the label on the first call.
    void SetLevel(int level);
    void CreateStats(int level);

protected:
    // Each frame after movement (LateUpdate): the label follows the unit.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdatePosition();
    engine::Ref<UnitUIStats> _uiStats;
};

}  // namespace gumbrawl
