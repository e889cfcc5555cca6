#pragma once
// A whole number on a label that can count to a new value instead of
// jumping there: gold, stats and rewards ticking up or down. The count is an
// unscaled tween bound to this component (it runs whatever the game's time
// scale, dies with the label, and nothing runs once it stands). Sits on the
// label's object; its owner says when to jump and when to count.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

class CountingText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    std::string prefix;  // shown before the number ("+" on a reward)

    // The label of `label`, made once.
    static CountingText* On(engine::Text* label);

    // Shows `value` at once (a running count stops there).
    void Show(int value);
    // Counts from the number shown now to `value` over `seconds`.
    void CountTo(int value, float seconds);
    int Shown() const { return _shown; }
    int Target() const { return _target; }
    bool IsCounting() const { return _count.IsValid() && _count.IsPlaying(); }

protected:
    void OnDestroy() override;

private:
    void Write(int value);
    engine::Tween _count;
    int _shown = 0;
    int _target = 0;
};

}  // namespace gumbrawl
