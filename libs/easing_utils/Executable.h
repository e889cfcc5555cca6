#pragma once
// A component that can be run straight or in reverse, filtered by a mode and
// optionally only on a change of direction. TryExecute is the entry point;
// subclasses do the work in Execute.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tovik::EasingUtils {

struct ExecutableSettings {
    enum class Mode { Straight = 0, Reverse = 1, StraightAndReverse = 2 };
    // A component added by content starts as the authoring tool would set it.
    Mode mode = Mode::StraightAndReverse;
    bool changeOnly = false;

    Mode GetMode() const { return mode; }
    void SetMode(Mode m) { mode = m; }
    bool ChangeOnly() const { return changeOnly; }
    void SetChangeOnly(bool v) { changeOnly = v; }
};

class Executable : public engine::Behaviour {
public:
    using Mode = ExecutableSettings::Mode;

    void TryExecute(bool straight);

    ExecutableSettings& GetExecutableSettings() { return executableSettings; }
    void SetExecutableSettings(const ExecutableSettings& s) { executableSettings = s; }
    bool IsStraightNow() const { return isStraightNow; }

    ExecutableSettings executableSettings;

    // The authoring reset: StraightAndReverse, no change-only filter.
    virtual void Reset();

protected:
    virtual void Execute(bool straight) { (void)straight; }
    // Ancestors of an object from the root down to its direct parent.
    static std::vector<engine::Transform*> GetParentsToRoot(engine::GameObject* object);

    bool isStraightNow = false;
};

}  // namespace Tovik::EasingUtils
