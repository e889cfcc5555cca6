#pragma once
// Marks a panel that the back key (Esc, a phone's back button) closes. The
// back-key handler closes the topmost open one (its canvas's sort order);
// `close` runs when set, else the panel's object is switched off. Added by
// the content that builds the panel.
#include <functional>

#include "engine/core/Component.h"

namespace gumbrawl {

class BackClosable : public engine::Component {
public:
    std::function<void()> close;
    void Close();
};

}  // namespace gumbrawl
