#pragma once
// Gives a lane unit a stat label in the HUD like a board unit's and keeps it
// just above the unit's head every frame; the label hides while something on
// the occluder layers (the walls) stands between the camera and the head.
// Tells the scene wiring each level it shows (`_onLevelShown`) so the model
// can dress its star tier. On the lane unit's object; the label is removed
// with it.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/scene/Template.h"

namespace gumbrawl {

class UnitUIStats;

class UnitsUIStatsAnchor : public engine::Behaviour {
public:
    engine::TemplateRef _statsTemplate;     // a UnitUIStats label
    glm::vec2 _uiStatsUnitOffset{0.0f};     // screen offset, pixels
    float _uiStatsWorldHeight = 0.0f;       // the label's anchor over the unit's position, world units
    uint32_t _occluderMask = 0;             // layers that hide the label (none: never hidden)
    engine::SceneEvent<int> _onLevelShown;  // one-based level, after each SetLevel

    UnitUIStats* UIStats() const { return _uiStats.Get(); }
    bool IsOccluded() const { return _occluded; }
    glm::vec3 AnchorPoint() const;
    // One-based star level: creates the label on the first call.
    void SetLevel(int level);
    void CreateStats(int level);

protected:
    // Each drawn frame after movement (LateUpdate): the label follows the unit.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdatePosition();
    engine::Ref<UnitUIStats> _uiStats;
    bool _occluded = false;
    // The last occlusion ray's ends; it is cast again when one moves this far.
    static constexpr float kRetestDistanceSqr = 0.01f * 0.01f;
    static constexpr int kRetestFrames = 8;
    glm::vec3 _testedAnchor{0.0f};
    glm::vec3 _testedEye{0.0f};
    bool _occlusionTested = false;
    int _framesSinceTest = 0;
};

}  // namespace gumbrawl
