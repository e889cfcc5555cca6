#pragma once
// The idle motion of the opponent-search screen: a pulsing badge and a
// caption whose trailing dots count up, on real time (the round has not
// started yet). Also keeps the screen's backdrop opaque from the first frame
// the panel shows (the plates fade in over it, the level never shows
// through) until the panel fades out, when the backdrop fades with it.
// Lives on the screen's panel and runs while it is shown.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIHideable.h"

namespace gumbrawl {

class OpponentSearchAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pulseTarget;
    engine::Ref<engine::Text> caption;
    std::string captionText = "OPPONENT FOUND";
    float pulsePeriod = 0.8f;               // seconds per beat
    float pulseAmount = 0.08f;              // scale added at the top of a beat
    float dotPeriod = 0.35f;                // seconds per added dot
    engine::Ref<engine::Image> backdrop;    // full screen, outside the fading panel
    engine::Ref<UIHideable> panel;          // the fading panel
    engine::Ref<engine::Image> fadeSource;  // a panel image whose alpha the backdrop takes when fading out

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // unscaled time

private:
    float _time = 0.0f;
};

}  // namespace gumbrawl
