#include "game/ui/UIHidableDisappearing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace gumbrawl {

void UIHidableDisappearing::Init() {
    if (isInit) return;
    _disappearSequence = NewSequence();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(false)) {
        glm::vec4 to = g->color;
        to.a = 0.0f;
        _disappearSequence->AddColorTrack(g, to, 1.0f);
    }
    _disappearSequence->Rewind();
    isInit = true;
}

}  // namespace gumbrawl
