/*
 * Passes the string on by move, avoiding another copy here.
 */
#include "game/ui/UITextInside.h"

namespace gumbrawl {

void UITextInside::SetText(std::string value) {
    if (engine::Text* t = _text.Get()) t->SetText(std::move(value));
}

}  // namespace gumbrawl
