#pragma once
// Small motions of the round HUD, all in real time (the round's end slows
// the game to a stop while they play):
// - FloatingText: an outlined label that rises from a world point's screen
//   position, kept whole on screen, and fades, then waits hidden under its
//   canvas for the next figure of its size ("+3 income" over the mine), so
//   a round's figures allocate nothing once the first is made.
// - TextPulse: a label that swells and flashes when its figure grows.
// - BarChunkFlash: the part a bar just lost flashes white and fades.
// Built and wired by the HUD content; GameWithBoardUI drives them.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

// The dark rim of the HUD's floating figures, and its width as a share of the font size.
inline const glm::vec4 kOutlineColor{0.08f, 0.09f, 0.16f, 0.95f};
inline constexpr float kOutlineShare = 0.07f;

class FloatingText : public engine::Behaviour {
public:
    // A label under `uiParent` (a HUD canvas) over `worldPoint`; none without one.
    static FloatingText* Spawn(engine::Transform* uiParent, glm::vec3 worldPoint, const std::string& text,
                               const glm::vec4& color, float fontSize);
    glm::vec3 worldPoint{0.0f};
    float rise = 110.0f;       // canvas units over the lifetime
    float lifetime = 1.2f;     // seconds
    float edgeMargin = 16.0f;  // canvas units kept between the figure and the screen's sides
    float Age() const { return _age; }
    const engine::Text* Label() const { return _text.Get(); }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> _text;
    glm::vec4 _color{1.0f};
    float _age = 0.0f;
};

class TextPulse : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    glm::vec4 flashColor{1.0f};
    float peak = 1.4f;  // font size factor at the top of the swell
    float duration = 0.45f;
    void Pulse();
    bool IsPulsing() const { return _age >= 0.0f; }

protected:
    void Update() override;

private:
    float _baseSize = 0.0f;
    glm::vec4 _baseColor{1.0f};
    float _age = -1.0f;
};

class BarChunkFlash : public engine::Behaviour {
public:
    engine::Ref<engine::Image> chunk;  // stretched over the bar's fill area
    float duration = 0.6f;
    // The bar fell from `from` to `to` (fills 0..1): that span flashes.
    void Flash(float from, float to);
    bool IsFlashing() const { return _age >= 0.0f; }

protected:
    void Update() override;

private:
    float _age = -1.0f;
};

}  // namespace gumbrawl
