#include "libs/easing_utils/SequenceEasing.h"

#include "engine/core/Awaitables.h"

namespace Tovik::EasingUtils {

engine::Routine SequenceEasing::RunItems(bool straight) {
    isRunning = true;
    const size_t count = _sequence.size();
    for (size_t k = 0; k < count; ++k) {
        engine::Ref<Executable> item = _sequence[straight ? k : count - 1 - k];
        if (!item) continue;
        item->TryExecute(straight);
        if (auto* easing = dynamic_cast<EasingExecutable*>(item.Get())) {
            engine::Ref<EasingExecutable> watched(easing);
            co_await engine::WaitWhile([watched] { return watched && watched->IsRunning(); });
        }
    }
    isRunning = false;
    CallFinished(straight);
    _onFinishedDirection.Invoke(straight);
}

}  // namespace Tovik::EasingUtils
