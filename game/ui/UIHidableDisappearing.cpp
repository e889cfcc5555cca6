/*
 * Init builds the fade once, from the graphics it finds then; a later graphic gets no track.
 */
#include "game/ui/UIHidableDisappearing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace gumbrawl {

void UIHidableDisappearing::Init() {
    if (isInit) return;
    _disappearSequence = NewSequence();
    gameObject()->ForEachInChildren<engine::Graphic>([this](engine::Graphic* g) {
        glm::vec4 to = g->color;
        to.a = 0.0f;
        // With length 1, Show's time scale of 1 / transitionTime makes the fade last
        // transitionTime seconds.
        _disappearSequence->AddColorTrack(g, to, 1.0f);
    });
    _disappearSequence->Rewind();
    isInit = true;
}

}  // namespace gumbrawl
