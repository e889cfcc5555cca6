#pragma once
// Sets the opacity of the image on its object to a number. It keeps the
// colour it set last (taken from the image when it wakes) and writes it whole.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace Tovik::EasingUtils {

class FloatToImageAlpha : public engine::Behaviour {
public:
    void FloatChanged(float value) {
        auto* image = GetComponent<engine::Image>();
        if (!image) return;
        if (!_hasColor) {
            _color = image->color;
            _hasColor = true;
        }
        _color.a = value;
        image->color = _color;
    }

protected:
    void Awake() override {
        if (auto* image = GetComponent<engine::Image>()) {
            _color = image->color;
            _hasColor = true;
        }
    }

private:
    glm::vec4 _color{1.0f};
    bool _hasColor = false;
};

}  // namespace Tovik::EasingUtils
