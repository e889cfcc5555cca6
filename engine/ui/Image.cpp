/*
 * Draws an image as a single quad, cutting both the rectangle and the texture coordinates to the
 * filled part.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float v) { fillAmount = std::clamp(v, 0.0f, 1.0f); }

UiRect Image::FilledRect(const UiRect& r) const {
    if (type != ImageType::Filled) return r;
    // Clamped again because fillAmount can be set directly.
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    UiRect out = r;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float len = r.size()[axis] * f;
    // For x from 100 to 300 and a fill of 0.25, origin 0 keeps 100..150 and any other value keeps
    // 250..300.
    if (fillOrigin == 0) out.max[axis] = r.min[axis] + len;
    else out.min[axis] = r.max[axis] - len;
    return out;
}

void Image::Populate(UiDrawList& list, const UiRect& r, float scale) const {
    const UiRect shown = FilledRect(r);
    if (shown.Empty()) return;
    glm::vec2 uv0 = sprite.uvMin, uv1 = sprite.uvMax;
    if (type == ImageType::Filled) {
        // Texture coordinates follow the visible part so the sprite is cut, not squeezed.
        const glm::vec2 size = r.size();
        // Fractions of the full rectangle: a quarter filled from the left gives t0 = (0, 0) and t1
        // = (0.25, 1).
        const glm::vec2 t0 = (shown.min - r.min) / size, t1 = (shown.max - r.min) / size;
        const glm::vec2 span = sprite.uvMax - sprite.uvMin;
        uv0 = sprite.uvMin + span * t0;
        uv1 = sprite.uvMin + span * t1;
    }
    list.AddQuad(shown, uv0, uv1, drawColor(), cornerRadius * scale, {sprite.texture, nullptr});
}

}  // namespace engine
