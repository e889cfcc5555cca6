#pragma once
// A component with an on/off state: requests pass a mode filter (and an
// optional only-on-change filter), then the state is stored, the subclass
// hook runs and the editor-wired callbacks are raised with the new state.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Tovik::Activatable {

using ActivationEvent = engine::SceneEvent<bool>;

class Activatable : public engine::Behaviour {
public:
    enum class Mode { OnBoth = 0, OnActivate = 1, OnDeactivate = 2 };

    Mode mode = Mode::OnBoth;
    bool onlyOnChange = false;
    ActivationEvent onActivationChanged;

    void SetActive(bool isActive);

    bool CurrentActive() const { return _currentActive; }
    bool OnlyOnChange() const { return onlyOnChange; }
    void SetOnlyOnChange(bool v) { onlyOnChange = v; }
    Mode ActivationMode() const { return mode; }
    void SetActivationMode(Mode m) { mode = m; }
    ActivationEvent& OnActivationChanged() { return onActivationChanged; }

protected:
    virtual void ActivationChanged(bool isActive) { (void)isActive; }

private:
    bool _currentActive = false;
};

}  // namespace Tovik::Activatable
