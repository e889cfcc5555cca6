#pragma once
// Esc (or a phone's back button) closes the panel on top: the settings
// screen, the chest opening (as a tap on it would), the profile dialog, the
// unit details, the collection. With none of them open it opens the settings
// screen of the current state. Does nothing while the loading or
// opponent-search screen is up. On the UI manager's object in the boot scene;
// reads the frame's input in its update, whatever the time scale.
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class BackKey : public engine::Behaviour {
public:
    // One press: true when it closed or opened something.
    bool PressBack();

protected:
    void Update() override;
};

}  // namespace gumbrawl
