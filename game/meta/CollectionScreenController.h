#pragma once
// The card collection: one card per owned class with its part progress, then
// locked placeholders for the classes not owned yet, in a three-column grid
// inside a vertical scroll view. Owns the card objects it shows. Built into
// the main-menu root by the interface content; opened by MainMenuScreen.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CardProgressData.h"

namespace gumbrawl {

class CollectionScreenController : public engine::Behaviour {
public:
    static constexpr int kColumns = 3;

    engine::TemplateRef _ownedCardTemplate;     // a UnitCardVisual card
    engine::TemplateRef _lockedCardTemplate;    // no class, no action
    glm::vec2 _intercardSpacing{30.0f, 30.0f};  // x between columns, y between rows
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::RectTransform> _viewport;               // not driven
    std::vector<engine::Ref<engine::GameObject>> currentCards;  // placement order

    // The player's card progress.
    void ShowProgress();
    // Rebuilds the grid from `data` and shows the screen.
    void ShowProgress(const CardProgressTable& data);
    void ClickBack();
    void Hide();
    void ClearCards();

private:
    engine::GameObject* AddCard(const engine::TemplateRef& cardTemplate);
    void Layout();
    glm::vec2 CardSize();

    glm::vec2 _cardSize{0.0f};  // measured from the owned-card template once
};

}  // namespace gumbrawl
