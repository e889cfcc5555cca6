#pragma once
// Guard for objects that exist both as a shared asset and as run-time copies:
// an action may only run on a run-time copy while the game runs.
#include <functional>
#include <stdexcept>

namespace RuntimeExtensions {

template <class T> class IRuntimeEditable {
public:
    virtual ~IRuntimeEditable() = default;
    virtual bool IsRuntimeInstance() const = 0;
    virtual T InstantiateRuntime() const = 0;
};

// Whether the game is running (false only in editor tools). The runtime always runs.
inline bool& ApplicationIsPlaying() {
    static bool playing = true;
    return playing;
}

template <class T> bool RuntimeRun(const IRuntimeEditable<T>& editable, const std::function<void()>& action) {
    if (!editable.IsRuntimeInstance()) throw std::logic_error("You're trying to run an action on shared asset");
    if (!ApplicationIsPlaying()) throw std::logic_error("You're trying to run an action while being in editor");
    if (action) action();
    return true;
}

}  // namespace RuntimeExtensions
