#pragma once
// Forwards the finish of every easing on its object to one scene event.
#include "engine/core/Event.h"
#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EasingFinishedDispatcher : public engine::Behaviour {
public:
    engine::SceneEvent<EasingExecutable*> onEasingFinished;

protected:
    void Awake() override {
        for (EasingExecutable* e : gameObject()->GetComponents<EasingExecutable>())
            e->OnFinished.Add(this, &EasingFinishedDispatcher::Forward);
    }

private:
    void Forward(EasingExecutable* e) { onEasingFinished.Invoke(e); }
};

}  // namespace Tovik::EasingUtils
