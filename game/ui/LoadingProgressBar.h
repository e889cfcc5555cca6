#pragma once
// The loading screen's bar: fills while the screen is up. A setting scene is
// built in one step after a frame's wait, so there is no finer progress to
// read: the bar eases towards full from the moment the screen shows and is
// full when the load is done (the screen hides then). On the loading
// screen's bar, from the screen dressing.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace gumbrawl {

class LoadingProgressBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fill;  // a filled image
    float halfTime = 0.25f;           // seconds to cover half of what is left
    float Progress() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _time = 0.0f;
};

}  // namespace gumbrawl
