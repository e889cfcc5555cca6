#pragma once
// The floating "+N" label of the round HUD: on each gain it jumps back to its
// start, floats by `offset` and fades out over `duration`. Owns one reusable
// tween sequence (built once, replayed for every gain, killed with it). It runs
// on real time like the rest of the interface, so a label in flight when the
// round freezes still fades away.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UITextInside.h"

namespace gumbrawl {

class MoneyGainCrutch : public engine::Behaviour {
public:
    engine::Ref<UITextInside> Text;
    glm::vec2 offset{0.0f, 120.0f};
    float duration = 3.0f;
    engine::Ref<engine::RectTransform> rectTransform;
    glm::vec2 startPosition{0.0f};
    std::vector<engine::Ref<engine::Graphic>> childGraphics;
    std::vector<glm::vec4> startColor;
    bool isInited = false;
    engine::Sequence disappearance;

    // Builds the float-and-fade; a no-op once built unless isForced.
    void Init(bool isForced);
    void SetText(std::string value);
    // false hides the label; true plays the float from the start.
    void Show(bool state);
    void Show(const std::string& value);
    void Show(const char* value) { Show(std::string(value)); }
    // "+value", then plays.
    void Show(int value);
    // Back to the start position and colours, the sequence rewound.
    void ResetSeq();

protected:
    // First frame: builds the animation if needed, then hides the label.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace gumbrawl
