#pragma once
// Base of the runners driven by enabling: acts when the component is enabled
// (or its object becomes active) and when it is disabled while its object
// stays active; optionally only after the first frame, optionally once.
#include "engine/core/Behaviour.h"

namespace Tovik::EasingUtils {

class OnEnableAction : public engine::Behaviour {
public:
    bool runOnce = false;
    bool executeBeforeStart = true;

    bool PlayOnce() const { return runOnce; }
    void SetPlayOnce(bool v) { runOnce = v; }

protected:
    void Start() override { started = true; }
    void OnEnable() override;
    void OnDisable() override;
    virtual void ExecuteEnable() {}
    virtual void ExecuteDisable() {}

    bool alreadyDoneEnable = false;
    bool alreadyDoneDisable = false;
    bool started = false;
};

}  // namespace Tovik::EasingUtils
