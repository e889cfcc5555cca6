#pragma once
// A short burst of little rounded sparks on an interface panel (a chest
// bursting open, a card levelling up): they fly out from a point on a fixed
// fan of directions, slow down, shrink and fade; the burst destroys itself
// when done. Interface time (it plays while the game stands still); draws no
// random numbers, so effects never shift the game's random sequence.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace gumbrawl {

struct SparkStyle {
    int count = 16;
    float distance = 260.0f;  // canvas units the sparks travel
    float size = 30.0f;       // spark diameter at the start
    float lifetime = 0.6f;
};

class UiSparkBurst : public engine::Behaviour {
public:
    // A burst centred at `position` (anchored at the centre of `parent`).
    static UiSparkBurst* Spawn(engine::RectTransform* parent, glm::vec2 position, const glm::vec4& color,
                               const SparkStyle& style = {});

    SparkStyle style;
    float Age() const { return _age; }

protected:
    void Update() override;

private:
    struct Spark {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        glm::vec2 direction;
        float reach;
    };
    std::vector<Spark> _sparks;
    glm::vec4 _color{1.0f};
    float _age = 0.0f;
};

}  // namespace gumbrawl
