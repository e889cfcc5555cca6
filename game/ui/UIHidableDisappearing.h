#pragma once
// A panel that hides by fading every image and text on it (and on its active
// children) to transparent.
#include "game/ui/UIHideable.h"

namespace gumbrawl {

class UIHidableDisappearing : public UIHideable {
public:
    UIHideType GetTypeHidable() override { return UIHideType::Transparency; }

protected:
    void Init() override;
};

}  // namespace gumbrawl
