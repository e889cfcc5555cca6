#include "libs/easing_utils/SequenceEasing.h"

#include "engine/core/Awaitables.h"

namespace Tovik::EasingUtils {

bool SequenceEasing::ItemRunning(size_t n) const {
    if (n >= _sequence.size()) return false;
    auto* easing = dynamic_cast<EasingExecutable*>(_sequence[n].Get());
    return easing && easing->IsRunning();
}

engine::Routine SequenceEasing::RunItems(bool straight) {
    isRunning = true;
    const size_t count = _sequence.size();
    for (size_t k = 0; k < count && k < _sequence.size(); ++k) {
        const size_t n = straight ? k : count - 1 - k;
        Executable* item = n < _sequence.size() ? _sequence[n].Get() : nullptr;
        if (!item) continue;
        item->TryExecute(straight);
        // The routine belongs to this component, so `this` outlives the wait.
        // The wait is a named local: a temporary awaitable holding a callable
        // was seen destroyed twice by the compiler's coroutine lowering.
        if (ItemRunning(n)) {
            engine::WaitWhile wait([this, n] { return ItemRunning(n); });
            co_await wait;
        }
    }
    isRunning = false;
    CallFinished(straight);
    _onFinishedDirection.Invoke(straight);
}

}  // namespace Tovik::EasingUtils
