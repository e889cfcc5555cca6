#pragma once
// A widget that owns one text label (the price on a button, a counter, a bar's
// caption). The round HUD writes through it; the content builder sets _text.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

class UITextInside : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;

    engine::Text* Text() const { return _text.Get(); }
    // Sets the label's text (nothing without a label).
    void SetText(std::string value);
};

}  // namespace gumbrawl
