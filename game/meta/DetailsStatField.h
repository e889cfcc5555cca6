#pragma once
// One stat line of the unit details screen (health, damage, speed, income):
// an icon, a caption and the value text, which is all the game writes.
// Built by the interface content.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UITextInside.h"

namespace gumbrawl {

class DetailsStatField : public UITextInside {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Label;
};

}  // namespace gumbrawl
