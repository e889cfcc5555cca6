#pragma once
// A dark rim around a label, so a figure reads on grass, sand or the HUD's
// own panel alike: eight copies of the label, nudged a few canvas units each
// way, drawn just before it. The rim follows the label's text, size, style,
// rectangle and fade every frame (a label's text is short; copying it
// allocates nothing once its copies have the room). On the label's object.
#include <array>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

class OutlinedText : public engine::Behaviour {
public:
    // Rims `label` (which needs a RectTransform parent); returns the rim.
    static OutlinedText* Add(engine::Text* label, const glm::vec4& color, float width);

    engine::Ref<engine::Text> label;
    glm::vec4 color{0.08f, 0.09f, 0.16f, 0.95f};
    float width = 4.0f;  // canvas units
    // Brings the rim up to the label now (also done after every frame's motion).
    void Follow();
    const engine::Text* Copy(size_t i) const { return _copies[i].Get(); }
    static constexpr size_t kCopies = 8;

protected:
    void LateUpdate() override { Follow(); }

private:
    std::array<engine::Ref<engine::Text>, kCopies> _copies;
};

}  // namespace gumbrawl
