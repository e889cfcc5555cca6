#pragma once
// Brings a freshly spawned unit model into its preview look: the neutral skin
// and a pose evaluated before the first drawn frame. Sits next to the unit
// model preview (UnitModelUIRenderer) and the class portraits, which call it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace gumbrawl {

class PrepareUnitModelBeforeRender : public engine::Behaviour {
public:
    // Set for still pictures (class portraits): the model is frozen in a fixed
    // pose instead of idling with its own random offset.
    bool forIcons = false;

    int Order() const { return 0; }
    // Logs "No UnitRenderers found on unit model" and leaves the model as it
    // is when it has no look hub.
    void Preprocess(engine::GameObject* modelRoot);
};

}  // namespace gumbrawl
