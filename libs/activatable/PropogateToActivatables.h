#pragma once
// An Activatable that passes every state change that gets through its
// filters on to a list of other Activatables, in order.
#include <vector>

#include "libs/activatable/Activatable.h"

namespace Tovik::Activatable {

class PropogateToActivatables : public Activatable {
public:
    std::vector<engine::Ref<Activatable>> objects;

protected:
    void ActivationChanged(bool isActive) override {
        // A list that leads back here (directly or through another
        // propagator) would recurse without end; the inner pass is skipped.
        if (_propagating) return;
        _propagating = true;
        struct Scope {
            bool& flag;
            ~Scope() { flag = false; }
        } scope{_propagating};
        for (auto& a : objects)
            if (a) a->SetActive(isActive);
    }

private:
    bool _propagating = false;
};

}  // namespace Tovik::Activatable
