#pragma once
// Shows its object just before the easing on it runs straight and hides it
// once a reverse run has finished (a panel that fades in and out).
#include "libs/easing_utils/EasingExecutable.h"

namespace Tovik::EasingUtils {

class EnableGameObjectByEasing : public engine::Behaviour {
protected:
    void Awake() override {
        auto* e = GetComponentInChildren<EasingExecutable>(true);
        if (!e || e->gameObject() != gameObject()) return;
        _easing = e;
        e->OnBeforeStart.Add(this, &EnableGameObjectByEasing::BeforeStart);
        e->OnDirectionFinished.Add(this, &EnableGameObjectByEasing::DirectionFinished);
    }
    void OnDestroy() override {
        if (!_easing) return;
        _easing->OnBeforeStart.Remove(this, &EnableGameObjectByEasing::BeforeStart);
        _easing->OnDirectionFinished.Remove(this, &EnableGameObjectByEasing::DirectionFinished);
    }

private:
    void BeforeStart(EasingExecutable*, bool straight) {
        if (straight) gameObject()->SetActive(true);
    }
    void DirectionFinished(EasingExecutable*, bool straight) {
        if (!straight) gameObject()->SetActive(false);
    }
    engine::Ref<EasingExecutable> _easing;
};

}  // namespace Tovik::EasingUtils
