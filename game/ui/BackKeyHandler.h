#pragma once
// What the back key does in the game: it closes the topmost open panel (the
// settings screen of the current state, or a BackClosable panel), and with
// none open, opens the settings where the game shows a settings button (main
// menu and round, not while loading or with the interface hidden). A
// behaviour in the boot scene.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class BackKeyHandler : public engine::Behaviour {
public:
    // What one press does; the Update calls it when the back key went down.
    void Back();

protected:
    void Update() override;
};

}  // namespace gumbrawl
