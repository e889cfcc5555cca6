#pragma once
// A push button with its own label (the HUD's buy button shows the price on
// it). The content builder sets _button and the inherited _text.
#include "engine/ui/Button.h"
#include "game/ui/UITextInside.h"

namespace gumbrawl {

class ButtonTextInside : public UITextInside {
public:
    engine::Ref<engine::Button> _button;

    engine::Button* Button() const { return _button.Get(); }
};

}  // namespace gumbrawl
