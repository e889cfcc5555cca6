#pragma once
// Switches an Activatable on when this component is enabled and off when it
// is disabled.
#include "libs/activatable/Activatable.h"

namespace Tovik::Activatable {

class CallActivatableOnEnable : public engine::Behaviour {
public:
    engine::Ref<Activatable> activatable;

protected:
    void OnEnable() override {
        if (activatable) activatable->SetActive(true);
    }
    void OnDisable() override {
        if (activatable) activatable->SetActive(false);
    }
};

}  // namespace Tovik::Activatable
