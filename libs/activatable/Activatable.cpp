/*
 * A request stopped by a filter changes nothing, so the stored state is the last one accepted.
 */
#include "libs/activatable/Activatable.h"

namespace Tovik::Activatable {

void Activatable::SetActive(bool isActive) {
    if (onlyOnChange && _currentActive == isActive) return;
    switch (mode) {
        case Mode::OnBoth: break;
        case Mode::OnActivate:
            if (!isActive) return;
            break;
        case Mode::OnDeactivate:
            if (isActive) return;
            break;
        default: return;
    }
    // Stored first so that the hook and callbacks already see the new state.
    _currentActive = isActive;
    ActivationChanged(isActive);
    onActivationChanged.Invoke(isActive);
}

}  // namespace Tovik::Activatable
