/*
 * Filters run requests by direction and mode before handing them to the virtual Execute, and gives
 * subclasses an ancestor lookup.
 */
#include "libs/easing_utils/Executable.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tovik::EasingUtils {

void Executable::Reset() { executableSettings = ExecutableSettings{}; }

void Executable::TryExecute(bool straight) {
    // isStraightNow begins false, so with changeOnly a first reverse request is dropped.
    if (executableSettings.changeOnly && isStraightNow == straight) return;
    switch (executableSettings.mode) {
        case Mode::Straight:
            if (!straight) return;
            break;
        case Mode::Reverse:
            if (straight) return;
            break;
        case Mode::StraightAndReverse: break;
        default: return;
    }
    // Set before Execute so that code it calls sees the new direction; a rejected request leaves
    // it unchanged.
    isStraightNow = straight;
    Execute(straight);
}

std::vector<engine::Transform*> Executable::GetParentsToRoot(engine::GameObject* object) {
    std::vector<engine::Transform*> out;
    if (!object) return out;
    engine::Transform* p = object->transform()->parent();
    while (p) {
        // Ends the walk even if parents form a cycle, keeping the 100 nearest ancestors.
        if (out.size() == 100) {
            engine::LogError("Search depth == 100, breaking loop");
            break;
        }
        out.push_back(p);
        p = p->parent();
    }
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace Tovik::EasingUtils
